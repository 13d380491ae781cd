// playLive: a short poll for keys, then the position, about 25 times a second.
#include "mvtplay/live_player.h"

#include <optional>

#include "mvtplay/track_selection.h"

namespace marvolt::mvtplay {

namespace {
// Runs live play as a single loop: take keys, apply them to the rig, show the position, and stop
// on a quit request, an ending key or the song's end. The mute mask and the pause flag live in the
// loop and are pushed out to the card, the rig and the sound on each change.
constexpr int kPollMs = 40;

class LiveLoop {
  public:
    // Starts from the mask the card already has, so channels muted beforehand stay muted when the
    // first track is toggled.
    LiveLoop(PlaybackRig& rig, const LiveHeader& header, const LiveControls& controls)
        : rig_(rig), header_(header), controls_(controls), groups_(trackGroups(rig.song())),
          muted_(rig.card() ? rig.card()->mutedChannels() : 0) {}

    LiveOutcome run() {
        for (;;) {
            if (controls_.quitRequested && controls_.quitRequested())
                return LiveOutcome::Interrupted;
            // This wait also paces the loop, and unlike the other callbacks it is called
            // unchecked, so it must be set. An ending key drops the rest of its batch.
            for (PlayerKey key : controls_.waitForKeys(kPollMs))
                if (const auto end = handle(key)) return *end;
            const PlayPosition p = rig_.position();
            // Elapsed time comes from ticks played, not from a wall clock: 500 ticks at 50 a
            // second show as 0:10.
            if (controls_.show)
                controls_.show(statusLine(header_, p,
                                          static_cast<double>(p.ticks) / rig_.ticksPerSecond(),
                                          extraStatus()));
            // Tested after the display, so the final position is still shown.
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
        // Any key without a case above is taken as a track key, so a new kind of key needs its own
        // case.
        default: toggleTrack(toggledTrack(key)); break;
        }
        return std::nullopt;
    }

    // At once, through the card's rewrite: a held note stops or sounds again.
    void toggleTrack(int track) {
        // The qualifier is needed because this member hides the namespace function of the same
        // name.
        muted_ = mvtplay::toggleTrack(groups_, muted_, track);
        if (rig_.card()) rig_.card()->setMutedChannels(muted_);
    }

    std::string extraStatus() const {
        std::string text;
        if (const std::string tracks = mutedTracksText(groups_, muted_); !tracks.empty())
            text = "muted " + tracks;
        if (controls_.extraStatus)
            if (const std::string more = controls_.extraStatus(); !more.empty())
                text += (text.empty() ? "" : "  ") + more;
        return text;
    }

    void togglePause() {
        paused_ = !paused_;
        rig_.setPaused(paused_);
        if (controls_.pauseSound) controls_.pauseSound(paused_);
    }

    PlaybackRig& rig_;
    const LiveHeader& header_;
    const LiveControls& controls_;
    const std::vector<TrackGroup> groups_;
    pc::ChannelMask muted_ = 0;
    bool paused_ = false;
};
} // namespace

LiveOutcome playLive(PlaybackRig& rig, const LiveHeader& header, const LiveControls& controls) {
    return LiveLoop(rig, header, controls).run();
}

} // namespace marvolt::mvtplay
