#include "engine/render/LineBreaker.h"

#include <gtest/gtest.h>

namespace {

// One unit a character, as a fixed-width font measures.
int Characters(std::string_view line) {
    int count = 0;
    for (char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

TEST(LineBreaker, BreaksAtSpacesThenAtTheMarksOfAnAddressThenBetweenCharacters) {
    const struct {
        const char* text;
        int width;
        const char* lines;
    } cases[] = {
        {"Your score in Zorbly is 70", 12, "Your score\nin Zorbly is\n70"},
        {"fits whole", 20, "fits whole"},
        {"kept\nbreaks  stay", 20, "kept\nbreaks stay"},
        // A link breaks after its parts, "https://" kept whole.
        {"Play https://play.example.com/store/apps?id=zorbly now", 16,
         "Play https://\nplay.example.\ncom/store/apps?\nid=zorbly now"},
        {"see https://example.com/a", 40, "see https://example.com/a"},
        // A part still too wide breaks between characters, never inside one.
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"\xC3\xA9t\xC3\xA9s", 2, "\xC3\xA9t\n\xC3\xA9s"},
        {"a b", 0, "a\nb"},
        {"", 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::LineBreaker::Break(c.text, c.width, Characters), c.lines) << c.text << " in " << c.width;
}
