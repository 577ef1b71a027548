// The console lines of the windowed game: one per change of the game's state
// that a watcher cares about, none for passes that change nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/session/PlayLog.h"

namespace {

struct Case {
    const char* name;
    // Fed to the log in order, one See call per entry; a repeated state stands for a pass that
    // changes nothing and must add no line.
    std::vector<GameState> states;
    const char* lines;
};

}  // namespace

TEST(PlayLog, SaysWhenAGameBeginsPausesResumesAndEnds) {
    using S = GameState;
    // What Playing prints depends on the state before it: after Paused it is "resumed", otherwise
    // a game begins. A visit to MainMenu prints nothing but breaks that link, so Paused, MainMenu,
    // Playing counts as a new game.
    const std::vector<Case> cases = {
        {"menus only", {S::MainMenu, S::MainMenu}, ""},
        {"a game played out", {S::MainMenu, S::Playing, S::Playing, S::GameOver, S::GameOver},
         "zorbly: a game begins\nzorbly: game over\n"},
        {"paused and resumed", {S::Playing, S::Paused, S::Paused, S::Playing},
         "zorbly: a game begins\nzorbly: paused\nzorbly: resumed\n"},
        {"again from game over", {S::Playing, S::GameOver, S::Playing},
         "zorbly: a game begins\nzorbly: game over\nzorbly: a game begins\n"},
        {"again through the menus", {S::Playing, S::GameOver, S::MainMenu, S::Playing},
         "zorbly: a game begins\nzorbly: game over\nzorbly: a game begins\n"},
        {"left from pause", {S::Playing, S::Paused, S::MainMenu, S::Playing},
         "zorbly: a game begins\nzorbly: paused\nzorbly: a game begins\n"},
    };
    // A new log for each case keeps the last state of one case from affecting the first line of
    // the next.
    for (const Case& c : cases) {
        std::ostringstream out;
        PlayLog log(out);
        for (GameState state : c.states) log.See(state);
        EXPECT_EQ(out.str(), c.lines) << c.name;
    }
}
