/*
 * Runs one operator command against the score store and returns its exit code. The command is
 * first reduced to a player and a list of boards, so removing one entry and removing a player
 * share the same loop. Arguments are checked before a store connection is borrowed, which lets a
 * mistyped command or board end with 2 without touching the store.
 */
#include "server/AdminCommand.h"

#include <ostream>

#include "server/Leaderboards.h"
#include "server/RedisPool.h"
#include "server/ServerLog.h"

int AdminCommand::Run(const ServerOptions& options, const std::vector<std::string>& command, std::ostream& out,
                      std::ostream& err) {
    std::vector<std::string> boards;
    std::string player;
    if (command.size() == 2 && command[0] == "remove-player") {
        boards = Leaderboards::Boards();
        player = command[1];
    } else if (command.size() == 3 && command[0] == "remove-entry") {
        if (!Leaderboards::IsBoard(command[1])) {
            err << "zorbly-scores: there is no board " << command[1] << "\n";
            return 2;
        }
        boards = {command[1]};
        player = command[2];
    } else {
        err << "zorbly-scores: unknown command (see --help)\n";
        return 2;
    }
    std::vector<RedisPool::Seed> seeds;
    for (const ServerOptions::Address& address : options.redis) seeds.push_back({address.host, address.port});
    RedisPool pool(seeds, {options.redisPassword, options.redisDatabase});
    std::string error;
    RedisPool::Lease store = pool.Borrow(error);
    if (!store) {
        err << "zorbly-scores: " << error << "\n";
        return 1;
    }
    Leaderboards leaderboards(*store.operator->());
    int removed = 0;
    for (const std::string& board : boards) {
        bool there = false;
        // A failure stops the loop but does not restore boards already handled; running the
        // command again passes over them, since an absent entry is not an error.
        if (!leaderboards.Remove(board, player, there, error)) {
            store.MarkBroken();
            err << "zorbly-scores: " << error << "\n";
            return 1;
        }
        if (!there) continue;
        ++removed;
        ServerLog::Line("admin: removed the entry of " + player + " from " + board);
    }
    out << "removed " << removed << " entr" << (removed == 1 ? "y" : "ies") << " of " << player << "\n";
    return 0;
}
