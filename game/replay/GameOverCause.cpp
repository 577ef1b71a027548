/*
 * Converts causes of a game over to and from their names, and works out which one applied. LogMark
 * is taken first; Find later reads the lines logged since then, newest first, and falls back on
 * the head's position when none of them matches or the log is not captured.
 */
#include "game/replay/GameOverCause.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/WorldBorders.h"

namespace {
// Indexed by the enum's value, so the order must follow GameOverCause.
constexpr std::array<std::string_view, 4> kNames{"wall", "obstacle", "body", "bomb"};
}

std::string ToString(GameOverCause cause) { return std::string(kNames[static_cast<std::size_t>(cause)]); }

std::optional<GameOverCause> ParseGameOverCause(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<GameOverCause>(i);
    return std::nullopt;
}

std::size_t GameOverCauseFinder::LogMark() {
    if (auto* capture = dynamic_cast<engine::CapturingLogSink*>(engine::Log::Sink())) return capture->Total();
    return 0;
}

GameOverCause GameOverCauseFinder::Find(std::size_t logMark) {
    if (auto* capture = dynamic_cast<engine::CapturingLogSink*>(engine::Log::Sink())) {
        // Total also counts lines the log has dropped: with a mark of 100, a total of 160 and 50
        // lines kept, 50 lines are searched and not 60.
        const auto& lines = capture->Lines();
        // The lines logged since the mark that the log still keeps.
        const std::size_t fresh = std::min(capture->Total() - logMark, lines.size());
        // The counter stays one above the index read, so it can reach the first line without the
        // unsigned value wrapping below 0.
        for (std::size_t i = lines.size(); i > lines.size() - fresh; --i) {
            if (lines[i - 1].text.find("bomb collided with ") != std::string::npos) return GameOverCause::Bomb;
            if (lines[i - 1].text.find(" collided with node ") != std::string::npos) return GameOverCause::Body;
        }
    }
    GameManager* manager = GameManager::Instance();
    if (manager && manager->player && manager->player->GetTransform().ChildCount() > 0) {
        const glm::vec3 head = manager->player->GetTransform().GetChild(0)->Position();
        // Slack for a head on an outermost cell centre: with the border at -2.4, X = -2.43 is
        // still on the board and -2.46 is past the wall.
        constexpr float kPastCell = 0.05f;
        if (head.x < WorldBorders::LEFT_POINT - kPastCell || head.x > WorldBorders::RIGHT_POINT + kPastCell ||
            head.y < WorldBorders::BOTTOM_POINT - kPastCell || head.y > WorldBorders::TOP_POINT + kPastCell)
            return GameOverCause::Wall;
    }
    return GameOverCause::Obstacle;
}
