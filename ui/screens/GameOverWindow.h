#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameOverWindowProp.h"
#include "game/core/LevelDifficulty.h"
#include "game/core/Levels.h"
#include "ui/framework/AWindowController.h"
#include "ui/screens/ScreenFields.h"

// The result of the game just finished: the board as it was at the moment
// of death, the score, the best score and the length, posted to the
// leaderboard of the area and difficulty. Offers restart, share and home,
// and the music and sound toggles.
class GameOverWindow : public UIFramework::AWindowController<GameOverWindowProp>, public ScreenFields {
public:
    // Editor-set.
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> bestScoreText;
    engine::Ref<engine::Text> lengthText;
    engine::Ref<engine::CanvasImage> screenShotImage;

    void OnRestart();
    void OnShare();
    void OnHome();

    // The leaderboard a game in `area` at `difficulty` posts to.
    static std::string LeaderboardId(Levels area, LevelDifficulty difficulty);
    engine::SceneObject* FieldObject(std::string_view name) const override;

    // Shows the capture once its texture is made (a frame or two after the
    // window opens).
    void OnFrame() override;
    bool NeedsFrames() const override { return waitingForShot_; }

protected:
    void OnPropertiesSet() override;
    void WhileHiding() override;

private:
    void SetLeaderboardScore();
    // Puts the capture's texture into the image, or leaves the image empty
    // (rather than a blank rectangle) while there is none.
    void ShowShot();

    bool waitingForShot_ = false;
};
