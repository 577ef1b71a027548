/*
 * Fills the start-up scene with the long-lived managers and joins them to one another. Objects
 * come from the current engine, get their components, and are then wired by references, by
 * pointers into the shared templates, or by callbacks that look a service up when needed. The
 * templates must exist beforehand, because the level data, the scores and the ghost draw on them.
 */
#include "content/MainScene.h"

#include <memory>

#include "content/GameTemplates.h"
#include "content/ui/UiScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelDataLoader.h"
#include "game/replay/GhostSnake.h"
#include "game/score/ScoreManager.h"
#include "services/AdsManager.h"
#include "services/GPGAuth.h"
#include "services/GPGLeaderboards.h"
#include "services/ScreenShotter.h"
#include "services/SendEmailScript.h"
#include "services/ServiceConfig.h"
#include "services/ShareManager.h"

namespace {

// The name is both the clip's own name and its file name: soundsDir "sounds" and name "menu" give
// "sounds/menu.wav", so soundsDir needs no slash at its end.
engine::AudioClipPtr Clip(const ContentPaths& paths, const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, paths.soundsDir + "/" + name + ".wav");
}

void BuildSound(engine::Engine& engine, const ContentPaths& paths) {
    engine::SceneObject& object = engine.CreateObject("SoundManager");
    object.AddComponent<engine::AudioSource>().SetVolume(1.0f);
    // Music has its own source on a child object, so its volume and looping do not touch the
    // source beside the SoundManager.
    engine::SceneObject& music = engine.CreateObject("Music");
    music.GetTransform().SetParent(&object.GetTransform(), false);
    auto& musicSource = music.AddComponent<engine::AudioSource>();
    musicSource.SetVolume(0.8f);
    musicSource.SetLoop(true);

    auto& manager = object.AddComponent<SoundManager>();
    manager.musicAudioSrc = musicSource.RefAs<engine::AudioSource>();
    // This list has no keys, unlike the effects below, so position counts: menu is 0, village 1,
    // egypt 2.
    manager.MusicAudios = {Clip(paths, "menu"), Clip(paths, "village"), Clip(paths, "egypt")};
    manager.soundEffectAudios = {
        {SoundEffectName::HIT, Clip(paths, "hit")},
        {SoundEffectName::BUTTON_CLICK, Clip(paths, "button_click")},
        {SoundEffectName::COLLECT_COINS, Clip(paths, "collect_coins")},
        {SoundEffectName::COLLECT_FRUIT, Clip(paths, "collect_fruit")},
        {SoundEffectName::EAT_FRUIT, Clip(paths, "eat_fruit")},
        {SoundEffectName::NEW_HIGH_SCORE, Clip(paths, "new_high_score")},
        {SoundEffectName::SPAWN_BOMB, Clip(paths, "spawn_bomb")},
    };
}

// The managers of the phone's services; the advertising identifiers come
// from the services configuration.
void BuildServices(engine::Engine& engine) {
    engine.CreateObject("ShareManager").AddComponent<ShareManager>();
    engine.CreateObject("SendEmailScript").AddComponent<SendEmailScript>();
    engine::SceneObject& gpg = engine.CreateObject("GPGServices");
    gpg.AddComponent<GPGAuth>();
    gpg.AddComponent<GPGLeaderboards>();
    auto& ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    // Both values are set after AddComponent returns, so the constructor of AdsManager runs
    // without them.
    ads.gameId = ServiceConfig::Current().adsGameId;
    ads.testMode = ServiceConfig::Current().adsTestMode;
}

}  // namespace

void BuildMainScene(engine::Scene& scene, const ContentPaths& paths) {
    // An engine must be current before this runs, since the pointer is dereferenced at once.
    engine::Engine& engine = *engine::Engine::Current();
    (void)scene;
    auto& manager = engine.CreateObject("GameManager").AddComponent<GameManager>();

    auto& builder = engine.CreateObject("LevelBuilder").AddComponent<LevelBuilder>();
    // The function turns an obstacle key into its template, so the keys in the level data must
    // match those GameTemplates uses.
    builder.LevelBuilderData = LevelDataLoader::LoadFile(
        paths.levelData, [](std::string_view key) { return GameTemplates::Get().Obstacle(std::string(key)); });
    manager.SetLevelBuilder(builder.RefAs<LevelBuilder>());
    auto& shotter = engine.CreateObject("ScreenShotter").AddComponent<ScreenShotter>();
    manager.SetShotter(shotter.RefAs<ScreenShotter>());

    const GameTemplates& templates = GameTemplates::Get();
    auto& score = engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    // These are addresses, not copies, so the templates must outlive their use by the score
    // manager.
    score.SetScoreTemplates({&templates.ScoreText(0), &templates.ScoreText(1), &templates.ScoreText(2),
                             &templates.ScoreText(3), &templates.ScoreText(4)});
    auto& ghost = engine.CreateObject("GhostSnake").AddComponent<GhostSnake>();
    ghost.headTemplate = &templates.GhostHead();
    ghost.nodeTemplate = &templates.GhostNode();

    BuildSound(engine, paths);
    BuildServices(engine);
    // The callback captures nothing and looks the manager up at each call, so it holds no pointer
    // that could go stale. With no ShareManager the request is dropped; the advert callback below
    // works the same way.
    manager.shareScoreService = [](std::int32_t value, const std::string& screenShotPath) {
        if (ShareManager* share = ShareManager::Instance()) share->ShareScore(value, screenShotPath);
    };
    manager.interstitialAdService = [] {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
    };
    BuildUi(engine, manager, paths.uiSettings);
}
