#pragma once
#include <iosfwd>
#include <string>

// `zorbly --check-levels [FILE]`: checks level data and prints one line per
// problem; returns 0 when there is none.
int RunLevelCheckCommand(const std::string& path, std::ostream& out);
