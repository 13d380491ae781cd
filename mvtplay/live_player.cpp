// playLive: a short poll for keys, then the position, about 25 times a second.
#include "mvtplay/live_player.h"

#include <optional>

namespace marvolt::mvtplay {

namespace {
// Runs the player as one loop in the caller's thread: each round checks for a quit request, waits
// for keys and acts on them, then reads the rig's position and shows it. It returns when a
// request, a key or the position ends the play.
constexpr int kPollMs = 40;

class LiveLoop {
  public:
    LiveLoop(PlaybackRig& rig, const LiveHeader& header, const LiveControls& controls)
        : rig_(rig), header_(header), controls_(controls) {}

    LiveOutcome run() {
        for (;;) {
            if (controls_.quitRequested && controls_.quitRequested())
                return LiveOutcome::Interrupted;
            // waitForKeys is called unchecked, so it must be set, unlike the other three controls.
            // Keys behind one that ends the play are dropped.
            for (PlayerKey key : controls_.waitForKeys(kPollMs))
                if (const auto end = handle(key)) return *end;
            const PlayPosition p = rig_.position();
            if (controls_.show)
                controls_.show(
                    statusLine(header_, p, static_cast<double>(p.ticks) / rig_.ticksPerSecond()));
            // Tested after the display, so that the last position is still shown.
            if (p.over) return LiveOutcome::SongOver;
        }
    }

  private:
    // How the play ends after a key that ends it.
    std::optional<LiveOutcome> handle(PlayerKey key) {
        switch (key) {
        case PlayerKey::Quit: return LiveOutcome::Quit;
        case PlayerKey::Interrupt: return LiveOutcome::Interrupted;
        case PlayerKey::Pause: togglePause(); break;
        case PlayerKey::Previous: rig_.jump(-1); break;
        case PlayerKey::Next: rig_.jump(+1); break;
        }
        return std::nullopt;
    }

    // The flag starts false, so the rig has to come in unpaused; rig and sound get the same value
    // to stay in step.
    void togglePause() {
        paused_ = !paused_;
        rig_.setPaused(paused_);
        if (controls_.pauseSound) controls_.pauseSound(paused_);
    }

    PlaybackRig& rig_;
    const LiveHeader& header_;
    const LiveControls& controls_;
    bool paused_ = false;
};
} // namespace

LiveOutcome playLive(PlaybackRig& rig, const LiveHeader& header, const LiveControls& controls) {
    return LiveLoop(rig, header, controls).run();
}

} // namespace marvolt::mvtplay
