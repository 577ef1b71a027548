#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "server/ServerOptions.h"

// The operator's commands on the store, run instead of serving:
//   remove-player PLAYER        takes the player's entries off every board
//   remove-entry BOARD PLAYER   takes one entry off one board
// Each logs what it removed. Returns the exit code: 0 done, 1 the store
// failed, 2 a command it does not know.
class AdminCommand {
public:
    static int Run(const ServerOptions& options, const std::vector<std::string>& command, std::ostream& out,
                   std::ostream& err);
};
