// The live player's loop: keys in, the status line out, until the song is over or the listener
// quits; the number keys mute Tracks through the card. The keys, the display, the pause of the
// sound and the waiting are handed in, so that the loop runs the same against a terminal and the
// audio device as against a test.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mvtplay/display_text.h"
#include "mvtplay/playback_rig.h"
#include "mvtplay/player_keys.h"

namespace marvolt::mvtplay {

struct LiveControls {
    // Waits up to `timeoutMs` for keys; the ticks meanwhile come from the audio device.
    std::function<std::vector<PlayerKey>(int timeoutMs)> waitForKeys;
    std::function<void(const std::string&)> show; // the status line; empty: no display
    std::function<void(bool paused)> pauseSound;  // empty: only the ticks stop
    std::function<bool()> quitRequested;          // a quit signal; empty: never
    std::function<std::string()> extraStatus;     // appended to the status line; empty: nothing
};

enum class LiveOutcome : uint8_t { SongOver, Quit, Interrupted };

LiveOutcome playLive(PlaybackRig& rig, const LiveHeader& header, const LiveControls& controls);

} // namespace marvolt::mvtplay
