/*
 * Shows a window with one tab per board and a table of entries for the chosen tab. Each way of
 * opening it ends in the Open that takes ready-made views: local lengths pass through LocalBoards
 * first, while OpenLoading starts with blank views that a later Show replaces. SetBoards copies
 * the views into boards_, and ShowTab turns them into text, so a change to boards_ or loading_ is
 * seen only after ShowTab has run. Views, boards_ and tabs_ follow the order of GPGSIds::All();
 * tab numbers start at 1, indices at 0.
 */
#include "services/local/LeaderboardOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "services/GPGSIds.h"
#include "services/local/OverlayWidgets.h"

namespace {

// In landscape the tabs' column and the board's, from the panel's middle.
constexpr float kLandscapeTabsX = -430.0f;
// The two columns just clear each other: the rightmost tab ends at -430 + 345 + 110 = 25, and the
// rows, 820 wide, start at 440 - 410 = 30.
constexpr float kLandscapeBoardX = 440.0f;

// The board of the game's current selection, so the player sees first the
// board they just played.
int SelectedTab() {
    const GameManager* manager = GameManager::Instance();
    // The first tab is the fallback, here and when no board matches the selection, so the result
    // is a number ShowTab accepts.
    if (!manager) return 1;
    const auto& all = GPGSIds::All();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].area == manager->selectedArea && all[i].difficulty == manager->selectedDifficulty)
            return static_cast<int>(i) + 1;
    return 1;
}

}  // namespace

LeaderboardOverlay& LeaderboardOverlay::Open(engine::Engine& engine, const LocalLeaderboardStore& store,
                                             const std::string& player) {
    return Open(engine, LocalBoards(store, player), "Leaderboards");
}

std::array<LeaderboardOverlay::BoardView, 8> LeaderboardOverlay::LocalBoards(const LocalLeaderboardStore& store,
                                                                            const std::string& player) {
    std::array<BoardView, 8> boards;
    const auto& all = GPGSIds::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Slot i belongs to entry i of GPGSIds::All(); SetBoards pairs them by index again, and
        // nothing in a view names its board.
        BoardView& board = boards[i];
        // Asks for no more entries than the window has rows.
        board.top = store.Top(*all[i].id, kShownEntries);
        if (player.empty()) {
            board.own = "Sign in to post your lengths";
        } else if (const auto best = store.Best(*all[i].id, player)) {
            board.own = player + ", your longest: " + std::to_string(*best);
        } else {
            board.own = player + ", no length here yet";
        }
    }
    return boards;
}

void LeaderboardOverlay::SetBoards(const std::array<BoardView, 8>& boards) {
    const auto& all = GPGSIds::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Changes the stored data only; the labels keep their old text until ShowTab runs.
        Board& board = boards_[i];
        board.title = ToString(all[i].area) + " - " + DifficultyLabel(all[i].difficulty);
        board.top = boards[i].top;
        board.own = boards[i].own;
    }
}

LeaderboardOverlay& LeaderboardOverlay::OpenLoading(engine::Engine& engine, const std::string& heading,
                                                    const std::string& notice) {
    // The empty braces stand for eight blank views, so the tabs and titles are complete before
    // there are any entries.
    LeaderboardOverlay& overlay = Open(engine, {}, heading, notice);
    overlay.loading_ = true;
    // Open has already drawn the tab without the loading flag, so it is drawn again to put
    // kLoading in the first row and blank the player's own line.
    overlay.ShowTab(overlay.tab_);
    return overlay;
}

void LeaderboardOverlay::Show(const std::array<BoardView, 8>& boards, const std::string& heading,
                              const std::string& notice) {
    SetBoards(boards);
    // Has to be cleared before ShowTab, which would otherwise go on hiding the player's own line
    // and show kLoading on an empty board.
    loading_ = false;
    if (heading_) heading_->SetText(heading);
    notice_ = notice;
    if (noticeLine_) noticeLine_->SetText(notice);
    // Redraws the tab that is open now, so a player who changed tabs while loading stays there.
    ShowTab(tab_);
}

LeaderboardOverlay& LeaderboardOverlay::Open(engine::Engine& engine, const std::array<BoardView, 8>& boards,
                                             const std::string& heading, const std::string& notice) {
    engine::SceneObject& root = MakeRoot(engine, "Leaderboards", 0.6f);
    auto& overlay = root.AddComponent<LeaderboardOverlay>();
    overlay.SetBoards(boards);
    const auto& all = GPGSIds::All();

    // In portrait the tabs stand over the board; in landscape on its left.
    engine::SceneObject& panel = OverlayWidgets::Panel(root, "Panel", {1000.0f, 1640.0f}, {0.0f, 0.0f}).Owner();
    OverlayWidgets::PlaceLandscape(panel, {0.0f, 0.0f}, glm::vec2(1800.0f, 1000.0f));
    // Sized so that the longest heading ("On this computer (offline)") keeps to one line above the areas.
    overlay.heading_ = OverlayWidgets::PlaceLandscape(OverlayWidgets::Label(panel, "Heading", heading, {900.0f, 90.0f},
                                                                            {0.0f, 720.0f}, 56.0f),
                                                      {kLandscapeTabsX, 410.0f})
                           .RefAs<engine::Text>();
    engine::Ref<LeaderboardOverlay> self = overlay.RefAs<LeaderboardOverlay>();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Four tabs to a row. For i = 5 the row is 1 and the column 1, so across is 230 - 345 =
        // -115, down is 170, and the tab stands at y = 390 in portrait. The area's label comes
        // from the first board of the row, so GPGSIds::All() has to keep the four boards of an
        // area together.
        const int row = static_cast<int>(i / 4), column = static_cast<int>(i % 4);
        const float across = 230.0f * static_cast<float>(column) - 345.0f;
        const float down = 170.0f * static_cast<float>(row);
        if (column == 0)
            OverlayWidgets::PlaceLandscape(OverlayWidgets::Label(panel, "Area", ToString(all[i].area), {900.0f, 50.0f},
                                                                 {0.0f, 630.0f - down}, 40.0f, OverlayWidgets::kSoftText),
                                           {kLandscapeTabsX, 300.0f - down});
        const int tab = static_cast<int>(i) + 1;
        auto& button = OverlayWidgets::Button(panel, "Leaderboards.Tab", std::to_string(tab),
                                              DifficultyLabel(all[i].difficulty), {220.0f, 96.0f}, {across, 560.0f - down},
                                              [self, tab] { if (self) self->ShowTab(tab); });
        OverlayWidgets::PlaceLandscape(button, {kLandscapeTabsX + across, 230.0f - down});
        overlay.tabs_[i] = button.RefAs<engine::Button>();
    }
    // Left blank here, like the rows and the player's own line; ShowTab fills them in.
    overlay.title_ = OverlayWidgets::PlaceLandscape(OverlayWidgets::Label(panel, "Board", "", {900.0f, 80.0f},
                                                                          {0.0f, 275.0f}, 56.0f),
                                                    {kLandscapeBoardX, 410.0f})
                         .RefAs<engine::Text>();
    // The boards hold the snake's length at the end of a game, not the score.
    const glm::vec2 row{820.0f, 70.0f};
    const struct {
        const char* name;
        const char* caption;
        engine::TextAlign align;
    } columns[] = {{"PlayerColumn", "Player", engine::TextAlign::Left}, {"LengthColumn", "Length", engine::TextAlign::Right}};
    for (const auto& column : columns)
        OverlayWidgets::PlaceLandscape(OverlayWidgets::Label(panel, column.name, column.caption, {row.x, 50.0f},
                                                             {0.0f, 200.0f}, 34.0f, OverlayWidgets::kSoftText),
                                       {kLandscapeBoardX, 340.0f})
            .SetAlignment(column.align);
    for (std::size_t i = 0; i < kShownEntries; ++i) {
        // Rows step down by 80 in portrait and by 70 in landscape, where the panel is only 1000
        // high; as a row is 70 high, the landscape rows touch without overlapping. The third row
        // (i = 2) stands at y = -30 in portrait and 135 in landscape.
        const glm::vec2 at{0.0f, 130.0f - 80.0f * static_cast<float>(i)};
        const glm::vec2 landscapeAt{kLandscapeBoardX, 275.0f - 70.0f * static_cast<float>(i)};
        auto& entry = OverlayWidgets::PlaceLandscape(OverlayWidgets::Label(panel, "Entry", "", row, at, 46.0f), landscapeAt);
        entry.SetAlignment(engine::TextAlign::Left);
        overlay.rows_[i] = entry.RefAs<engine::Text>();
        // Uses the same box as the name but is aligned right, so that name and length share one
        // line.
        auto& value =
            OverlayWidgets::PlaceLandscape(OverlayWidgets::Label(panel, "EntryLength", "", row, at, 46.0f), landscapeAt);
        value.SetAlignment(engine::TextAlign::Right);
        overlay.values_[i] = value.RefAs<engine::Text>();
    }
    overlay.own_ = OverlayWidgets::PlaceLandscape(OverlayWidgets::Label(panel, "Own", "", {900.0f, 70.0f},
                                                                        {0.0f, -510.0f}, 46.0f, OverlayWidgets::kSoftText),
                                                  {kLandscapeBoardX, -320.0f}, glm::vec2(820.0f, 70.0f))
                       .RefAs<engine::Text>();
    // Narrowed from 940 to 820 in landscape, the width of the rows above it, to stay inside the
    // board's column.
    engine::Text& noticeLine = OverlayWidgets::PlaceLandscape(
        OverlayWidgets::Label(panel, "Notice", notice, {940.0f, 90.0f}, {0.0f, -595.0f}, 30.0f, OverlayWidgets::kSoftText),
        {kLandscapeBoardX, -405.0f}, glm::vec2(820.0f, 90.0f));
    noticeLine.SetWraps(true);
    overlay.noticeLine_ = noticeLine.RefAs<engine::Text>();
    overlay.notice_ = notice;
    overlay.SetDefaultButton(OverlayWidgets::PlaceLandscape(
        OverlayWidgets::Button(panel, "Leaderboards.Close", "", "Close", {400.0f, 120.0f}, {0.0f, -700.0f},
                               [self] { if (self) self->Close(); }),
        {kLandscapeTabsX, -330.0f}));
    // Comes last because ShowTab writes through the references stored above and skips those not
    // yet set, which would leave their labels blank.
    overlay.ShowTab(SelectedTab());
    return overlay;
}

void LeaderboardOverlay::ShowTab(int tab) {
    // A number outside the tabs is ignored and the current tab stays; this also keeps the index
    // tab - 1 in range.
    if (tab < 1 || tab > static_cast<int>(boards_.size())) return;
    tab_ = tab;
    const Board& board = boards_[static_cast<std::size_t>(tab - 1)];
    if (title_) title_->SetText(board.title);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Rows past the last entry get empty text, which wipes what the previous tab left there.
        std::string text, value;
        if (i < board.top.size()) {
            text = std::to_string(i + 1) + ".  " + board.top[i].player;
            value = std::to_string(board.top[i].score);
        } else if (i == 0) {
            // Reached only when the board has no entries, so the first row carries the message and
            // the others stay blank.
            text = loading_ ? kLoading : "No lengths posted yet";
        }
        if (rows_[i]) rows_[i]->SetText(text);
        if (values_[i]) values_[i]->SetText(value);
    }
    if (own_) own_->SetText(loading_ ? std::string() : board.own);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (!tabs_[i]) continue;
        // Each tab is coloured again, not just the chosen one, so the previous choice loses its
        // accent without being remembered.
        if (auto* image = tabs_[i]->Owner().GetComponent<engine::CanvasImage>())
            image->SetColor(static_cast<int>(i) + 1 == tab ? OverlayWidgets::kAccent : OverlayWidgets::kQuiet);
    }
}
