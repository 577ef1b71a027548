#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Where the shipped level data is: under the source tree named by the
// environment (as the test runner sets it), else the one this was built from.
inline std::string ShippedLevelDataPath() {
    const char* root = std::getenv("ZORBLY_SOURCE_DIR");
    return std::string(root && *root ? root : ZORBLY_SOURCE_DIR) + "/assets/levels/levels.json";
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
