#pragma once
// The least a frame can cost: a plain program's clear of the window's
// framebuffer (colour and depth, as every drawn frame clears them) and swap,
// with none of our renderer in the way. The window
// benchmarks measure every frame against it.
#include "engine/platform/Window.h"

class PlainFrame {
public:
    explicit PlainFrame(engine::Window& window) : window_(window) {}
    // Clears the colour and depth of the whole window and swaps.
    void Draw() const;

private:
    engine::Window& window_;
};

// Waits until the drawing asked so far is done, so a frame is timed to the
// end of its pixels and not only its asking (software GL works behind the
// caller's back).
void FinishDrawing();
