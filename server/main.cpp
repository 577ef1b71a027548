/*
 * Starts one of three things from the same program: a verifier worker, an admin command or the
 * score server. The arguments are first split into option pairs and a trailing command, then the
 * worker flag is tested, and what remains goes through ServerOptions::Parse. Serving fills in the
 * level data and worker program, binds, and runs until Serve returns, with signals calling Stop on
 * the server. Bad options exit with 2, a failed start of the server with 1.
 */
#include <charconv>
#include <csignal>
#include <iostream>

#include "app/desktop/AssetLocator.h"
#include "server/AdminCommand.h"
#include "server/ScoresServer.h"
#include "server/ServerLog.h"
#include "server/VerifierWorker.h"

namespace {
// Set only around Serve(), so a signal outside that time finds null and does nothing.
ScoresServer* running = nullptr;
void StopOnSignal(int) {
    if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    // Options come in pairs; the first word after them names an admin command.
    std::vector<std::string> command;
    // Only even positions are tested, so a value is not mistaken for a command. For "--redis h:1
    // remove-player P", i = 2 finds the command: it takes the last two words and args keeps the
    // first two.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (args[i].rfind("--", 0) != 0) {
            command.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            args.resize(i);
            break;
        }
    }
    // Tested before Parse, which does not know this flag and would refuse it.
    if (args.size() >= 2 && args[0] == VerifierWorker::kFlag) {
        int fd = -1;
        std::from_chars(args[1].data(), args[1].data() + args[1].size(), fd);
        const std::string levelData = args.size() >= 4 && args[2] == "--level-data" ? args[3] : std::string();
        return VerifierWorker::Run(fd, levelData);
    }
    auto options = ServerOptions::Parse(args, error);
    if (!options) {
        std::cerr << "zorbly-scores: " << error << "\n";
        return 2;
    }
    // Comes before the level data is looked up, so a command works without it.
    if (!command.empty()) return AdminCommand::Run(*options, command, std::cout, std::cerr);
    if (options->levelData.empty()) {
        // The replays are checked against the game's own levels, found the way the game finds them.
        const auto data =
            AssetLocator::Find(AssetLocator::RunningProgram(), engine::DataDirectory::SystemEnvironment, error);
        if (!data) {
            std::cerr << "zorbly-scores: " << error << "\n";
            return 1;
        }
        options->levelData = (*data / "levels" / "levels.json").string();
    }
    options->workerProgram = AssetLocator::RunningProgram().string();
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    ScoresServer server(*options);
    if (!server.Bind(error)) {
        std::cerr << "zorbly-scores: " << error << "\n";
        return 1;
    }
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    // Prints the port the server reports, not the one asked for. front() is valid because the
    // store list holds at least one address after Parse.
    ServerLog::Line("serving on " + options->host + ":" + std::to_string(server.Port()) + ", store " +
                    options->redis.front().host + ":" + std::to_string(options->redis.front().port) + ", " +
                    std::to_string(options->workers) + " verifiers");
    server.Serve();
    running = nullptr;
    return 0;
}
