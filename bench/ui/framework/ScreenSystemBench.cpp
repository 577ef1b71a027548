// The screen system's cost per request: a window opened over another and
// closed again, and a popup that scales in and out frame by frame, with the
// heap allocations each warm cycle makes.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/AWindowController.h"
#include "ui/framework/PanelUILayer.h"
#include "ui/framework/UIFrame.h"
#include "ui/framework/WindowParaLayer.h"
#include "ui/framework/WindowUILayer.h"
#include "ui/framework/transitions/ScaleScreenTransition.h"

namespace {

using UIFramework::ScreenId;

constexpr float kFrame = 1.0f / 60.0f;

// Adds nothing to its base, so the cost measured is the framework's own.
class BenchWindow : public UIFramework::AWindowController<> {};

engine::SceneObject& Child(engine::Engine& engine, const char* name, engine::SceneObject& parent) {
    engine::SceneObject& object = engine.CreateObject(name);
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    object.AddComponent<engine::RectTransform>().Stretch();
    return object;
}

// The canvas, both layers and the popup layer, with the frame on the canvas.
UIFramework::UIFrame& MakeFrame(engine::Engine& engine) {
    // Kept outside the scope below so that the frame can be fetched once construction has ended.
    engine::SceneObject* root = nullptr;
    {
        engine::Engine::ConstructionScope scope(engine);
        root = &engine.CreateObject("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::RectTransform>().Stretch();
        root->AddComponent<engine::GraphicRaycaster>();
        Child(engine, "PanelLayer", *root).AddComponent<UIFramework::PanelUILayer>();
        auto& windows = Child(engine, "WindowLayer", *root).AddComponent<UIFramework::WindowUILayer>();
        engine::SceneObject& para = Child(engine, "PriorityParaLayer", *root);
        auto& paraLayer = para.AddComponent<UIFramework::WindowParaLayer>();
        engine::SceneObject& darken = Child(engine, "Darken", para);
        darken.SetActive(false);
        paraLayer.SetDarkenBgObject(&darken);
        // The window layer gets its popup layer only after that layer has its darkening object,
        // and the frame is added last, when everything beneath the canvas is in place.
        windows.SetPriorityParaLayer(&paraLayer);
        root->AddComponent<UIFramework::UIFrame>();
    }
    return *root->GetComponent<UIFramework::UIFrame>();
}

// Builds a window and registers it under its id. The popup flag travels in the template
// properties, which are set before the frame gets to see the window.
BenchWindow& AddWindow(engine::Engine& engine, UIFramework::UIFrame& frame, ScreenId id, bool popup) {
    engine::SceneObject& object = engine.CreateObject(UIFramework::ToString(id));
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& window = object.AddComponent<BenchWindow>();
    auto props = std::make_shared<UIFramework::WindowProperties>();
    props->SetIsPopup(popup);
    window.SetTemplateProperties(props);
    frame.RegisterScreen(id, window, &object.GetTransform());
    // Starts hidden: being registered does not mean being open, and the benchmarks open each
    // window themselves.
    object.SetActive(false);
    return window;
}

void ReportAllocations(benchmark::State& state, std::size_t allocations) {
    // The total is divided by the number of iterations: 1200 allocations over 100 cycles show as
    // 12.
    state.counters["allocs/cycle"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// A window opened over the current one (which hides) and closed again, so
// the first comes back through the history; no transitions.
void BM_Screens_OpenAndCloseWindow(benchmark::State& state) {
    engine::Engine engine;
    UIFramework::UIFrame& frame = MakeFrame(engine);
    AddWindow(engine, frame, ScreenId::TitleWindow, false);
    AddWindow(engine, frame, ScreenId::AreaSelectionWindow, false);
    // Opened once, outside the cycle, so that there is a current window to hide and to come back
    // to.
    frame.OpenWindow(ScreenId::TitleWindow);
    // Ends in the state it began in, with the title window current, so cycles can be repeated
    // without the history growing from one to the next.
    auto cycle = [&] {
        frame.OpenWindow(ScreenId::AreaSelectionWindow);
        frame.CloseWindow(ScreenId::AreaSelectionWindow);
    };
    // Warm-up: buffers and caches that fill on first use do so here and stay out of the count.
    for (int i = 0; i < 10; ++i) cycle();
    // Must be read after the warm-up and right before the loop, since the difference is taken as
    // the loop's own.
    const std::size_t before = AllocationCount();
    for (auto _ : state) cycle();
    ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_Screens_OpenAndCloseWindow)->Unit(benchmark::kMicrosecond);

// A popup over the current window that scales in and out (0.5 s each),
// with every frame of both transitions.
void BM_Screens_ScaledPopupCycle(benchmark::State& state) {
    engine::Engine engine;
    UIFramework::UIFrame& frame = MakeFrame(engine);
    AddWindow(engine, frame, ScreenId::TitleWindow, false);
    BenchWindow& popup = AddWindow(engine, frame, ScreenId::RateUsPopup, true);
    // Both components are of the same type on the same object, so they are told apart by these
    // references and by the out flag, not by looking them up.
    auto& in = popup.Owner().AddComponent<UIFramework::Examples::ScaleScreenTransition>();
    auto& out = popup.Owner().AddComponent<UIFramework::Examples::ScaleScreenTransition>();
    out.SetIsOutAnimation(true);
    popup.SetAnimIn(&in);
    popup.SetAnimOut(&out);
    frame.OpenWindow(ScreenId::TitleWindow);
    auto cycle = [&] {
        frame.OpenWindow(ScreenId::RateUsPopup);
        // 31 frames of 1/60 s make about 0.517 s, one frame more than the 0.5 s transition, so
        // rounding in the summed time cannot leave it unfinished when the popup is closed.
        for (int i = 0; i < 31; ++i) engine.Advance(kFrame);
        frame.CloseWindow(ScreenId::RateUsPopup);
        for (int i = 0; i < 31; ++i) engine.Advance(kFrame);
    };
    // Fewer warm-up cycles than for the plain window, but each one runs 62 frames of the engine.
    for (int i = 0; i < 3; ++i) cycle();
    const std::size_t before = AllocationCount();
    // The time of a cycle includes those 62 engine frames, not just the two requests.
    for (auto _ : state) cycle();
    ReportAllocations(state, AllocationCount() - before);
    // If a closing transition had not ended, the popup would still be current and the cycles would
    // have measured something else, so the result is thrown out.
    if (frame.CurrentWindow() != ScreenId::TitleWindow) state.SkipWithError("the popup did not close");
}
BENCHMARK(BM_Screens_ScaledPopupCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
