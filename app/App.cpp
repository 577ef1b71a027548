#include "app/App.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/AutoplayRun.h"
#include "app/DataDirectoryChoice.h"
#include "app/GameSession.h"
#include "app/GameView.h"
#include "app/InputMapper.h"
#include "app/PlatformRig.h"
#include "app/checklevels/LevelChecker.h"
#include "app/ScenarioRunner.h"
#include "app/SessionScenario.h"
#include "app/WindowedGame.h"
#include "app/replay/ReplayCommand.h"

namespace {

// Assets are found next to the program's build first, then in the sources.
SessionOptions BaseOptions(const CommandLine& line) {
    SessionOptions options;
    options.seed = line.seed;
    options.levelData = std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json";
    options.soundsDir = std::string(ZORBLY_BUILD_ASSETS) + "/sounds";
    options.servicesConfig = std::string(ZORBLY_DEFAULT_ASSETS) + "/services/services.json";
    options.dataDir = ChooseDataDirectory(line);
    return options;
}

// Says in the run's last line what could not be saved, and turns a run that
// otherwise passed into a failure.
int ReportUnsaved(GameSession& session, int code, std::ostream& out) {
    const std::vector<std::string> unsaved = session.UnsavedData();
    if (unsaved.empty()) return code;
    std::string what;
    for (const std::string& item : unsaved) what += (what.empty() ? "" : " and ") + item;
    out << "zorbly: the " << what << " could not be saved in " << *session.DataDirectory() << " (see the errors above)\n";
    return code == 0 ? 1 : code;
}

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

int RunScript(const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::error_code ignored;
    if (std::filesystem::is_directory(*line.script, ignored)) {
        err << "zorbly: cannot read the script " << *line.script << ": it is a directory, not a script file\n";
        return 2;
    }
    std::ifstream script(*line.script);
    if (!script) {
        err << "zorbly: cannot read the script " << *line.script << "\n";
        return 2;
    }
    SessionOptions options = BaseOptions(line);
    options.echoLog = false;
    if (line.backend != CommandLine::Backend::Offscreen) {
        GameSession session(options);
        SessionScenario target(session, line.frameTime);
        return ReportUnsaved(session, ScenarioRunner(target, out).Run(script, *line.script), out);
    }
    std::string error;
    auto rig = PlatformRig::Create(line, error);
    if (!rig) {
        err << "zorbly: cannot draw offscreen: " << error << "\n";
        return 1;
    }
    rig->Equip(options);
    GameSession session(options);
    GameView view(session, rig->Renderer(), &rig->Fonts());
    InputMapper input(session, {});
    ConnectPlatform(session, *rig, view, input);
    SessionScenario target(session, line.frameTime, &view, &input);
    return ReportUnsaved(session, ScenarioRunner(target, out).Run(script, *line.script), out);
}

}  // namespace

int RunApp(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.help) {
        out << CommandLine::Usage();
        return 0;
    }
    if (line.version) {
        out << "zorbly " << ZORBLY_VERSION << "\n";
        return 0;
    }
    if (line.checkLevels) {
        const std::string path =
            line.checkLevels->empty() ? std::string(ZORBLY_DEFAULT_ASSETS) + "/levels/levels.json" : *line.checkLevels;
        return RunLevelCheck(path, out);
    }
    std::optional<Levels> area;
    std::optional<LevelDifficulty> difficulty;
    if (!ResolveSelection(line, area, difficulty, err)) return 2;
    if (line.script) return RunScript(line, out, err);
    if (line.replay) return RunReplay(line, BaseOptions(line), out, err);
    if (line.backend == CommandLine::Backend::Headless) {
        if (!line.autoplay) {
            err << "zorbly: --headless needs --autoplay (the autopilot plays) or --script FILE\n";
            return 2;
        }
        SessionOptions options = BaseOptions(line);
        options.echoLog = false;
        GameSession session(options);
        AutoplayRun::Options run;
        run.games = line.games;
        run.area = area;
        run.difficulty = difficulty;
        run.frameTime = line.frameTime;
        return ReportUnsaved(session, AutoplayRun::Run(session, run, out), out);
    }
    return RunWindowedGame(line, BaseOptions(line), area, difficulty, out, err);
}
