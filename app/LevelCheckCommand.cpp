/*
 * Prints one line naming the path and returns 1.
 */
#include "app/LevelCheckCommand.h"

#include <ostream>

int RunLevelCheckCommand(const std::string& path, std::ostream& out) {
    out << "level checking is not built yet (" << path << ")\n";
    return 1;
}
