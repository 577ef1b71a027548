/*
 * Keeps a file as its raw lines, each with a parsed entry beside it when it holds one, so Text can
 * return the lines Set has not touched just as they were read. Parse and Comment add lines at the
 * end, while Set replaces or inserts one. When a name occurs more than once, Get and Set both go
 * by its last line. Text ends each line with a newline, even if the last one had none.
 */
#include "app/desktop/SettingsFile.h"

#include <algorithm>

namespace {

// Carriage returns count as space, so files with Windows line ends give the same entries.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

SettingsFile SettingsFile::Parse(std::string_view text) {
    SettingsFile file;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further newline, find gives npos and min turns it into the text's size; start
        // then passes the size and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        Line line{std::string(raw), std::nullopt};
        // A "#" starts a comment anywhere in the line, so a value cannot contain one: "a = b # c"
        // has the value "b".
        const std::string_view content = Trim(raw.substr(0, raw.find('#')));
        const std::size_t equals = content.find('=');
        // The first "=" splits the line, so "a = b = c" has the value "b = c". An empty value is
        // allowed, but an empty name makes no entry.
        if (equals != std::string_view::npos && !Trim(content.substr(0, equals)).empty())
            line.entry = Entry{std::string(Trim(content.substr(0, equals))),
                               std::string(Trim(content.substr(equals + 1))), number};
        file.lines_.push_back(std::move(line));
    }
    return file;
}

std::vector<SettingsFile::Entry> SettingsFile::Entries() const {
    std::vector<Entry> entries;
    for (const Line& line : lines_)
        if (line.entry) entries.push_back(*line.entry);
    return entries;
}

// Blank lines and pure comments have no entry either, so what is left after removing the comment
// decides whether a line is reported.
std::vector<int> SettingsFile::UnreadableLines() const {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view content = Trim(std::string_view(lines_[i].text).substr(0, lines_[i].text.find('#')));
        if (!lines_[i].entry && !content.empty()) numbers.push_back(static_cast<int>(i) + 1);
    }
    return numbers;
}

std::optional<std::string> SettingsFile::Get(std::string_view name) const {
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line)
        if (line->entry && line->entry->name == name) return line->entry->value;
    return std::nullopt;
}

void SettingsFile::Set(std::string_view name, std::string_view value, std::string_view after) {
    const std::string text = std::string(name) + " = " + std::string(value);
    auto last = [this](std::string_view wanted) {
        return std::find_if(lines_.rbegin(), lines_.rend(),
                            [wanted](const Line& line) { return line.entry && line.entry->name == wanted; });
    };
    // Text and entry change together, so that Text and Get agree.
    if (auto line = last(name); line != lines_.rend()) {
        line->text = text;
        line->entry->value = value;
        return;
    }
    auto place = after.empty() ? lines_.rend() : last(after);
    // base() of a reverse iterator points one past its element, which is where a line below it
    // belongs. If `after` is found at index 1, the new line goes in at index 2 with number 3. An
    // empty or unknown `after` means the end of the file.
    const auto at = place == lines_.rend() ? lines_.end() : place.base();
    const int number = static_cast<int>(at - lines_.begin()) + 1;
    lines_.insert(at, {text, Entry{std::string(name), std::string(value), number}});
}

// The text has to be a single line: anything after a line break would be written without the "#"
// and could be read back as a setting.
void SettingsFile::Comment(std::string_view text) {
    lines_.push_back({text.empty() ? "#" : "# " + std::string(text), std::nullopt});
}

std::string SettingsFile::Text() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + "\n";
    return text;
}
