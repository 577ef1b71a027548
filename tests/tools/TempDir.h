#pragma once
#include <filesystem>
#include <string>

namespace soundgen::testing {

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace soundgen::testing
