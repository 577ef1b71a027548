/*
 * Hands the file to LevelDataValidator and returns its result as the exit code.
 */
#include "app/checklevels/LevelChecker.h"

#include "game/levels/LevelDataValidator.h"

int RunLevelCheck(const std::string& path, std::ostream& out) { return LevelDataValidator::CheckFile(path, out); }
