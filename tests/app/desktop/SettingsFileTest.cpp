/*
 * Checks that a settings text can be read by name and edited without disturbing its other lines.
 * Parse keeps the text, Get and Entries read it, and Set changes it.
 */
#include <gtest/gtest.h>

#include "app/desktop/SettingsFile.h"

TEST(SettingsFile, SettingAValueRewritesOnlyItsLineAndKeepsEverythingElse) {
    const std::string text =
        "# my window\n"
        "window.width = 800   # wide\n"
        "\n"
        "this line is odd\n"
        "window.width=900\n"
        "mystery = 7\n";
    SettingsFile file = SettingsFile::Parse(text);
    EXPECT_EQ(file.Get("window.width"), "900");  // the last line counts
    EXPECT_EQ(file.Get("mystery"), "7");
    EXPECT_FALSE(file.Get("window.height"));
    EXPECT_EQ(file.UnreadableLines(), std::vector<int>{4});
    // Entries lists repeated names separately: two window.width lines and mystery.
    ASSERT_EQ(file.Entries().size(), 3u);
    EXPECT_EQ(file.Entries()[0].line, 2);
    EXPECT_EQ(file.Entries()[0].value, "800");

    // Set changes the line that Get reads, the last one, and leaves the 800 alone.
    file.Set("window.width", "1024");
    file.Set("window.height", "768");
    file.Set("window.x", "5", "window.width");
    // The third argument names the line to insert after; an unknown name puts the new line at the
    // end.
    file.Set("window.y", "6", "window.nothing");
    EXPECT_EQ(file.Text(),
              "# my window\n"
              "window.width = 800   # wide\n"
              "\n"
              "this line is odd\n"
              "window.width = 1024\n"
              "window.x = 5\n"
              "mystery = 7\n"
              "window.height = 768\n"
              "window.y = 6\n");
    EXPECT_EQ(SettingsFile::Parse(file.Text()).Get("window.width"), "1024");
}

TEST(SettingsFile, WindowsLineEndsAndALastLineWithoutNewlineRead) {
    // The carriage return must not become part of a value, or "1" would read as "1\r".
    const SettingsFile file = SettingsFile::Parse("a = 1\r\nb = two words\r\nc = 3");
    EXPECT_EQ(file.Get("a"), "1");
    EXPECT_EQ(file.Get("b"), "two words");
    EXPECT_EQ(file.Get("c"), "3");
    EXPECT_TRUE(file.UnreadableLines().empty());
}
