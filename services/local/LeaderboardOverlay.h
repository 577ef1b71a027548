#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "services/local/LocalLeaderboardStore.h"
#include "services/local/ServiceOverlay.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The desktop leaderboard display: a tab for each of the eight boards (area
// and difficulty), the board's top entries (players and lengths, in two
// labelled columns), and the player's own best. It shows the boards it was
// given: those of this computer when it opens, or, for a server's boards, it
// opens at once saying they are loading and shows them (or this computer's)
// once they come. Under the board, a notice line tells what the player should
// know (a server that did not answer, posts it refused). Tab N (1 to 8,
// Village Easy first, Egypt VeryHard last) picks a board; Close or Escape
// closes it.
class LeaderboardOverlay final : public ServiceOverlay {
public:
    static constexpr std::size_t kShownEntries = 8;

    // What one tab shows besides its title: the top entries and a line about the player.
    struct BoardView {
        std::vector<LocalLeaderboardStore::Entry> top;
        std::string own;
    };

    // `player` is the signed-in player's name; empty when signed out.
    static LeaderboardOverlay& Open(engine::Engine& engine, const LocalLeaderboardStore& store, const std::string& player);
    // The boards of this computer's store, as the overlay shows them.
    static std::array<BoardView, 8> LocalBoards(const LocalLeaderboardStore& store, const std::string& player);
    // Shows boards from anywhere (Village Easy first, as GPGSIds::All()),
    // under `heading`, which says where they come from.
    static LeaderboardOverlay& Open(engine::Engine& engine, const std::array<BoardView, 8>& boards,
                                    const std::string& heading, const std::string& notice = "");
    // Opens with no boards yet, every tab saying that they are loading.
    static LeaderboardOverlay& OpenLoading(engine::Engine& engine, const std::string& heading,
                                           const std::string& notice);
    // Shows these boards in place of what it showed.
    void Show(const std::array<BoardView, 8>& boards, const std::string& heading, const std::string& notice);
    bool Loading() const { return loading_; }
    const std::string& Notice() const { return notice_; }
    static constexpr const char* kLoading = "Loading the boards...";

    std::string_view OverlayName() const override { return "Leaderboards"; }
    void Cancel() override { Close(); }

    // The board shown, 1 to 8.
    int Tab() const { return tab_; }
    void ShowTab(int tab);

private:
    struct Board {
        std::string title;
        std::vector<LocalLeaderboardStore::Entry> top;
        std::string own;
    };

    void SetBoards(const std::array<BoardView, 8>& boards);

    std::array<Board, 8> boards_;
    std::array<engine::Ref<engine::Button>, 8> tabs_;
    // Each entry's rank and player, and its length.
    std::array<engine::Ref<engine::Text>, kShownEntries> rows_, values_;
    engine::Ref<engine::Text> heading_, title_, own_, noticeLine_;
    std::string notice_;
    int tab_ = 1;
    bool loading_ = false;
};
