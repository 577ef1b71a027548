#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of a settings file: "name = value" lines, blank lines, and
// comments from "#" to the end of a line. Every line read is kept, so that
// setting a value rewrites that one line and leaves comments, unknown names
// and unreadable lines as the player wrote them.
class SettingsFile {
public:
    struct Entry {
        std::string name;
        std::string value;
        int line;  // from 1
    };

    static SettingsFile Parse(std::string_view text);

    // Every "name = value" line, in order (a later line of the same name
    // counts over an earlier one).
    std::vector<Entry> Entries() const;
    // Lines that are neither blank, a comment nor "name = value", by number.
    std::vector<int> UnreadableLines() const;
    // The value of the name's last line.
    std::optional<std::string> Get(std::string_view name) const;
    // Rewrites the value on the name's last line, or adds a line: after the
    // last line of `after` when there is one, else at the end.
    void Set(std::string_view name, std::string_view value, std::string_view after = {});
    // Adds a comment line at the end.
    void Comment(std::string_view text);
    std::string Text() const;

private:
    struct Line {
        std::string text;
        std::optional<Entry> entry;
    };
    std::vector<Line> lines_;
};
