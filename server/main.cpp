/*
 * Runs the score server from the command line until SIGINT or SIGTERM stops it. It exits with 2
 * for bad options, 1 when the socket cannot be bound, and 0 after the help text or a normal stop.
 */
#include <csignal>
#include <iostream>

#include "server/ScoresServer.h"

namespace {
// A signal handler receives only the signal number, so it finds the server through this pointer.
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
    auto options = ServerOptions::Parse(args, error);
    if (!options) {
        std::cerr << "zorbly-scores: " << error << "\n";
        return 2;
    }
    if (options->levelData.empty()) options->levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
    ScoresServer server(*options);
    if (!server.Bind(error)) {
        std::cerr << "zorbly-scores: " << error << "\n";
        return 1;
    }
    // Set before the handlers are installed, so the first signal already finds the server.
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::cerr << "zorbly-scores: serving on " << options->host << ":" << server.Port() << ", store "
              << options->redisHost << ":" << options->redisPort << "\n";
    server.Serve();
    running = nullptr;
    return 0;
}
