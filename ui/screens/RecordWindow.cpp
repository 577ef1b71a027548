/*
 * Builds the three text blocks of the record screen from a single local copy of the player's
 * record. Each showing finds the keeper, reloads its store and formats the totals, the best scores
 * and the daily figures, skipping a label that is not set. With no keeper or store the texts come
 * from a default-constructed record.
 */
#include "ui/screens/RecordWindow.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "game/record/PlayerRecordKeeper.h"
#include "ui/framework/UIFrame.h"

using UIFramework::ScreenId;

namespace {
// Seconds are cut down to whole minutes first, then split: 3725 seconds is 62 minutes, shown as "1
// h 02 min".
std::string PlayTime(double seconds) {
    const auto minutes = static_cast<long long>(std::floor(seconds / 60.0));
    char text[48];
    std::snprintf(text, sizeof text, "%lld h %02lld min", minutes / 60, minutes % 60);
    return text;
}
}  // namespace

void RecordWindow::OnPropertiesSet() {
    AWindowController::OnPropertiesSet();
    PlayerRecordKeeper* keeper = Owner().GetEngine().FindActiveBehaviour<PlayerRecordKeeper>();
    PlayerRecordStore* store = keeper ? keeper->Store() : nullptr;
    // Has to come before Record(), or the copy below would hold what was read earlier.
    if (store) store->Reload();
    const PlayerRecord record = store ? store->Record() : PlayerRecord{};
    if (engine::Text* text = totalsText.Get())
        text->SetText("Games played: " + std::to_string(record.gamesPlayed) + "\nTime played: " +
                      PlayTime(record.secondsPlayed) + "\nFruit eaten: " + std::to_string(record.fruitEaten) +
                      "\nLongest snake: " + std::to_string(record.longestSnake) + "\nFirst played: " +
                      (record.firstPlayed.empty() ? std::string("not yet") : record.firstPlayed));
    if (engine::Text* text = bestsText.Get()) {
        std::string bests;
        for (const char* area : {"Village", "Egypt"}) {
            for (const char* difficulty : {"Easy", "Medium", "Hard", "VeryHard"}) {
                // The key joins area and difficulty with a dot, as in "Village.Easy", and must
                // match the store's spelling exactly; the label shows a space instead. A board
                // with no entry gets "-", which keeps it apart from a score of 0.
                const std::string board = std::string(area) + "." + difficulty;
                const auto found = record.bestScores.find(board);
                bests += (bests.empty() ? "" : "\n") + std::string(area) + " " + difficulty + ": " +
                         (found == record.bestScores.end() ? std::string("-") : std::to_string(found->second));
            }
        }
        text->SetText(bests);
    }
    if (engine::Text* text = dailyText.Get())
        text->SetText("Daily challenges: " + std::to_string(record.dailyBest.size()) +
                      "\nLongest run of days: " + std::to_string(record.LongestDailyRun()));
}

void RecordWindow::OnBack() {
    if (UIFramework::UIFrame* frame = Frame()) {
        frame->CloseWindow(ScreenId::RecordWindow);
        frame->OpenWindow(ScreenId::TitleWindow);
    }
}

engine::SceneObject* RecordWindow::FieldObject(std::string_view name) const {
    if (name == "totalsText" && totalsText) return &totalsText->Owner();
    if (name == "bestsText" && bestsText) return &bestsText->Owner();
    if (name == "dailyText" && dailyText) return &dailyText->Owner();
    return nullptr;
}
