/*
 * Runs one case and prints the process's peak resident memory, or starts the same executable with
 * the probe flag and reads that figure back through a pipe. The "peak_kB" line joins the two
 * halves, so the print and the scan pattern must change together.
 */
#include "bench/app/PeakMemoryProbe.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "bench/app/DrawnGame.h"
#include "bench/app/PlainFrame.h"
#include "engine/platform/Window.h"
#include "platform/sdl/SdlWindow.h"

namespace peak_memory {
namespace {

constexpr int kFrames = 120;

long PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    // Each line's first word is tested as its key, and the rest of a line that does not match is
    // skipped; -1 means the key was not found.
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(256, '\n');
    }
    return -1;
}

}  // namespace

int RunProbe(const std::string& what) {
    if (what == "bare") {
        // A window and its context with nothing of ours drawing into it: a
        // plain program's clear and swap.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions options;
        options.width = kPhoneSize.x;
        options.height = kPhoneSize.y;
        std::string error;
        auto window = SdlWindow::Create("offscreen", options, error);
        if (!window) {
            std::cerr << "no window: " << error << "\n";
            return 1;
        }
        const PlainFrame plain(*window);
        for (int i = 0; i < kFrames; ++i) plain.Draw();
    } else if (what == "game") {
        DrawnGame game(300);
        for (int i = 0; i < kFrames; ++i) game.Frame();
    } else {
        std::cerr << "unknown case \"" << what << "\" (bare or game)\n";
        return 2;
    }
    // The case's objects are already destroyed here, but the figure is a high-water mark, so their
    // memory still counts.
    std::cout << "peak_kB " << PeakResidentKilobytes() << std::endl;
    return 0;
}

std::optional<double> MeasureMegabytes(const std::string& what) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return std::nullopt;
    // readlink writes no terminator, which is why one byte was held back above.
    self[length] = '\0';
    const std::string command = "'" + std::string(self) + "' " + kProbeFlag + " " + what;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    long kb = -1;
    // A case that failed printed only to the error stream, so the scan matches nothing.
    if (std::fscanf(pipe.get(), "peak_kB %ld", &kb) != 1 || kb < 0) return std::nullopt;
    return static_cast<double>(kb) / 1024.0;
}

}  // namespace peak_memory
