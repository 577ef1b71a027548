/*
 * Compares each state with the one seen before it, so a line is printed only on a change.
 */
#include "app/session/PlayLog.h"

#include <ostream>

void PlayLog::See(GameState state) {
    if (state == last_) return;
    const GameState before = last_;
    last_ = state;
    const char* what = nullptr;
    switch (state) {
        // Playing after Paused is a resume, otherwise a new game.
        case GameState::Playing: what = before == GameState::Paused ? "resumed" : "a game begins"; break;
        case GameState::Paused: what = "paused"; break;
        case GameState::GameOver: what = "game over"; break;
        case GameState::MainMenu: break;
    }
    if (what) out_ << "zorbly: " << what << std::endl;
}
