#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a tool asked for on the command line.
struct CommandLine {
    enum class Backend { Sdl, Offscreen, Headless };
    // Bounds of --frame-time. The shortest keeps the frames of every game
    // and every scenario command to a number a run can get through.
    static constexpr float kMinFrameTime = 0.001f;
    static constexpr float kMaxFrameTime = 0.25f;

    Backend backend = Backend::Sdl;
    bool help = false;
    bool version = false;
    bool autoplay = false;
    bool play = false;
    std::optional<std::string> checkLevels;  // "" means the shipped file
    std::optional<std::string> script;
    std::optional<std::string> replay;
    std::optional<std::string> dataDir;
    std::optional<std::string> area;
    std::optional<std::string> difficulty;
    int games = 1;
    std::uint32_t seed = 1;
    bool seedGiven = false;
    float frameTime = 1.0f / 60.0f;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;  // --window overrides the remembered size
    bool fullscreen = false;
    // Prints how long start-up takes, step by step, and quits once the
    // title window is shown (with --play, once the board is).
    bool startupReport = false;
    // Into the daily challenge's window; a date ("YYYY-MM-DD") shows that
    // day's game instead of today's ("" means today).
    std::optional<std::string> daily;
    // Prints the player's record and quits.
    bool record = false;

    // Parses argv; on a bad option returns nothing and sets `error` to a
    // message naming the option and what is wrong.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
