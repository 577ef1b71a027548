/*
 * Runs one showing of the popup from reset to a single outcome. OnPropertiesSet clears the stars
 * and the answered flag; a low star, the submit button or not-now then sets the flag, writes the
 * plays counter and hides the panel. A high star settles nothing yet, so the player may still
 * change it before submitting.
 */
#include "ui/screens/RateUsPopup.h"

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/GamePreferences.h"
#include "game/core/Tags.h"
#include "services/SendEmailScript.h"
#include "services/ServiceConfig.h"
#include "services/ServiceLinks.h"
#include "ui/framework/UIFrame.h"

using UIFramework::ScreenId;

namespace {

// What each outcome leaves in the plays counter: asked again after four
// more games, after six more, or never.
constexpr std::int32_t kNotNowPlays = -1;
// TitleWindow asks from a count of 3, so -3 lies six below it and kNotNowPlays four below.
constexpr std::int32_t kLowRatingPlays = -3;
constexpr std::int32_t kRatedPlays = -5;
constexpr std::int32_t kLastLowStar = 2;
constexpr float kStoreDelaySeconds = 0.6f;

}  // namespace

void RateUsPopup::OnPropertiesSet() {
    APanelController::OnPropertiesSet();
    answered = false;
    if (engine::Button* submit = SubmitButton.Get()) submit->SetInteractable(false);
    ShowStars(-1);
}

void RateUsPopup::ShowStars(std::int32_t last) {
    // The index is cast to signed so that -1 lights none; compared unsigned, -1 would become the
    // largest value and light them all. With last = 3, indexes 0 to 3 are lit.
    for (std::size_t k = 0; k < stars.size(); ++k)
        if (engine::SceneObject* star = stars[k].Get()) star->SetActive(static_cast<std::int32_t>(k) <= last);
}

void RateUsPopup::Close() {
    answered = true;
    if (UIFramework::UIFrame* frame = Frame()) frame->HidePanel(ScreenId::RateUsPopup);
}

void RateUsPopup::OnStar(std::int32_t i) {
    if (answered) return;
    if (i <= kLastLowStar) {
        GamePreferences::Store().SetInt(Tags::PLAYS_COUNT_PREF, kLowRatingPlays);
        if (SendEmailScript* mail = SendEmailScript::Instance())
            mail->SendEmail("Zorbly Issue", "Tell us what you didn't like: \n\n", ServiceConfig::Current().supportEmail);
        Close();
        return;
    }
    if (engine::Button* submit = SubmitButton.Get()) submit->SetInteractable(true);
    ShowStars(i);
}

void RateUsPopup::OnSubmit() {
    if (answered) return;
    // Set before the routine starts, because Close comes after the 0.6 second wait and a tap in
    // between could otherwise start a second routine or another outcome.
    answered = true;
    StartRoutine(OpenStore());
}

engine::Routine RateUsPopup::OpenStore() {
    if (engine::SceneObject* blocker = blockingImage.Get()) blocker->SetActive(true);
    co_await engine::WaitSeconds{kStoreDelaySeconds};
    if (engine::SceneObject* blocker = blockingImage.Get()) blocker->SetActive(false);
    Close();
    GamePreferences::Store().SetInt(Tags::PLAYS_COUNT_PREF, kRatedPlays);
    ServiceLinks::OpenStore();
}

void RateUsPopup::OnNotNow() {
    if (answered) return;
    ShowStars(-1);
    GamePreferences::Store().SetInt(Tags::PLAYS_COUNT_PREF, kNotNowPlays);
    Close();
}

engine::SceneObject* RateUsPopup::FieldObject(std::string_view name) const {
    if (name == "SubmitButton" && SubmitButton) return &SubmitButton->Owner();
    if (name == "blockingImage") return blockingImage.Get();
    if (const auto i = Index(name, "stars", stars.size())) return stars[*i].Get();
    return nullptr;
}
