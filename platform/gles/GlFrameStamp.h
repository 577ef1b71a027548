#pragma once
#include <array>
#include <cstdint>

#include <glm/vec4.hpp>

// Tells which of the frames drawn lately the window's back buffer still
// holds. Swapping may keep the back buffer, exchange it with another or
// leave it undefined, and the drivers here say nothing of which, so every
// frame marks the bottom-left pixel: the bar colour with the frame's number
// in the two low bits of each channel (a pixel at most 3 levels off). Before
// the next frame that pixel is read back and looked up among the marks made.
class GlFrameStamp {
public:
    // Whether the window's colour buffer has the 8 bits a channel the mark
    // needs; without them every frame is drawn whole.
    static bool Usable();

    // Marks the back buffer as holding a new frame, numbered by the count of
    // frames marked so far.
    void Mark(glm::vec4 barColour);
    // Marks the back buffer again as holding the last marked frame (after
    // that frame was drawn again into it whole).
    void Remark();
    // How many frames ago the frame the back buffer holds was marked: 1 for
    // the last one; 0 when it holds none of the recent ones (or nothing known).
    int Age() const;

private:
    struct Entry {
        std::uint64_t number = 0;
        std::array<std::uint8_t, 3> pixel{};
    };
    static constexpr std::size_t kKept = 4;
    void Write(const Entry& entry) const;

    std::array<Entry, kKept> recent_{};
    std::uint64_t marked_ = 0;
};
