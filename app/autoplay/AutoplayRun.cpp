/*
 * Plays the asked number of games through a GameSession, one frame at a time, and writes a result
 * line for each. Every game has two loops: MenuPilot is driven until GameManager reports Playing,
 * then Autopilot until it no longer does, with session.Advance moving the frame on in both.
 * GameRecorder counts the fruits and bombs and notes the end, while ScoreManager supplies the
 * score and length. The totals gathered by difficulty feed the closing summary line.
 */
#include "app/autoplay/AutoplayRun.h"

#include <cstdio>
#include <map>
#include <ostream>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/GameRecorder.h"
#include "app/autoplay/MenuPilot.h"
#include "app/session/ScreenLookup.h"
#include "app/session/ScreenPresser.h"
#include "ui/framework/UIFrame.h"
#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/daily/DailyGame.h"
#include "game/score/ScoreManager.h"

int AutoplayRun::Run(GameSession& session, const Options& options, std::ostream& out) {
    engine::Engine& engine = session.Engine();
    GameRecorder& recorder = engine.CreateObject("GameRecorder").AddComponent<GameRecorder>();
    Autopilot pilot;
    ScreenPresser presser(session.Pointers());
    MenuPilot menus(presser);
    GameManager* manager = GameManager::Instance();
    struct Totals {
        int games = 0;
        long long score = 0;
        long long fruits = 0;
    };
    std::map<std::string, Totals> byDifficulty;
    Totals all;
    int best = 0;

    for (int game = 0; game < options.games; ++game) {
        // With neither option given, the area changes every game and the difficulty every second
        // one, so eight games cover each pairing. Game index 5 has 5 % 2 = 1, Egypt, and (5 / 2) %
        // 4 = 2, the third difficulty.
        Levels area = options.area.value_or(game % 2 == 0 ? Levels::Village : Levels::Egypt);
        LevelDifficulty difficulty = options.difficulty.value_or(static_cast<LevelDifficulty>((game / 2) % 4));
        // The day's challenge overrides the picks above and is asked for again each game; without
        // a DailyGame the picks stand.
        if (DailyGame* daily = options.daily ? DailyGame::Instance() : nullptr) {
            const DailyChallenge challenge = daily->Challenge();
            area = challenge.area;
            difficulty = challenge.difficulty;
        }
        // Through the screens, as a player: restart, or home and the menus.
        menus.Aim(area, difficulty, options.daily);
        // A game that cannot commence (say, its level scene is missing) is reported, not waited for.
        const double asked = engine.GetTime().unscaledTime;
        while (manager->gameState != GameState::Playing) {
            menus.Drive();
            if (engine.GetTime().unscaledTime - asked > 60.0) {
                UIFramework::UIFrame* frame = ScreenLookup::Frame();
                out << "game " << game + 1 << ": the game did not commence within 60 s (window "
                    << (frame ? UIFramework::ToString(frame->CurrentWindow()) : std::string("none"))
                    << (ScreenLookup::InputBlocked() ? ", input blocked" : "") << "); see the log\n";
                for (const auto& logged : session.LogLines().Lines())
                    if (logged.level == engine::LogLevel::Error) out << "  " << logged.text << "\n";
                // Ends the whole run, so neither the remaining games nor the summary are reported.
                return 1;
            }
            session.Advance(options.frameTime);
        }
        // Begun only once the state is Playing, so frames spent in the menus stay out of the
        // game's count and time.
        recorder.BeginGame();
        const double start = engine.GetTime().time;
        bool timedOut = false;
        while (manager->gameState == GameState::Playing) {
            if (engine.GetTime().time - start > options.gameTimeLimit) {
                timedOut = true;
                manager->GameOverEvent.Raise();
                break;
            }
            // The pilot must act before the frame is advanced, as it plans for the coming frame
            // and is told its length.
            pilot.Drive(engine, options.frameTime);
            session.Advance(options.frameTime);
        }
        // The board is reset once the game-over frame has been drawn.
        session.Advance(options.frameTime);
        const GameRecorder::Game& result = recorder.Current();
        ScoreManager* score = ScoreManager::Instance();
        const int finalScore = score ? score->lastCurrentScore : 0;
        const int length = score ? score->lastSnakeLength : 0;
        // A game that was cut off is timed up to now, which includes the one frame advanced after
        // the loop; otherwise the recorder's own end time counts.
        const double seconds = (timedOut ? engine.GetTime().time : result.endTime) - result.startTime;
        char line[256];
        std::snprintf(line, sizeof line,
                      "game %d: area=%s difficulty=%s score=%d length=%d fruits=%d bombs=%d death=%s seconds=%.1f",
                      game + 1, ToString(area).c_str(), ToString(difficulty).c_str(), finalScore, length, result.fruits,
                      result.bombs, timedOut ? "time-limit" : result.death.c_str(), seconds);
        out << line << "\n";
        Totals& t = byDifficulty[ToString(difficulty)];
        for (Totals* totals : {&t, &all}) {
            totals->games += 1;
            totals->score += finalScore;
            totals->fruits += result.fruits;
        }
        best = std::max(best, finalScore);
    }
    char summary[256];
    std::snprintf(summary, sizeof summary, "%d games: mean score %.1f, mean fruits %.1f, best score %d", all.games,
                  all.games ? static_cast<double>(all.score) / all.games : 0.0,
                  all.games ? static_cast<double>(all.fruits) / all.games : 0.0, best);
    out << summary;
    for (const auto& [name, t] : byDifficulty) {
        // An entry exists only once a game has been added to it, so t.games is at least 1 here,
        // unlike all.games above.
        std::snprintf(summary, sizeof summary, "; %s %.1f fruits", name.c_str(), static_cast<double>(t.fruits) / t.games);
        out << summary;
    }
    out << "\n";
    return 0;
}
