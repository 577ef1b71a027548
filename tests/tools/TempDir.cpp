/*
 * Creates an empty folder named after the process, clearing leftovers first, and deletes it with
 * the object; equal names within one process share a folder.
 */
#include "tests/tools/TempDir.h"

#include <unistd.h>

namespace soundgen::testing {

TempDir::TempDir(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("zorbly_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code the removal reports failure without throwing, as a destructor must.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace soundgen::testing
