#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Template.h"
#include "engine/base/Event.h"
#include "game/core/Singleton.h"

// Keeps the score and length of the running game and the best score of the
// selected area and difficulty. Each fruit adds its score, grows the length
// and shows a floating score text where it was eaten; the first time in the
// run that a game passes a non-zero stored best, that fruit shows the
// new-best text and plays its sound instead. A new best is saved only when
// the game ends. The reset keeps the finished game's values in
// lastCurrentScore and lastSnakeLength and starts again from 0 and 3.
class ScoreManager : public Singleton<ScoreManager> {
public:
    static constexpr std::string_view FullName() { return "ScoreManager"; }

    // Raised after every change of the value; listeners read it back here.
    engine::Event<> CurrentScoreUpdatedEvent;
    engine::Event<> BestScoreUpdatedEvent;
    engine::Event<> SnakeLengthUpdatedEvent;

    std::int32_t lastCurrentScore = 0;
    std::int32_t lastSnakeLength = 0;

    // Editor-set: the score texts for +5, +10, +20, +50, then the new-best text.
    void SetScoreTemplates(std::vector<const engine::Template*> templates) { scoreTemplates = std::move(templates); }

    std::int32_t CurrentScore() const { return currentScore; }
    void SetCurrentScore(std::int32_t value);
    std::int32_t SnakeLength() const { return snakeLength; }
    void SetSnakeLength(std::int32_t value);
    std::int32_t BestScore() const { return bestScore; }
    // Raises BestScoreUpdatedEvent, then saves the value for the selection.
    void SetBestScore(std::int32_t value);

    void OnCreated() override;

private:
    void InitScoreManager();
    // Loads the stored best of the selection, quietly: no event, no save.
    void OnGameCommence();
    void OnFruitAte(std::int32_t scoreAddition, glm::vec3 position);
    void OnGameOver();
    void OnReset();
    // The score text for a fruit's score (0: the new-best text), or null.
    const engine::Template* ScoringTextResolution(std::int32_t score) const;
    void ShowScoreText(std::int32_t score, const glm::vec3& position) const;

    std::vector<const engine::Template*> scoreTemplates;
    bool displayNewHighScore = false;
    std::int32_t currentScore = 0;
    std::int32_t bestScore = 0;
    std::int32_t snakeLength = 0;
};
