#pragma once
#include <string>

// What `zorbly --version` prints: the version, then the compiler, the kind of
// build and the libraries the program was built with (and, for SDL, the
// version it runs on).
class BuildInfo {
public:
    static std::string VersionText();
};
