/*
 * Keeps totals and bests over finished games, and turns them into JSON and back. Add wraps one
 * game in a record of its own and hands it to Merge, so the rules for combining stand in one
 * place. Counts and play time add up, lengths and scores keep the larger value, the first day
 * keeps the earlier. FromJson keeps the fields it can read even when it reports a problem with
 * others.
 */
#include "game/record/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/daily/DailyChallenge.h"

using nlohmann::json;

namespace {
// FromJson takes only documents with this number, so raising it makes files written before
// unreadable unless FromJson learns to read them too.
constexpr int kVersion = 1;

// An empty day means no game yet. It must be handled before std::min, because an empty string
// sorts before every date and would win. Zero-padded YYYY-MM-DD text sorts in calendar order, so
// comparing strings is enough.
std::string EarlierDay(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return std::min(a, b);
}

// Drops the fraction, then splits the rest: 3725.9 becomes 3725, giving 3725 / 3600 = 1, 3725 / 60
// % 60 = 2 and 3725 % 60 = 5, so "1 h 02 min 05 s".
std::string Duration(double seconds) {
    const auto whole = static_cast<long long>(std::floor(seconds));
    char text[64];
    std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}
}  // namespace

void PlayerRecord::Add(const Game& game) {
    PlayerRecord one;
    one.gamesPlayed = 1;
    one.secondsPlayed = game.seconds;
    one.fruitEaten = game.fruit;
    one.longestSnake = game.length;
    one.firstPlayed = game.date;
    if (!game.board.empty()) one.bestScores[game.board] = game.score;
    if (!game.dailyDate.empty()) one.dailyBest[game.dailyDate] = game.length;
    Merge(one);
}

// Merging the same record twice counts its games twice, so a caller must hand each game over once.
void PlayerRecord::Merge(const PlayerRecord& other) {
    gamesPlayed += other.gamesPlayed;
    secondsPlayed += other.secondsPlayed;
    fruitEaten += other.fruitEaten;
    longestSnake = std::max(longestSnake, other.longestSnake);
    firstPlayed = EarlierDay(firstPlayed, other.firstPlayed);
    for (const auto& [board, score] : other.bestScores) {
        const auto found = bestScores.find(board);
        // The end check lets a first score of 0 create its entry, so the board shows as played.
        if (found == bestScores.end() || found->second < score) bestScores[board] = score;
    }
    for (const auto& [day, length] : other.dailyBest) {
        const auto found = dailyBest.find(day);
        if (found == dailyBest.end() || found->second < length) dailyBest[day] = length;
    }
}

int PlayerRecord::LongestDailyRun() const {
    int longest = 0, run = 0;
    std::int64_t previous = 0;
    // The keys are dates, so the map walks them in calendar order.
    for (const auto& [date, length] : dailyBest) {
        const std::optional<std::int64_t> day = DailyChallenge::ParseDate(date);
        if (!day) continue;
        // A run grows only when the day directly follows the previous one: 1, 2 and 4 March give
        // 1, 2, 1, so the longest is 2. Testing run > 0 keeps the first day from being compared
        // with the starting value of previous.
        run = (run > 0 && *day == previous + 1) ? run + 1 : 1;
        previous = *day;
        longest = std::max(longest, run);
    }
    return longest;
}

json PlayerRecord::ToJson() const {
    return {{"version", kVersion},       {"gamesPlayed", gamesPlayed},   {"secondsPlayed", secondsPlayed},
            {"fruitEaten", fruitEaten},  {"longestSnake", longestSnake}, {"firstPlayed", firstPlayed},
            {"bestScores", bestScores},  {"dailyBest", dailyBest}};
}

// `problem` must be empty on entry, since it serves both as the message and as the result: the
// first failure fills it and later ones leave it alone.
bool PlayerRecord::FromJson(const json& document, std::string& problem) {
    *this = PlayerRecord{};
    if (!document.is_object()) {
        problem = "it is not a JSON object";
        return false;
    }
    if (document.value("version", 0) != kVersion) {
        problem = "its 'version' is not " + std::to_string(kVersion);
        return false;
    }
    auto count = [&](const char* key, std::int64_t& into) {
        if (!document.contains(key)) return;
        const json& value = document[key];
        if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
            into = value.get<std::int64_t>();
        else if (problem.empty())
            problem = std::string("'") + key + "' is not a whole number of 0 or more";
    };
    count("gamesPlayed", gamesPlayed);
    count("fruitEaten", fruitEaten);
    count("longestSnake", longestSnake);
    if (document.contains("secondsPlayed")) {
        const json& value = document["secondsPlayed"];
        if (value.is_number() && value.get<double>() >= 0.0)
            secondsPlayed = value.get<double>();
        else if (problem.empty())
            problem = "'secondsPlayed' is not a number of 0 or more";
    }
    if (document.contains("firstPlayed")) {
        const json& value = document["firstPlayed"];
        if (value.is_string() && (value.get<std::string>().empty() || DailyChallenge::ParseDate(value.get<std::string>())))
            firstPlayed = value.get<std::string>();
        else if (problem.empty())
            problem = "'firstPlayed' is not a date";
    }
    // Judges each entry by itself, so one bad score costs only that score. With `dates` the key
    // must parse as a day as well.
    auto table = [&](const char* key, std::map<std::string, std::int64_t>& into, bool dates) {
        if (!document.contains(key)) return;
        const json& value = document[key];
        if (!value.is_object()) {
            if (problem.empty()) problem = std::string("'") + key + "' is not an object";
            return;
        }
        for (const auto& [name, entry] : value.items()) {
            if (entry.is_number_integer() && entry.get<std::int64_t>() >= 0 &&
                (!dates || DailyChallenge::ParseDate(name)))
                into[name] = entry.get<std::int64_t>();
            else if (problem.empty())
                problem = std::string("the entry '") + name + "' of '" + key + "' is not readable";
        }
    };
    table("bestScores", bestScores, false);
    table("dailyBest", dailyBest, true);
    return problem.empty();
}

std::string PlayerRecord::Describe() const {
    std::string text;
    text += "Games played: " + std::to_string(gamesPlayed) + "\n";
    text += "Time played: " + Duration(secondsPlayed) + "\n";
    text += "Fruit eaten: " + std::to_string(fruitEaten) + "\n";
    text += "Longest snake: " + std::to_string(longestSnake) + "\n";
    text += "First played: " + (firstPlayed.empty() ? std::string("never") : firstPlayed) + "\n";
    text += "Best scores:";
    if (bestScores.empty()) text += " none";
    text += "\n";
    for (const auto& [board, score] : bestScores) text += "  " + board + ": " + std::to_string(score) + "\n";
    text += "Daily challenges played: " + std::to_string(dailyBest.size()) + " (longest run of days in a row: " +
            std::to_string(LongestDailyRun()) + ")\n";
    return text;
}
