/*
 * Turns score text into a list of timed notes. ParseScore cuts the text at whitespace and hands
 * each piece to ParseEvent, which splits off velocity and length and passes each chord note to
 * ParsePitch. ParsePitch reports a bad name with an empty optional, while a malformed event throws
 * std::invalid_argument quoting the event, so a typo stops the parse instead of dropping a note.
 */
#include "tools/soundgen/Score.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up, so "0.5x" fails; from_chars also accepts "inf" and "nan",
    // which the last test turns away.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Semitones of each letter above C.
std::optional<int> LetterSemitone(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return std::nullopt;
    }
}

// Never returns, so callers may read their optionals right after the check.
[[noreturn]] void Fail(std::string_view event, std::string_view reason) {
    throw std::invalid_argument("bad score event \"" + std::string(event) + "\": " + std::string(reason));
}

ScoreNote ParseEvent(std::string_view event) {
    const auto colon = event.find(':');
    if (colon == std::string_view::npos) Fail(event, "expected PITCH:BEATS");
    const std::string_view pitchText = event.substr(0, colon);
    std::string_view rest = event.substr(colon + 1);

    ScoreNote note;
    const auto at = rest.find('@');
    if (at != std::string_view::npos) {
        const auto velocity = ParseNumber(rest.substr(at + 1));
        if (!velocity || *velocity <= 0.0 || *velocity > 1.0) Fail(event, "velocity must be a number in (0, 1]");
        note.velocity = *velocity;
        rest = rest.substr(0, at);
    }
    const auto beats = ParseNumber(rest);
    if (!beats || *beats <= 0.0) Fail(event, "length must be a positive number of beats");
    note.beats = *beats;

    // A rest keeps its beats but has no pitches.
    if (pitchText == "r") return note;
    std::string_view remaining = pitchText;
    // Each pass takes the text up to the next plus sign. A stray plus, as in "C4+", leaves an
    // empty piece, which ParsePitch refuses.
    while (true) {
        const auto plus = remaining.find('+');
        const std::string_view one = remaining.substr(0, plus);
        const auto pitch = ParsePitch(one);
        if (!pitch) Fail(event, "\"" + std::string(one) + "\" is not a note name or MIDI number in 0..127");
        note.pitches.push_back(*pitch);
        if (plus == std::string_view::npos) break;
        remaining = remaining.substr(plus + 1);
    }
    return note;
}

}  // namespace

std::optional<int> ParsePitch(std::string_view text) {
    std::optional<int> midi;
    // Text starting with a digit is a plain MIDI number, such as "60". The cast is needed because
    // isdigit is undefined for negative char values.
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) != 0)) {
        midi = ParseInteger(text);
    } else if (!text.empty()) {
        const auto letter = LetterSemitone(text[0]);
        if (!letter) return std::nullopt;
        std::size_t i = 1;
        int accidental = 0;
        if (i < text.size() && text[i] == '#') accidental = 1, ++i;
        else if (i < text.size() && text[i] == 'b') accidental = -1, ++i;
        const auto octave = ParseInteger(text.substr(i));
        if (!octave) return std::nullopt;
        // Octave 4 starts at 60, so Eb4 is 12 * 5 + 4 - 1 = 63. The range check follows the
        // accidental: C-1 is 0 and passes, Cb-1 is -1 and fails.
        midi = 12 * (*octave + 1) + *letter + accidental;
    }
    if (!midi || *midi < 0 || *midi > 127) return std::nullopt;
    return midi;
}

std::vector<ScoreNote> ParseScore(std::string_view text) {
    std::vector<ScoreNote> notes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
            continue;
        }
        // Runs of whitespace count as one separator, so scores may use wider gaps between bars.
        // Empty text gives an empty list.
        std::size_t end = i;
        while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])) == 0) ++end;
        notes.push_back(ParseEvent(text.substr(i, end - i)));
        i = end;
    }
    return notes;
}

// A4 is 69 and gives 440 Hz; 12 more doubles it. Fractional values work too.
double MidiToFrequency(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

// A chord counts once and rests count in full: "C4+E4:0.3 r:0.5" is 0.8 beats.
double ScoreBeats(const std::vector<ScoreNote>& score) {
    double beats = 0.0;
    for (const ScoreNote& note : score) beats += note.beats;
    return beats;
}

}  // namespace soundgen
