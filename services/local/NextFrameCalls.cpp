/*
 * Queues calls on one component, created on first use for the current engine, and stamps each with
 * the frame number by which OnFrame tells what is due.
 */
#include "services/local/NextFrameCalls.h"

#include <utility>

#include "engine/core/Engine.h"

namespace {
engine::Ref<NextFrameCalls> g_calls;
}

void NextFrameCalls::Post(std::function<void()> call) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    NextFrameCalls* calls = g_calls.Get();
    if (!calls || &calls->Owner().GetEngine() != engine) {
        engine::SceneObject& object = engine->CreateObject("NextFrameCalls");
        engine->MarkSurviveSceneChanges(object);
        calls = &object.AddComponent<NextFrameCalls>();
        g_calls = calls->RefAs<NextFrameCalls>();
    }
    calls->queued_.push_back({engine->GetTime().frameCount, std::move(call)});
}

void NextFrameCalls::OnFrame() {
    const std::uint64_t frame = Owner().GetEngine().GetTime().frameCount;
    // Due calls leave the queue before the first of them runs, since a call may post again and
    // grow queued_ meanwhile.
    std::vector<Call> due;
    std::erase_if(queued_, [&](Call& c) {
        // A call posted in frame 7 stays while the frame is 7 and is taken at 8.
        if (c.postedInFrame >= frame) return false;
        due.push_back(std::move(c));
        return true;
    });
    for (Call& c : due) c.call();
}
