/*
 * Creates a uniquely named directory on construction and deletes it with its contents on
 * destruction.
 */
#include "tests/tools/TempDir.h"

#include <stdexcept>
#include <stdlib.h>

namespace soundgen::testing {

TempDir::TempDir(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("zorbly_" + name + "_XXXXXX")).string();
    // mkdtemp fills in the X characters in place, so pattern holds the real path only after this
    // call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace soundgen::testing
