/*
 * Turns a parsed command line into one run of the program and its exit code. RunApp tests the
 * requests in a fixed order and the first match wins: help, version, a check of a named level file
 * and the player's record are answered without the game's data folder. Past those, the folder must
 * be found, the area and difficulty names resolved and the level data accepted. Then a script, a
 * replay, headless autoplay or the windowed game takes over, with session options started by
 * BaseOptions. Scripts and headless autoplay hand their result to ReportUnsaved while the session
 * still exists, so unsaved data can change the exit code.
 */
#include "app/App.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/autoplay/AutoplayRun.h"
#include "app/session/DataDirectoryChoice.h"
#include "app/session/GameSession.h"
#include "app/session/GameView.h"
#include "app/session/InputMapper.h"
#include "app/session/PlatformRig.h"
#include "app/checklevels/LevelChecker.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/SessionScenario.h"
#include "app/session/WindowedGame.h"
#include "app/desktop/AssetLocator.h"
#include "app/desktop/BuildInfo.h"
#include "app/replay/ReplayCommand.h"
#include "game/daily/DailyChallenge.h"
#include "game/record/PlayerRecordStore.h"
#include "game/levels/LevelDataLoader.h"

namespace {

// The game's data folder, or nothing with the places looked in told on `err`.
std::optional<std::filesystem::path> LocateData(std::ostream& err) {
    std::string error;
    auto dir = AssetLocator::Find(AssetLocator::RunningProgram(), engine::DataDirectory::SystemEnvironment, error);
    if (!dir) err << "zorbly: " << error << "\n";
    return dir;
}

// The game is not played on boards its level data cannot build (an area or
// a difficulty without a layout, say): refused data is named with its first
// problem, and the file is left as it is.
bool LevelDataUsable(const std::filesystem::path& data, std::ostream& err) {
    const std::string path = (data / "levels" / "levels.json").string();
    const LevelDataLoadResult loaded = LevelDataLoader::ParseFile(path);
    if (loaded.data) return true;
    // With an empty error list the path stands in for the first problem, so the message still
    // names something.
    err << "zorbly: the level data is refused, so there is nothing to play: "
        << (loaded.errors.empty() ? path : loaded.errors.front());
    // The first problem is already printed, so three errors read "(and 2 more problems)".
    if (loaded.errors.size() > 1) err << " (and " << loaded.errors.size() - 1 << " more problems)";
    err << "\nzorbly --check-levels lists every problem; reinstall the game to get its own level data back.\n";
    return false;
}

SessionOptions BaseOptions(const CommandLine& line, const std::filesystem::path& data) {
    SessionOptions options;
    options.seed = line.seed;
    options.levelData = (data / "levels" / "levels.json").string();
    options.soundsDir = (data / "sounds").string();
    options.servicesConfig = (data / "services" / "services.json").string();
    options.uiSettings = (data / "ui" / "UISettings.json").string();
    options.dataDir = ChooseDataDirectory(line);
    // RunApp has already refused a date that does not parse, so this yields a day. A bare --daily
    // leaves dailyDay as SessionOptions sets it.
    if (line.daily && !line.daily->empty()) options.dailyDay = DailyChallenge::ParseDate(*line.daily);
    return options;
}

// Says in the run's last line what could not be saved, and turns a run that
// otherwise passed into a failure.
int ReportUnsaved(GameSession& session, int code, std::ostream& out) {
    const std::vector<std::string> unsaved = session.UnsavedData();
    if (unsaved.empty()) return code;
    std::string what;
    // The separator goes in front of an item and depends on its place: none before the first, "
    // and " before the last, a comma otherwise. Three items a, b, c become "a, b and c"; two
    // become "a and b".
    for (std::size_t i = 0; i < unsaved.size(); ++i)
        what += (i == 0 ? "" : i + 1 == unsaved.size() ? " and " : ", ") + unsaved[i];
    out << "zorbly: " << what << " could not be saved in " << *session.DataDirectory() << " (see the errors above)\n";
    // A code that already reports a failure is kept, so the saving problem does not hide it.
    return code == 0 ? 1 : code;
}

// Turns the typed names into values for the menus and autoplay. An option that was not given
// leaves its optional untouched, which stays distinct from any real choice; an unknown name is
// told on `err` and returns false. Main is a value of Levels but not a playable area, so it is
// refused like an unknown name.
bool ResolveSelection(const CommandLine& line, std::optional<Levels>& area, std::optional<LevelDifficulty>& difficulty,
                      std::ostream& err) {
    if (line.area) {
        area = ParseArea(*line.area);
        if (!area || *area == Levels::Main) {
            err << "zorbly: unknown area '" << *line.area << "' (Village or Egypt)\n";
            return false;
        }
    }
    if (line.difficulty) {
        difficulty = ParseDifficulty(*line.difficulty);
        if (!difficulty) {
            err << "zorbly: unknown difficulty '" << *line.difficulty << "' (Easy, Medium, Hard or VeryHard)\n";
            return false;
        }
    }
    return true;
}

// Runs a scenario script against a new session. Only the offscreen backend gets a renderer, view
// and input; any other backend, the default one included, runs the script on the session alone.
int RunScript(const CommandLine& line, const std::filesystem::path& data, std::ostream& out, std::ostream& err) {
    std::error_code ignored;
    // Opening a directory as a file stream can succeed on some systems, so the stream test below
    // would not catch it. The error_code overload does not throw; if the query fails, the open
    // below decides.
    if (std::filesystem::is_directory(*line.script, ignored)) {
        err << "zorbly: cannot read the script " << *line.script << ": it is a directory, not a script file\n";
        return 2;
    }
    std::ifstream script(*line.script);
    if (!script) {
        err << "zorbly: cannot read the script " << *line.script << "\n";
        return 2;
    }
    SessionOptions options = BaseOptions(line, data);
    options.echoLog = false;
    if (line.backend != CommandLine::Backend::Offscreen) {
        GameSession session(options);
        SessionScenario target(session, line.frameTime);
        // The script runs while the arguments are evaluated, so ReportUnsaved asks the session
        // about its data after the last command.
        return ReportUnsaved(session, ScenarioRunner(target, out).Run(script, *line.script), out);
    }
    std::string error;
    auto rig = PlatformRig::Create(line, error);
    if (!rig) {
        err << "zorbly: cannot draw offscreen: " << error << "\n";
        return 1;
    }
    // The session is built from these options, so they must point at the rig's drawing, fonts and
    // sound first. The rig is declared before the session and view and is therefore destroyed
    // after them.
    rig->Equip(options);
    GameSession session(options);
    GameView view(session, rig->Renderer(), &rig->Fonts());
    // The platform's quit (SIGTERM or SIGINT, through the video driver) stops
    // the script where it is.
    bool quitAsked = false;
    // The empty first hook is the fullscreen switch, which has no window to act on here. The quit
    // hook holds a reference to quitAsked, so the flag has to be declared before the mapper and
    // outlive it.
    InputMapper input(session, {{}, [&quitAsked] { quitAsked = true; }});
    ConnectPlatform(session, *rig, view, input);
    SessionScenario target(session, line.frameTime, &view, &input);
    ScenarioRunner runner(target, out);
    runner.SetStopRequest([&quitAsked] { return quitAsked; });
    return ReportUnsaved(session, runner.Run(script, *line.script), out);
}

int PrintRecord(const CommandLine& line, std::ostream& out, std::ostream& err) {
    // The directory is chosen as for a windowed game, whatever backend was asked for, so adding
    // --headless or --offscreen does not change which record is printed.
    CommandLine asked = line;
    asked.backend = CommandLine::Backend::Sdl;
    const std::optional<std::string> dir = ChooseDataDirectory(asked);
    if (!dir) {
        err << "zorbly: there is no data directory to read the record from (give one with --data-dir DIR)\n";
        return 1;
    }
    const PlayerRecordStore store{std::filesystem::path(*dir)};
    out << "The record in " << *dir << "\n" << store.Record().Describe();
    return 0;
}

}  // namespace

int RunApp(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.help) {
        out << CommandLine::Usage();
        return 0;
    }
    if (line.version) {
        out << BuildInfo::VersionText();
        return 0;
    }
    // A named file is checked before the data folder is looked for, so this works without one. The
    // bare option, held as an empty string, waits until the folder is known.
    if (line.checkLevels && !line.checkLevels->empty()) return RunLevelCheck(*line.checkLevels, out);
    if (line.daily && !line.daily->empty() && !DailyChallenge::ParseDate(*line.daily)) {
        err << "zorbly: --daily takes a date as YYYY-MM-DD (1970 or later), not '" << *line.daily << "'\n";
        return 2;
    }
    if (line.record) return PrintRecord(line, out, err);
    const auto data = LocateData(err);
    if (!data) return 1;
    if (line.checkLevels) return RunLevelCheck((*data / "levels" / "levels.json").string(), out);
    std::optional<Levels> area;
    std::optional<LevelDifficulty> difficulty;
    // Names are resolved before the level file is parsed, so a mistyped area is reported without
    // reading it.
    if (!ResolveSelection(line, area, difficulty, err)) return 2;
    if (!LevelDataUsable(*data, err)) return 2;
    // Script and replay come before the backend tests below, which is why --headless with either
    // of them does not need --autoplay.
    if (line.script) return RunScript(line, *data, out, err);
    if (line.replay) return RunReplay(line, BaseOptions(line, *data), out, err);
    if (line.backend == CommandLine::Backend::Headless) {
        if (!line.autoplay) {
            err << "zorbly: --headless needs --autoplay (the autopilot plays) or --script FILE\n";
            return 2;
        }
        SessionOptions options = BaseOptions(line, *data);
        options.echoLog = false;
        GameSession session(options);
        AutoplayRun::Options run;
        run.games = line.games;
        run.area = area;
        run.difficulty = difficulty;
        run.frameTime = line.frameTime;
        // Only says that the daily challenge is played; a given date has already reached the
        // session through its options.
        run.daily = line.daily.has_value();
        return ReportUnsaved(session, AutoplayRun::Run(session, run, out), out);
    }
    if (line.backend == CommandLine::Backend::Offscreen && !line.startupReport) {
        // Drawn for no one, a game without an end would run for ever.
        err << "zorbly: --offscreen needs --script FILE, --replay FILE or --startup-report\n";
        return 2;
    }
    // Reached by the ordinary window, and by offscreen only when a startup report was asked for.
    return RunWindowedGame(line, BaseOptions(line, *data), area, difficulty, out, err);
}
