// The game-over capture at the phone's 1080 x 1920: what it costs the main
// thread (read-back from an in-memory screen, the file name, the directory
// check and the hand-off to the writer, inside one engine frame; the RGB
// image and the texture's are made on threads of their own), against a
// frame without it; and what the writer's worker spends per capture,
// encoding at zlib's fast level against its default level.
// Medians of five repetitions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "services/CapturedTexture.h"
#include "services/ScreenShotter.h"
#include "services/ScreenSource.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;

// A picture shaped like a drawn board, so the encoder meets realistic
// content: shaded, grainy ground, lit boxes for the obstacles, a snake of
// shaded discs with soft shadows, and flat buttons in the bottom quarter.
// Its grain makes it somewhat harder to compress than a board the renderer
// draws, so the encoding figures err on the slow side.
engine::Image BoardPicture(int width, int height) {
    engine::Image image(width, height, engine::PixelFormat::Rgb8);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < width; ++x) {
            // Light falling off from the centre, and a fine grain like a
            // textured ground's.
            const float dx = static_cast<float>(x - width / 2) / static_cast<float>(width);
            const float dy = static_cast<float>(y - height / 3) / static_cast<float>(height);
            const float shade = 1.0f - 0.6f * (dx * dx + dy * dy);
            const std::uint32_t hash =
                static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
            const auto grain = static_cast<float>(hash % 3u);
            row[3 * x + 0] = static_cast<std::uint8_t>(90.0f * shade + grain);
            row[3 * x + 1] = static_cast<std::uint8_t>(170.0f * shade + grain);
            row[3 * x + 2] = static_cast<std::uint8_t>(70.0f * shade + grain);
        }
    }
    const int board = height * 3 / 4;
    for (int i = 0; i < 30; ++i) {
        const int x0 = (i * 137) % (width - 90);
        const int y0 = (i * 251) % (board - 90);
        for (int y = y0; y < y0 + 80; ++y)
            for (int x = x0; x < x0 + 80; ++x) {
                const auto lit = static_cast<std::uint8_t>(120 + (x - x0) + (y - y0) / 2);
                image.Set(x, y, {lit, static_cast<std::uint8_t>(lit / 2 + 40), 60, 255});
            }
    }
    for (int i = 0; i < 40; ++i) {
        const float cx = 200.0f + 16.0f * static_cast<float>(i);
        const float cy = 300.0f + 150.0f * std::sin(static_cast<float>(i) * 0.3f);
        for (int y = static_cast<int>(cy) - 34; y <= static_cast<int>(cy) + 34; ++y)
            for (int x = static_cast<int>(cx) - 34; x <= static_cast<int>(cx) + 34; ++x) {
                const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) / 30.0f;
                if (d <= 1.0f) {
                    const auto lit = static_cast<std::uint8_t>(220.0f - 120.0f * d);
                    image.Set(x, y, {static_cast<std::uint8_t>(lit / 3), lit, static_cast<std::uint8_t>(lit / 4), 255});
                } else if (d <= 1.13f) {
                    image.Set(x, y, {40, 80, 30, 255});
                }
            }
    }
    for (int y = board; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool button = (x / 270) % 2 == 0 && (y - board) % 240 > 40;
            image.Set(x, y, button ? glm::u8vec4{240, 240, 230, 255} : glm::u8vec4{40, 40, 50, 255});
        }
    return image;
}

// The rows of `picture` from `top` on, `height` of them, in their order or
// the reverse.
engine::Image RowsOf(const engine::Image& picture, int top, int height, bool reversed) {
    engine::Image out(picture.Width(), height, picture.Format());
    for (int y = 0; y < height; ++y)
        std::memcpy(out.Row(y), picture.Row(top + (reversed ? height - 1 - y : y)), out.RowBytes());
    return out;
}

// The board's part of the picture, as a capture holds it.
engine::Image BoardCapture() { return RowsOf(BoardPicture(kWidth, kHeight), 0, kHeight * 3 / 4, false); }

// The screen in memory; reading copies rows the way a read-back does, RGBA
// and bottom row first.
class PictureScreen final : public ScreenSource {
public:
    PictureScreen() : picture_(kWidth, kHeight, engine::PixelFormat::Rgba8) {
        const engine::Image rgb = BoardPicture(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) picture_.Set(x, y, rgb.At(x, y));
    }
    glm::ivec2 Size() const override { return {kWidth, kHeight}; }
    engine::Image ReadPixels(int x, int bottom, int width, int height) override {
        if (x != 0 || width != kWidth) return {};
        return RowsOf(picture_, kHeight - (bottom + height), height, true);
    }
    engine::TextureId RegisterTexture(const engine::Image&) override { return 1; }
    void ReleaseTexture(engine::TextureId) override {}

private:
    engine::Image picture_;
};

struct ScratchDirectory {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "zorbly-capture-bench";
    ScratchDirectory() { std::filesystem::create_directories(path); }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// A game-over frame: the capture asked for, the frame run, the capture
// handed on. The writer's work is waited for outside the timing.
void BM_Capture_MainThread(benchmark::State& state) {
    const bool capture = state.range(0) != 0;
    ScratchDirectory data;
    ScreenShotter::InstallScreen(std::make_shared<PictureScreen>());
    ScreenShotter::InstallDataDirectory(data.path);
    {
        engine::Engine engine;
        auto& shotter = engine.CreateObject("ScreenShotter").AddComponent<ScreenShotter>();
        // One file name throughout: every capture replaces the last file.
        shotter.SetClock([] {
            std::tm noon{};
            noon.tm_year = 121;
            noon.tm_mday = 1;
            noon.tm_hour = 12;
            return noon;
        });
        int handed = 0;
        shotter.SetAfterCapture([&](const std::string& dest, std::shared_ptr<CapturedTexture>) {
            handed += dest.empty() ? 0 : 1;
        });
        for (auto _ : state) {
            if (capture) shotter.CaptureGameArea();
            engine.Advance(kFrame);
            state.PauseTiming();
            shotter.WaitForWrites();
            state.ResumeTiming();
        }
        if (capture && handed != static_cast<int>(state.iterations())) state.SkipWithError("a capture was not written");
    }
    ScreenShotter::InstallScreen(nullptr);
    ScreenShotter::InstallDataDirectory({});
}
BENCHMARK(BM_Capture_MainThread)
    ->ArgName("capture")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The worker's encoding of one 1080 x 1440 capture at a zlib level: 1 (the
// writer's) or -1 (zlib's default, level 6).
void BM_Capture_Encode(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const engine::Image capture = BoardCapture();
    std::vector<std::uint8_t> bytes;
    std::string error;
    for (auto _ : state) {
        if (!engine::PngCodec::Encode(capture, bytes, error, level)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["KB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_Capture_Encode)
    ->ArgName("level")
    ->Arg(engine::PngCodec::kFastLevel)
    ->Arg(engine::PngCodec::kDefaultZlibLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The worker's whole job for one capture: encoding at the fast level, the
// temporary file and the rename.
void BM_Capture_WriteFile(benchmark::State& state) {
    ScratchDirectory data;
    const engine::Image capture = BoardCapture();
    const std::string path = (data.path / "capture.png").string();
    std::string error;
    for (auto _ : state) {
        if (!engine::PngCodec::WriteFile(path, capture, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_Capture_WriteFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
