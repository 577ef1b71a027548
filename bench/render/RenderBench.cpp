// Drawing costs on the real renderer, offscreen at the phone's 1080 x 1920:
// a bare frame, a full frame, the ratio of the two, a naive frame of one
// draw call per object for comparison, and the screen capture of the board
// (read-back plus PNG encoding). Frames are timed to the end of the GPU's
// work, not just their submission.
//
// Run with --default-trim to keep glibc's heap trim threshold; otherwise it
// is raised at start, as the game does.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/PngCodec.h"
#include "engine/render/Primitives.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

constexpr float kBoard = 5.78f;

// One renderer with its own copies of the meshes and textures.
struct Target {
    std::unique_ptr<GlesRenderer> renderer;
    engine::MeshId ground = engine::kNoMesh;
    engine::MeshId sphere = engine::kNoMesh;
    engine::MeshId box = engine::kNoMesh;
    std::vector<engine::MeshId> separateSpheres;  // one mesh each: the naive frame
    std::vector<std::pair<int, engine::MeshId>> spheresBySegments;
    std::vector<std::pair<int, engine::MeshId>> domesBySegments;
    engine::TextureId text = engine::kNoTexture;
};

struct Bench {
    std::unique_ptr<SdlPlatform> platform;
    Target plain;         // no multisampling
    Target multisampled;  // 4 samples, the game's choice
};

Target MakeTarget(SdlWindow& window, int samples) {
    Target t;
    std::string error;
    t.renderer = GlesRenderer::Create(window, samples, error);
    if (t.renderer == nullptr) {
        std::fprintf(stderr, "cannot make a renderer: %s\n", error.c_str());
        std::exit(1);
    }
    engine::Renderer& r = *t.renderer;
    t.ground = r.RegisterMesh(engine::Primitives::Plane(4.8f, 7.8f));
    t.sphere = r.RegisterMesh(engine::Primitives::Sphere(0.15f, 12, 8));
    t.box = r.RegisterMesh(engine::Primitives::Box({0.3f, 0.3f, 0.3f}));
    for (int i = 0; i < 400; ++i) {
        t.separateSpheres.push_back(r.RegisterMesh(engine::Primitives::Sphere(0.15f, 12, 8)));
    }
    for (const int segments : {8, 12, 16, 24}) {
        t.spheresBySegments.emplace_back(segments,
                                         r.RegisterMesh(engine::Primitives::Sphere(0.15f, segments, segments * 2 / 3)));
        t.domesBySegments.emplace_back(segments,
                                       r.RegisterMesh(engine::Primitives::Hemisphere(0.15f, segments, segments / 3)));
    }
    engine::Image text(256, 64, engine::PixelFormat::Rgba8);
    text.Fill({255, 255, 255, 200});
    t.text = r.RegisterTexture(text);
    return t;
}

Bench& Shared() {
    static Bench bench = [] {
        Bench b;
        engine::WindowOptions options;
        options.width = 1080;
        options.height = 1920;
        options.vsync = false;
        options.frameCap = 0;
        std::string error;
        b.platform = SdlPlatform::Create("offscreen", options, error, 0);
        if (b.platform == nullptr) {
            std::fprintf(stderr, "cannot draw offscreen: %s\n", error.c_str());
            std::exit(1);
        }
        b.plain = MakeTarget(b.platform->Window(), 0);
        b.multisampled = MakeTarget(b.platform->Window(), 4);
        return b;
    }();
    return bench;
}

Target& TargetFor(const benchmark::State& state) {
    return state.range(2) > 1 ? Shared().multisampled : Shared().plain;
}

engine::Viewport ViewportOf(glm::ivec2 size) {
    return {0, 0, size.x, size.y};
}

void Start(const Target&, engine::RenderFrame& frame, glm::ivec2 size) {
    frame.Clear();
    frame.camera = engine::Camera::LookingAlongZ({0.0f, 0.9f, -4.0f}, 60.0f, ViewportOf(size));
    frame.clearColour = {0.2f, 0.3f, 0.4f, 1.0f};
}

// 300 snake nodes with shadows, 200 boxes of a layout, 100 canvas quads in
// ten texture runs (panels and texts), over the ground.
void FillScene(const Target& b, engine::RenderFrame& frame, glm::ivec2 size) {
    Start(b, frame, size);
    frame.AddMesh(b.ground, engine::Material::Lit({0.45f, 0.7f, 0.3f, 1.0f}, 0.0f),
                  glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, 0.9f, kBoard}), glm::radians(-90.0f), {1, 0, 0}));
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 at(-2.25f + 0.3f * static_cast<float>(i % 16), -2.85f + 0.3f * static_cast<float>(i / 16),
                           kBoard - 0.15f);
        frame.AddMesh(b.sphere, engine::Material::Lit({0.3f, 0.8f, 0.3f, 1.0f}, 0.4f),
                      glm::translate(glm::mat4(1.0f), at));
        frame.shadows.push_back({at + glm::vec3(-0.05f, -0.08f, 0.15f), {0.36f, 0.36f}, 0.4f});
    }
    for (int i = 0; i < 200; ++i) {
        const float t = static_cast<float>(i);
        const glm::vec3 at = i < 100 ? glm::vec3(-2.4f + 0.048f * t, 4.8f, kBoard - 0.15f)
                                     : glm::vec3(-2.4f + 0.048f * (t - 100.0f), -3.0f, kBoard - 0.15f);
        frame.AddMesh(b.box, engine::Material::Lit({0.6f, 0.45f, 0.3f, 1.0f}), glm::translate(glm::mat4(1.0f), at));
    }
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>(i % 10) * 100.0f;
        const float y = 1450.0f + static_cast<float>(i / 10) * 45.0f;
        frame.canvas.push_back({(i / 10) % 2 == 0 ? engine::kNoTexture : b.text, {x, y, 90.0f, 40.0f}, {0, 0, 1, 1},
                                {1.0f, 1.0f, 1.0f, 0.9f}});
    }
}

// The same objects as the scene's spheres, but each its own mesh, so each is
// a draw call: what the frame would cost without instancing.
void FillNaive(const Target& b, engine::RenderFrame& frame, glm::ivec2 size) {
    Start(b, frame, size);
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 at(-2.25f + 0.3f * static_cast<float>(i % 16), -2.85f + 0.3f * static_cast<float>(i / 16),
                           kBoard - 0.15f);
        frame.AddMesh(b.separateSpheres[static_cast<std::size_t>(i)],
                      engine::Material::Lit({0.3f, 0.8f, 0.3f, 1.0f}, 0.4f), glm::translate(glm::mat4(1.0f), at));
    }
}

double DrawAndTime(const Target& target, const engine::RenderFrame& frame) {
    const auto start = std::chrono::steady_clock::now();
    target.renderer->Draw(frame);
    Shared().platform->Window().Swap();
    target.renderer->Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

using Fill = void (*)(const Target&, engine::RenderFrame&, glm::ivec2);

// range(0) x range(1): the viewport; range(2): multisampling.
void TimedFrames(benchmark::State& state, Fill fill) {
    const Target& target = TargetFor(state);
    const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::RenderFrame frame;
    fill(target, frame, size);
    DrawAndTime(target, frame);
    for (auto _ : state) {
        fill(target, frame, size);
        state.SetIterationTime(DrawAndTime(target, frame) / 1000.0);
    }
    state.counters["draw_calls"] = target.renderer->LastFrameStats().drawCalls;
    state.counters["samples"] = target.renderer->Samples();
    state.counters["rss_MB"] = ResidentMegabytes();
}

void BM_BareFrame(benchmark::State& state) {
    TimedFrames(state, Start);
}

void BM_SceneFrame(benchmark::State& state) {
    TimedFrames(state, FillScene);
}

void BM_NaiveFrame(benchmark::State& state) {
    TimedFrames(state, FillNaive);
}

// 300 spheres alone at 1080 x 1920, by segments around (range(0); rings are
// two thirds of that), whole or (range(1) = 1) as domes turned to the
// camera: software GL's cost follows the triangle count.
void BM_SphereDetail(benchmark::State& state) {
    const Target& target = Shared().plain;
    const bool dome = state.range(1) != 0;
    engine::MeshId sphere = engine::kNoMesh;
    for (const auto& [segments, mesh] : dome ? target.domesBySegments : target.spheresBySegments) {
        if (segments == state.range(0)) {
            sphere = mesh;
        }
    }
    // A dome rises along +Y; turned, it rises towards the camera (-Z).
    const glm::mat4 turn = dome ? glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0}) : glm::mat4(1.0f);
    engine::RenderFrame frame;
    Start(target, frame, {1080, 1920});
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 at(-2.25f + 0.3f * static_cast<float>(i % 16), -2.85f + 0.3f * static_cast<float>(i / 16),
                           kBoard - 0.15f);
        frame.AddMesh(sphere, engine::Material::Lit({0.3f, 0.8f, 0.3f, 1.0f}, 0.4f),
                      glm::translate(glm::mat4(1.0f), at + glm::vec3(0.0f, 0.0f, dome ? 0.15f : 0.0f)) * turn);
    }
    DrawAndTime(target, frame);
    for (auto _ : state) {
        state.SetIterationTime(DrawAndTime(target, frame) / 1000.0);
    }
}

// Bare and full frames at 1080 x 1920 interleaved, so both see the same
// machine load; the counters hold the medians and their ratio. The bare
// frame has no multisampling: it stands for a plain clear and swap.
void BM_SceneOverBare(benchmark::State& state) {
    const Target& bareTarget = Shared().plain;
    const Target& sceneTarget = TargetFor(state);
    const glm::ivec2 size(1080, 1920);
    engine::RenderFrame bare;
    engine::RenderFrame scene;
    Start(bareTarget, bare, size);
    FillScene(sceneTarget, scene, size);
    std::vector<double> bareTimes;
    std::vector<double> sceneTimes;
    DrawAndTime(sceneTarget, scene);
    for (auto _ : state) {
        const double a = DrawAndTime(bareTarget, bare);
        FillScene(sceneTarget, scene, size);
        const double b = DrawAndTime(sceneTarget, scene);
        bareTimes.push_back(a);
        sceneTimes.push_back(b);
        state.SetIterationTime((a + b) / 1000.0);
    }
    state.counters["bare_ms"] = Median(bareTimes);
    state.counters["scene_ms"] = Median(sceneTimes);
    state.counters["ratio"] = Median(sceneTimes) / std::max(Median(bareTimes), 1e-9);
}

// The board capture at game over: the top three quarters read back, then
// encoded. range(0) is the zlib level (-1: zlib's default, 6).
void BM_CaptureAndEncode(benchmark::State& state) {
    const Target& target = Shared().multisampled;
    engine::RenderFrame frame;
    FillScene(target, frame, {1080, 1920});
    DrawAndTime(target, frame);
    std::vector<std::uint8_t> png;
    std::string error;
    std::vector<double> readTimes;
    std::vector<double> encodeTimes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const engine::Image board = target.renderer->ReadPixels(0, 480, 1080, 1440);
        const auto read = std::chrono::steady_clock::now();
        if (!engine::PngCodec::Encode(board, png, error, static_cast<int>(state.range(0)))) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        readTimes.push_back(std::chrono::duration<double, std::milli>(read - start).count());
        encodeTimes.push_back(std::chrono::duration<double, std::milli>(end - read).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["readback_ms"] = Median(readTimes);
    state.counters["encode_ms"] = Median(encodeTimes);
    state.counters["png_KB"] = static_cast<double>(png.size()) / 1024.0;
}

BENCHMARK(BM_BareFrame)
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 4})
    ->Args({540, 960, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrame)
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 4})
    ->Args({540, 960, 4})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereDetail)
    ->ArgsProduct({{8, 12, 16, 24}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveFrame)->Args({540, 960, 0})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneOverBare)->Args({0, 0, 0})->Args({0, 0, 4})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureAndEncode)
    ->Arg(1)
    ->Arg(engine::PngCodec::kDefaultZlibLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bool defaultTrim = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default-trim") == 0) {
            defaultTrim = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (!defaultTrim) {
        // glibc otherwise hands freed memory back to the system and faults it
        // in again on the next frame, which software GL's large per-frame
        // buffers make costly.
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    }
    benchmark::AddCustomContext("heap_trim_threshold", defaultTrim ? "glibc default" : "512 MiB");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
