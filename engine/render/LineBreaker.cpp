#include "engine/render/LineBreaker.h"

#include <vector>

namespace engine {

namespace {

constexpr std::string_view kAddressMarks = "/?&=.-_#";

bool IsMark(char c) { return kAddressMarks.find(c) != std::string_view::npos; }

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The pieces a word may break into: after each run of address marks that
// something follows.
std::vector<std::string_view> AddressParts(std::string_view word) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        if (IsMark(word[i]) && !IsMark(word[i + 1])) {
            parts.push_back(word.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    parts.push_back(word.substr(start));
    return parts;
}

// Lines of one paragraph, built greedily: each piece joins the line when
// the line then still fits.
class Paragraph {
public:
    Paragraph(int width, const LineBreaker::Measure& measure) : width_(width), measure_(measure) {}

    void AddWord(std::string_view word) {
        if (Fits(line_.empty() ? std::string(word) : line_ + ' ' + std::string(word))) {
            if (!line_.empty()) line_ += ' ';
            line_ += word;
            return;
        }
        if (Fits(std::string(word))) {
            EndLine();
            line_ = word;
            return;
        }
        // Too wide for any line: its first part may still end this one.
        const std::vector<std::string_view> parts = AddressParts(word);
        if (!line_.empty() && Fits(line_ + ' ' + std::string(parts.front())))
            line_ += ' ';
        else
            EndLine();
        for (std::string_view part : parts) AddPart(part);
    }

    std::string Finish() {
        if (!line_.empty() || lines_.empty()) EndLine();
        std::string text;
        for (std::size_t i = 0; i < lines_.size(); ++i) text += (i ? "\n" : "") + lines_[i];
        return text;
    }

private:
    bool Fits(const std::string& line) const { return measure_(line) <= width_; }

    void EndLine() {
        if (!line_.empty()) lines_.push_back(std::move(line_));
        line_.clear();
    }

    // A piece of a word too wide for a line: it continues the line without a space.
    void AddPart(std::string_view part) {
        if (Fits(line_ + std::string(part))) {
            line_ += part;
            return;
        }
        EndLine();
        if (Fits(std::string(part))) {
            line_ = part;
            return;
        }
        for (std::size_t i = 0; i < part.size();) {
            std::size_t next = i + 1;
            while (next < part.size() && !StartsCharacter(part[next])) ++next;
            const std::string_view character = part.substr(i, next - i);
            // A line holds at least one character, however narrow the width.
            if (!line_.empty() && !Fits(line_ + std::string(character))) EndLine();
            line_ += character;
            i = next;
        }
    }

    int width_;
    const LineBreaker::Measure& measure_;
    std::vector<std::string> lines_;
    std::string line_;
};

}  // namespace

std::string LineBreaker::Break(std::string_view text, int width, const Measure& measure) {
    std::string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        Paragraph lines(width, measure);
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t space = paragraph.find(' ', at);
            const std::size_t wordEnd = space == std::string_view::npos ? paragraph.size() : space;
            if (wordEnd > at) lines.AddWord(paragraph.substr(at, wordEnd - at));
            at = wordEnd + 1;
        }
        result += lines.Finish();
        if (end == std::string_view::npos) return result;
        result += '\n';
        start = end + 1;
    }
}

}  // namespace engine
