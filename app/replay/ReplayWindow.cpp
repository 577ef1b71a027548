/*
 * Runs ReplayShow from a desktop loop: poll events, handle them, step, and repeat until the show
 * is over. A fresh show is made for each replay, while the controls are copied from one to the
 * next, so a chosen speed lasts. RunReplayWindow opens the rig for a single replay and uses the
 * same loop.
 */
#include "app/replay/ReplayWindow.h"

#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

#include "app/replay/ReplayShow.h"
#include "app/replay/ReplayVerifier.h"
#include "app/session/PlatformRig.h"
#include "engine/platform/Window.h"

bool PlayReplaysInWindow(PlatformRig& rig, SessionOptions options, const std::vector<ShownReplay>& replays,
                         std::ostream& out) {
    // Offscreen there is nobody to keep pace with.
    const bool offscreen = rig.Shell() == nullptr;
    ReplayShow::Controls controls;
    std::vector<engine::PlatformEvent> events;
    for (const ShownReplay& shown : replays) {
        ReplayShow show(rig, options, shown.replay, shown.caption, offscreen);
        show.SetControls(controls);
        out << "zorbly: replaying a game in " << ToString(shown.replay.area) << " on "
            << ToString(shown.replay.difficulty) << (shown.caption.empty() ? "" : " (" + shown.caption + ")")
            << " (Space pauses, Right/Left change the speed, Enter skips, Escape leaves)\n";
        // Finished stays true through the hold at the end, so this keeps the result from being
        // printed at each step.
        bool told = false;
        for (bool more = true; more;) {
            events.clear();
            rig.Window().PollEvents(events);
            for (const engine::PlatformEvent& event : events) show.Handle(event);
            const bool wasPaused = show.GetControls().paused;
            more = show.Step();
            if (show.Finished() && !told) {
                told = true;
                out << "zorbly: the replay has ended: " << ReplayVerifier::Describe(show.Result()) << "\n";
            }
            // A paused or finished show only redraws, so a short sleep keeps the loop from
            // spinning.
            if (more && (wasPaused || show.Finished())) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Copied before the leave test, so that leave and closed set in this show are seen here
        // and after the loop.
        controls = show.GetControls();
        if (controls.leave) break;
    }
    return !controls.closed;
}

int RunReplayWindow(const CommandLine& line, SessionOptions options, const Replay& replay, std::ostream& out,
                    std::ostream& err) {
    std::string error;
    auto rig = PlatformRig::Create(line, error);
    if (!rig) {
        err << "zorbly: cannot open the window: " << error << "\n";
        return 1;
    }
    PlayReplaysInWindow(*rig, std::move(options), {{replay, ""}}, out);
    return 0;
}
