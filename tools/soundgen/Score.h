#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace soundgen {

// One event of a score: a note, a chord (several pitches struck together) or,
// with no pitches, a rest. Pitches are MIDI note numbers (60 is middle C).
struct ScoreNote {
    std::vector<int> pitches;
    double beats = 1.0;
    double velocity = 1.0;
};

// Parses a score written as whitespace-separated events PITCH:BEATS[@VELOCITY].
// PITCH is a note name with octave ("C4", "F#3", "Bb2", "C-1"), a MIDI number
// ("60"), several of those joined by '+' for a chord ("C4+E4+G4"), or 'r' for a
// rest. BEATS is a positive number; VELOCITY is in (0, 1] and defaults to 1.
// Example: "E4:0.5 G4:0.5 C5+E5:1@0.7 r:2".
// Throws std::invalid_argument naming the offending event.
std::vector<ScoreNote> ParseScore(std::string_view text);

// A note name with octave or a MIDI number, as in a score; nothing when it is
// not one or lies outside MIDI's 0..127.
std::optional<int> ParsePitch(std::string_view text);

// Equal temperament with A4 (MIDI 69) at 440 Hz.
double MidiToFrequency(double midi);

// Total length of a score in beats.
double ScoreBeats(const std::vector<ScoreNote>& score);

}  // namespace soundgen
