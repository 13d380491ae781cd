// The texts mvtplay shows: the live status line, the render progress bar and the --info line.
// Pure formatting, so that each layout is checked as text.
#pragma once
#include <cstdint>
#include <string>

#include "mvtplay/playback_rig.h"
#include "mvtplay/song_length.h"

namespace marvolt::mvtplay {

// "m:ss", minutes not limited.
std::string clockText(double seconds);
// "m:ss.cc", to the hundredth.
std::string preciseClockText(double seconds);

struct LiveHeader {
    std::string title;
    uint8_t lastOrder = 0; // the song's last used order entry
    double totalSeconds = 0;
};
// At most this wide, so that the line never wraps on an 80-column terminal.
inline constexpr size_t kStatusWidth = 79;
// "Title  order 003/012  pattern 05  row 12  0:23 / 1:45", with "  [paused]" while paused and
// "  EXTRA" when there is any (what is muted, a board's backlog). The title gives way first
// when the line would be wider than kStatusWidth, then the end of the extra.
std::string statusLine(const LiveHeader& header, const PlayPosition& position,
                       double elapsedSeconds, const std::string& extra = {});

// "[##########----------]  50%  0:31 / 1:02  0:04 taken, about 0:04 left" for `width` bar
// characters; the estimate is the time taken so far scaled to what is left ("--:--" before
// anything is done).
std::string progressLine(uint64_t done, uint64_t total, double secondsPerSample,
                         double elapsedSeconds, int width = 30);

// "FILE: 1:42.36 (5100 ticks), returns to order 0" or "..., then stops".
std::string infoLine(const std::string& path, const std::string& title, const SongLength& length);

} // namespace marvolt::mvtplay
