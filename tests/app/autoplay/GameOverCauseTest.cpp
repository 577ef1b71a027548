#include "game/replay/GameOverCause.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

// The log keeps only its latest lines; a game's mark still finds the contact
// that ended it when the log has long been full, as in a long headless run.
TEST(GameOverCauseFinder, FindsTheContactOnceTheLogKeepsOnlyItsLatestLines) {
    engine::ScopedLogCapture log;
    for (std::size_t i = 0; i < engine::CapturingLogSink::kMaxLines + 10; ++i)
        engine::Log::Info("an earlier game's line " + std::to_string(i));
    const std::size_t body = GameOverCauseFinder::LogMark();
    engine::Log::Info("Head collided with node Node2");
    EXPECT_EQ(GameOverCauseFinder::Find(body), GameOverCause::Body);
    const std::size_t bomb = GameOverCauseFinder::LogMark();
    engine::Log::Info("bomb collided with Head");
    engine::Log::Warning("[ScreenShotter] a later line");
    EXPECT_EQ(GameOverCauseFinder::Find(bomb), GameOverCause::Bomb);
    EXPECT_EQ(GameOverCauseFinder::Find(GameOverCauseFinder::LogMark()), GameOverCause::Obstacle)
        << "nothing logged since the mark names a contact, and there is no snake to place";
}
