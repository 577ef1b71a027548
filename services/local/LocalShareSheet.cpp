/*
 * Records a share request and opens the overlay for it on the running engine; with no engine it
 * logs a warning and records nothing.
 */
#include "services/local/LocalShareSheet.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "services/local/ShareSheetOverlay.h"

void LocalShareSheet::Show(const ShareRequest& request, ResultCallback onResult) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Warning("[ShareSheet] Cannot share: the game is not running");
        return;
    }
    ++opened_;
    last_ = request;
    ShareSheetOverlay::Open(*engine, request, std::move(onResult));
}
