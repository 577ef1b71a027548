/*
 * Runs a script line by line against a target and stops at the first failure. Run splits each line
 * into words and passes them to RunLine, which handles the timing and checking commands itself and
 * leaves the rest to the target. The commands frames, wait and until move the game through Step,
 * which refuses once a stop is requested. Expect does the comparing, and Until repeats it between
 * frames.
 */
#include "app/scenario/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

std::optional<double> AsNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be a finite number: "12x", "inf" and "nan" stay text.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Accepts whole numbers from 0 up with nothing after the digits; a value too large for long long
// fails through ec.
bool ParseCount(const std::string& text, long long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

}  // namespace

// Quotes join words and are dropped: expect title == "a # b" gives expect, title, == and a # b.
// Outside quotes # ends the line even inside a word, and an empty pair of quotes makes no word.
std::vector<std::string> ScenarioRunner::Split(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '#') {
            break;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (!current.empty()) words.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

std::optional<bool> ScenarioRunner::Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    if (op == "contains") return actual.find(expected) != std::string::npos;
    const auto a = AsNumber(actual);
    const auto e = AsNumber(expected);
    if (a && e) {
        // The tolerance grows with the expected value but is at least 0.0001. Expecting 1000
        // allows 0.1, so 1000.05 equals it; < and > take no tolerance, so 1000.05 > 1000 holds as
        // well.
        const double tolerance = 1e-4 * std::max(1.0, std::fabs(*e));
        if (op == "==") return std::fabs(*a - *e) <= tolerance;
        if (op == "!=") return std::fabs(*a - *e) > tolerance;
        if (op == "<") return *a < *e;
        if (op == "<=") return *a <= *e + tolerance;
        if (op == ">") return *a > *e;
        if (op == ">=") return *a >= *e - tolerance;
        return std::nullopt;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "<") return actual < expected;
    if (op == "<=") return actual <= expected;
    if (op == ">") return actual > expected;
    if (op == ">=") return actual >= expected;
    return std::nullopt;
}

int ScenarioRunner::Run(std::istream& script, const std::string& name) {
    std::string line;
    int number = 0;
    int passed = 0;
    while (std::getline(script, line)) {
        ++number;
        const auto words = Split(line);
        if (words.empty()) continue;
        std::string error;
        const bool ran = RunLine(words, error);
        // Commands cut short by a stop can still return true, so the stop is tested here and its
        // message replaces theirs.
        if (StopRequested()) error = "stopped: the run was asked to quit before the script ended";
        if (!ran || StopRequested()) {
            out_ << name << ":" << number << ": " << line << "\n  failed: " << error << "\n";
            out_ << passed << " passed, 1 failed\n";
            return 1;
        }
        ++passed;
    }
    // A script of blank lines and comments fails, or it would pass without having checked a thing.
    if (passed == 0) {
        out_ << name << ": has no commands, so it checks nothing\n0 passed, 1 failed\n";
        return 1;
    }
    out_ << passed << " passed, 0 failed\n";
    return 0;
}

bool ScenarioRunner::RunLine(const std::vector<std::string>& words, std::string& error) {
    const std::string& command = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (command == "frames") {
        long long n = 1;
        const long long most = std::llround(MAX_COMMAND_SECONDS / target_.FrameTime());
        if (args.size() > 1 || (args.size() == 1 && (!ParseCount(args[0], n) || n > most))) {
            error = "frames takes one whole number of frames from 0 to " + std::to_string(most) + " (" +
                    Seconds(MAX_COMMAND_SECONDS) + " s of game time)";
            return false;
        }
        for (long long i = 0; i < n && Step(); ++i) {}
        return true;
    }
    if (command == "wait") {
        const auto seconds = args.size() == 1 ? AsNumber(args[0]) : std::nullopt;
        if (!seconds || *seconds < 0 || *seconds > MAX_COMMAND_SECONDS) {
            error = "wait takes a number of seconds from 0 to " + Seconds(MAX_COMMAND_SECONDS);
            return false;
        }
        const double frame = target_.FrameTime();
        // Half a frame is added so that rounding in t cannot cost a frame too many: 0.1 s at 0.02
        // s a frame gives five frames, even if t has reached only 0.0999 after them.
        for (double t = 0.0; t + frame * 0.5 < *seconds && Step(); t += frame) {}
        return true;
    }
    if (command == "until") return Until(args, error);
    if (command == "expect") return Expect(args, error);
    if (command == "dump") {
        nlohmann::json all = nlohmann::json::object();
        for (const auto& [field, value] : target_.AllFields()) all[field] = value;
        out_ << all.dump() << "\n";
        return true;
    }
    return target_.Command(command, args, error);
}

// The value is the rest of the line, its words joined by single spaces.
bool ScenarioRunner::Expect(const std::vector<std::string>& args, std::string& error) {
    if (args.size() < 3) {
        error = "expect takes FIELD OP VALUE";
        return false;
    }
    const auto actual = target_.Field(args[0]);
    if (!actual) {
        error = "unknown field '" + args[0] + "'";
        return false;
    }
    std::string expected = args[2];
    for (std::size_t i = 3; i < args.size(); ++i) expected += " " + args[i];
    const auto holds = Compare(*actual, args[1], expected);
    if (!holds) {
        error = "unknown operator '" + args[1] + "' (use == != < <= > >= contains)";
        return false;
    }
    if (!*holds) error = args[0] + " is " + (actual->size() > 400 ? actual->substr(actual->size() - 400) : *actual);
    return *holds;
}

// A last word that is a number, after FIELD OP VALUE, is the time limit.
bool ScenarioRunner::Until(const std::vector<std::string>& args, std::string& error) {
    if (args.size() < 3) {
        error = "until takes FIELD OP VALUE [SECONDS]";
        return false;
    }
    double limit = 60.0;
    std::vector<std::string> condition = args;
    if (args.size() >= 4) {
        // The line until score == 5 10 waits up to 10 s for 5. A text value ending in a number has
        // to be quoted, as "level 5", to keep its last word.
        if (const auto seconds = AsNumber(args.back())) {
            if (*seconds < 0 || *seconds > MAX_COMMAND_SECONDS) {
                error = "until's time limit must be a number of seconds from 0 to " + Seconds(MAX_COMMAND_SECONDS);
                return false;
            }
            limit = *seconds;
            condition.pop_back();
        }
    }
    // The condition is tested before the first frame, so one that already holds costs no game time
    // and a limit of 0 tests once.
    for (double t = 0.0;; t += target_.FrameTime()) {
        if (Expect(condition, error)) return true;
        // Expect's messages for a bad field or operator start with this word, and such a condition
        // is given up at once. Changing the wording there would make Until wait out its limit.
        if (error.rfind("unknown", 0) == 0) return false;
        if (t >= limit) {
            std::ostringstream text;
            text << " after " << limit << " s";
            error += text.str();
            return false;
        }
        if (!Step()) return false;
    }
}

// Asks about the stop before advancing, so no frame is played after it; false ends the callers'
// loops.
bool ScenarioRunner::Step() {
    if (StopRequested()) return false;
    target_.AdvanceFrame();
    return true;
}
