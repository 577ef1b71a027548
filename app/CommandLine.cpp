/*
 * Reads the arguments once from left to right into a CommandLine whose defaults stand for whatever
 * was not given. An option either sets a flag or also consumes the argument after it, and the
 * first bad one ends the parse with a message and no result. When an option is repeated the last
 * one wins, and --headless and --offscreen overwrite each other because they share one field.
 * Whether the options make sense together is not judged here but in RunApp. The list must not
 * contain the program's name, which would be read as an unknown option.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>

namespace {

// Accepts the text only if all of it is a number within min and max: "12x" fails because reading
// stops at the x, and empty text or a number too large for long long fails through `ec`. `out` may
// hold an out-of-range number when this returns false, so use it only after true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // For empty text strtof stops at the start, which is also the end, so the comparison alone
    // would accept it. Words such as "nan" and "inf" do pass here; the caller's range test has to
    // refuse them.
    return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option. A following "--" word counts as a missing value: "--script
        // --seed 5" reports that --script needs one. A single dash is let through, so "--seed -5"
        // gets the range message instead. `arg` still refers to the option's own name after `i`
        // has moved.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--headless") {
            line.backend = Backend::Headless;
        } else if (arg == "--offscreen") {
            line.backend = Backend::Offscreen;
        } else if (arg == "--autoplay") {
            line.autoplay = true;
        } else if (arg == "--play") {
            line.play = true;
        } else if (arg == "--fullscreen") {
            line.fullscreen = true;
        } else if (arg == "--startup-report") {
            line.startupReport = true;
        } else if (arg == "--record") {
            line.record = true;
        } else if (arg == "--daily") {
            // The value is optional: at the end of the list or before another "--" option, an
            // empty string records that the option was given without one. Any other word is taken
            // as the date, and RunApp refuses it if it does not parse.
            line.daily = (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) ? args[++i] : std::string();
        } else if (arg == "--check-levels") {
            line.checkLevels = (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) ? args[++i] : std::string();
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            line.script = v;
        } else if (arg == "--replay") {
            if (!value(v)) return std::nullopt;
            line.replay = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An explicitly empty argument counts as a value for the lambda above, so it has to be
            // caught here.
            if (v.empty()) {
                error = "--data-dir takes a directory, not an empty name";
                return std::nullopt;
            }
            line.dataDir = v;
        } else if (arg == "--area") {
            if (!value(v)) return std::nullopt;
            // Area and difficulty stay plain text here; ResolveSelection in app/App.cpp turns them
            // into values and reports unknown names.
            line.area = v;
        } else if (arg == "--difficulty") {
            if (!value(v)) return std::nullopt;
            line.difficulty = v;
        } else if (arg == "--games") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // The upper bound also keeps the number within int, so the cast below loses nothing.
            if (!ParseInt(v, 1, 1000000, n)) {
                error = "--games takes a whole number from 1 to 1000000, not '" + v + "'";
                return std::nullopt;
            }
            line.games = static_cast<int>(n);
        } else if (arg == "--seed") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // The bound is the largest 32-bit unsigned value, so the seed is read as long long and
            // then narrowed without loss.
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return std::nullopt;
            }
            line.seed = static_cast<std::uint32_t>(n);
            // The default seed is 1, so only this flag tells "--seed 1" from no seed at all.
            line.seedGiven = true;
        } else if (arg == "--frame-time") {
            if (!value(v)) return std::nullopt;
            // The range is tested as "not inside" rather than "below or above" because both
            // comparisons are false for NaN, which is thereby refused.
            if (!ParseFloat(v, line.frameTime) || !(line.frameTime >= kMinFrameTime && line.frameTime <= kMaxFrameTime)) {
                error = "--frame-time takes seconds from 0.001 to 0.25, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // "800x600" splits into "800" and "600". The missing x is tested first, as npos + 1
            // would wrap round to 0. In "800x600x2" the second part is "600x2", which ParseInt
            // refuses because it does not end with the number.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, w) ||
                !ParseInt(v.substr(x + 1), 64, 16384, h)) {
                error = "--window takes WIDTHxHEIGHT, each from 64 to 16384, not '" + v + "'";
                return std::nullopt;
            }
            line.windowWidth = static_cast<int>(w);
            line.windowHeight = static_cast<int>(h);
            // Marks the size as asked for even when it equals the default 540 by 960, so it can
            // override the remembered one.
            line.windowGiven = true;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return line;
}

// This text is written by hand and not derived from Parse, so a new option, a changed default or a
// changed name has to be entered in both places.
std::string CommandLine::Usage() {
    return "Usage: zorbly [options]\n"
           "  (no options)            play in a window, from the title screen\n"
           "  --headless              no window, no sound device\n"
           "  --offscreen             draw without a window (screenshots in CI)\n"
           "  --autoplay              the autopilot plays, through the screens\n"
           "  --play                  straight into a game in the selected area and difficulty\n"
           "  --games N               with --headless --autoplay: play N games and print a line per game\n"
           "  --area NAME             Village or Egypt (preselected in the menus)\n"
           "  --difficulty NAME       Easy, Medium, Hard or VeryHard (preselected)\n"
           "  --seed N                seed of every random draw (same seed, same games)\n"
           "  --daily [DATE]          into the daily challenge (today's, or the game of DATE,\n"
           "                          YYYY-MM-DD); with --headless --autoplay: play it N times\n"
           "  --record                print the player's record (games, time, fruit, bests, days)\n"
           "  --script FILE           run a scenario script; exit 0 when every line passes\n"
           "  --replay FILE           play a recorded game back (with --headless: check that it\n"
           "                          plays out as recorded; exit 1 if not)\n"
           "  --check-levels [FILE]   check level data (the shipped file by default)\n"
           "  --data-dir DIR          where preferences and screenshots are kept\n"
           "  --frame-time S          seconds per frame in headless runs (default 1/60)\n"
           "  --window WxH            window size for this run (default: as it was left)\n"
           "  --fullscreen            start fullscreen (F11 or Alt+Enter toggles)\n"
           "  --startup-report        print how long start-up takes, step by step, and quit once the\n"
           "                          title is shown (with --play, once the board is)\n"
           "  --version               print the version and what it was built with\n"
           "  --help, -h              this text\n"
           "The keys, the settings file and the data folders are described in zorbly(6): man 6 zorbly\n";
}
