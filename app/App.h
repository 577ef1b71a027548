#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

// Runs what the command line asked for; returns the process exit code.
int RunApp(const CommandLine& line, std::ostream& out, std::ostream& err);
