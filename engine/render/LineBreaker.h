#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Breaks text into lines no wider than a width, for a font that measures
// one line at a time. Lines break at spaces; a word wider than the width
// (a link, say) breaks after the marks that part a web address ("/", "?",
// "&", "=", ".", "-", "_", "#"), a run of them kept whole ("https://"); only
// a part still too wide breaks between characters. Existing line breaks
// stay, and the spaces where a line broke are dropped.
class LineBreaker {
public:
    // The width of one line of text, in the unit of `width`.
    using Measure = std::function<int(std::string_view)>;

    // The text with a '\n' at every break.
    static std::string Break(std::string_view text, int width, const Measure& measure);
};

}  // namespace engine
