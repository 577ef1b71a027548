/*
 * Turns the process arguments into a CommandLine and hands it to RunApp, whose result becomes the
 * exit code; refused arguments exit with 2.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto line = CommandLine::Parse(args, error);
    if (!line) {
        std::cerr << "zorbly: " << error << "\n";
        return 2;
    }
    return RunApp(*line, std::cout, std::cerr);
}
