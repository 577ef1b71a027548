#include "services/local/LeaderboardOverlay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "services/GPGSIds.h"
#include "services/local/OverlayWidgets.h"

namespace {

// The board of the game's current selection, so the player sees first the
// board they just played.
int SelectedTab() {
    const GameManager* manager = GameManager::Instance();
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
        BoardView& board = boards[i];
        board.top = store.Top(*all[i].id, kShownEntries);
        if (player.empty()) {
            board.own = "Sign in to post your scores";
        } else if (const auto best = store.Best(*all[i].id, player)) {
            board.own = player + ", your best: " + std::to_string(*best);
        } else {
            board.own = player + ", no score here yet";
        }
    }
    return boards;
}

void LeaderboardOverlay::SetBoards(const std::array<BoardView, 8>& boards) {
    const auto& all = GPGSIds::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Board& board = boards_[i];
        board.title = ToString(all[i].area) + " - " + DifficultyLabel(all[i].difficulty);
        board.top = boards[i].top;
        board.own = boards[i].own;
    }
}

LeaderboardOverlay& LeaderboardOverlay::OpenLoading(engine::Engine& engine, const std::string& heading,
                                                    const std::string& notice) {
    LeaderboardOverlay& overlay = Open(engine, {}, heading, notice);
    overlay.loading_ = true;
    overlay.ShowTab(overlay.tab_);
    return overlay;
}

void LeaderboardOverlay::Show(const std::array<BoardView, 8>& boards, const std::string& heading,
                              const std::string& notice) {
    SetBoards(boards);
    loading_ = false;
    if (heading_) heading_->SetText(heading);
    notice_ = notice;
    if (noticeLine_) noticeLine_->SetText(notice);
    ShowTab(tab_);
}

LeaderboardOverlay& LeaderboardOverlay::Open(engine::Engine& engine, const std::array<BoardView, 8>& boards,
                                             const std::string& heading, const std::string& notice) {
    engine::SceneObject& root = MakeRoot(engine, "Leaderboards", 0.6f);
    auto& overlay = root.AddComponent<LeaderboardOverlay>();
    overlay.SetBoards(boards);
    const auto& all = GPGSIds::All();

    engine::SceneObject& panel = OverlayWidgets::Panel(root, "Panel", {1000.0f, 1640.0f}, {0.0f, 0.0f}).Owner();
    // Sized so that the longest heading ("On this computer (offline)") keeps to one line above the areas.
    overlay.heading_ =
        OverlayWidgets::Label(panel, "Heading", heading, {900.0f, 90.0f}, {0.0f, 720.0f}, 56.0f).RefAs<engine::Text>();
    engine::Ref<LeaderboardOverlay> self = overlay.RefAs<LeaderboardOverlay>();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int row = static_cast<int>(i / 4), column = static_cast<int>(i % 4);
        if (column == 0)
            OverlayWidgets::Label(panel, "Area", ToString(all[i].area), {900.0f, 50.0f},
                                  {0.0f, 630.0f - 170.0f * static_cast<float>(row)}, 40.0f, OverlayWidgets::kSoftText);
        const int tab = static_cast<int>(i) + 1;
        overlay.tabs_[i] =
            OverlayWidgets::Button(panel, "Leaderboards.Tab", std::to_string(tab), DifficultyLabel(all[i].difficulty),
                                   {220.0f, 96.0f},
                                   {-345.0f + 230.0f * static_cast<float>(column), 560.0f - 170.0f * static_cast<float>(row)},
                                   [self, tab] { if (self) self->ShowTab(tab); })
                .RefAs<engine::Button>();
    }
    overlay.title_ = OverlayWidgets::Label(panel, "Board", "", {900.0f, 80.0f}, {0.0f, 250.0f}, 56.0f)
                         .RefAs<engine::Text>();
    for (std::size_t i = 0; i < kShownEntries; ++i) {
        auto& row = OverlayWidgets::Label(panel, "Entry", "", {820.0f, 70.0f},
                                          {0.0f, 160.0f - 80.0f * static_cast<float>(i)}, 46.0f);
        row.SetAlignment(engine::TextAlign::Left);
        overlay.rows_[i] = row.RefAs<engine::Text>();
    }
    overlay.own_ = OverlayWidgets::Label(panel, "Own", "", {900.0f, 70.0f}, {0.0f, -510.0f}, 46.0f,
                                         OverlayWidgets::kSoftText)
                       .RefAs<engine::Text>();
    engine::Text& noticeLine = OverlayWidgets::Label(panel, "Notice", notice, {940.0f, 90.0f}, {0.0f, -595.0f}, 30.0f,
                                                     OverlayWidgets::kSoftText);
    noticeLine.SetWraps(true);
    overlay.noticeLine_ = noticeLine.RefAs<engine::Text>();
    overlay.notice_ = notice;
    overlay.SetDefaultButton(OverlayWidgets::Button(panel, "Leaderboards.Close", "", "Close", {400.0f, 120.0f},
                                                    {0.0f, -700.0f}, [self] { if (self) self->Close(); }));
    overlay.ShowTab(SelectedTab());
    return overlay;
}

void LeaderboardOverlay::ShowTab(int tab) {
    if (tab < 1 || tab > static_cast<int>(boards_.size())) return;
    tab_ = tab;
    const Board& board = boards_[static_cast<std::size_t>(tab - 1)];
    if (title_) title_->SetText(board.title);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i]) continue;
        std::string text;
        if (i < board.top.size()) {
            text = std::to_string(i + 1) + ".  " + board.top[i].player + "   " + std::to_string(board.top[i].score);
        } else if (i == 0) {
            text = loading_ ? kLoading : "No scores yet";
        }
        rows_[i]->SetText(text);
    }
    if (own_) own_->SetText(loading_ ? std::string() : board.own);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (!tabs_[i]) continue;
        if (auto* image = tabs_[i]->Owner().GetComponent<engine::CanvasImage>())
            image->SetColor(static_cast<int>(i) + 1 == tab ? OverlayWidgets::kAccent : OverlayWidgets::kQuiet);
    }
}
