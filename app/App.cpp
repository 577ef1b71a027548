#include "app/App.h"

#include <ostream>

int RunApp(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.help) {
        out << CommandLine::Usage();
        return 0;
    }
    if (line.version) {
        out << "zorbly " << ZORBLY_VERSION << "\n";
        return 0;
    }
    err << "zorbly: the game itself is not built yet; only --help and --version work so far.\n";
    return 1;
}
