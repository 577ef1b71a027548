#include <csignal>
#include <iostream>

#include "app/desktop/AssetLocator.h"
#include "server/ScoresServer.h"

namespace {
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
    ScoresServer server(*options);
    if (!server.Bind(error)) {
        std::cerr << "zorbly-scores: " << error << "\n";
        return 1;
    }
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::cerr << "zorbly-scores: serving on " << options->host << ":" << server.Port() << ", store "
              << options->redisHost << ":" << options->redisPort << "\n";
    server.Serve();
    running = nullptr;
    return 0;
}
