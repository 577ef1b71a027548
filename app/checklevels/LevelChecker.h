#pragma once
#include <iosfwd>
#include <string>

// `zorbly --check-levels FILE`: checks a level data file and writes one line
// per problem and a summary line to `out`. Returns the exit code: 0 when the
// file has no problem, 1 otherwise.
int RunLevelCheck(const std::string& path, std::ostream& out);
