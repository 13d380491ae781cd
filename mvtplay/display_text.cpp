// Display texts with snprintf: fixed-width numbers as the tracker's own status shows them.
#include "mvtplay/display_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tracker/song/song.h"

namespace marvolt::mvtplay {

namespace {
// Builds each text by passing numbers through one snprintf helper and joining the pieces as
// strings, with no state kept between calls. The two clock functions supply the times inside the
// longer lines. The helper cuts its result at 255 characters, so titles and paths, which can be
// long, are joined on outside it.
template <typename... Args> std::string format(const char* pattern, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Rounds down, so 59.9 still shows as 0:59; the clamp comes before the cast because a negative
// double has no defined unsigned value.
unsigned long wholeSeconds(double seconds) {
    return static_cast<unsigned long>(std::max(0.0, std::floor(seconds)));
}
} // namespace

std::string clockText(double seconds) {
    const unsigned long s = wholeSeconds(seconds);
    return format("%lu:%02lu", s / 60, s % 60);
}

std::string preciseClockText(double seconds) {
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.996
    // becomes 6000 and prints 1:00.00, not 0:60.00.
    const auto hundredths = static_cast<unsigned long>(std::llround(std::max(0.0, seconds) * 100));
    const unsigned long s = hundredths / 100;
    return format("%lu:%02lu.%02lu", s / 60, s % 60, hundredths % 100);
}

std::string statusLine(const LiveHeader& header, const PlayPosition& p, double elapsedSeconds,
                       const std::string& extra) {
    const std::string pattern = p.pattern < kPatterns ? format("%02u", unsigned{p.pattern}) : "--";
    std::string line =
        format("order %03u/%03u  pattern %s  row %02u  %s / %s", unsigned{p.order},
               unsigned{header.lastOrder}, pattern.c_str(), unsigned{p.row},
               clockText(elapsedSeconds).c_str(), clockText(header.totalSeconds).c_str());
    if (p.paused) line += "  [paused]";
    if (!extra.empty()) line += "  " + extra;
    constexpr size_t kGap = 2; // between the title and the rest
    // The strict comparison leaves room for at least one title character and keeps the unsigned
    // subtraction from wrapping. A 70-character line leaves 79 - 2 - 70 = 7 for the title.
    if (!header.title.empty() && line.size() + kGap < kStatusWidth) {
        const size_t room = kStatusWidth - kGap - line.size();
        line = header.title.substr(0, room) + "  " + line;
    }
    if (line.size() > kStatusWidth) line.resize(kStatusWidth);
    return line;
}

std::string progressLine(uint64_t done, uint64_t total, double secondsPerSample,
                         double elapsedSeconds, int width) {
    // An empty total counts as finished, which also avoids dividing by zero.
    const double fraction =
        total == 0 ? 1.0 : std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
    const int filled = static_cast<int>(fraction * width);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(static_cast<size_t>(std::max(width, 0)), '-');
    // With 25 of 100 done after 4 seconds, 4 * 75 / 25 gives 0:12 left. Capping done at total
    // keeps the subtraction from wrapping.
    const std::string left =
        done == 0 ? "--:--"
                  : clockText(elapsedSeconds * static_cast<double>(total - std::min(done, total)) /
                              static_cast<double>(done));
    return format("[%s] %3d%%  %s / %s  %s taken, about %s left", bar.c_str(),
                  static_cast<int>(fraction * 100),
                  clockText(static_cast<double>(done) * secondsPerSample).c_str(),
                  clockText(static_cast<double>(total) * secondsPerSample).c_str(),
                  clockText(elapsedSeconds).c_str(), left.c_str());
}

std::string infoLine(const std::string& path, const std::string& title, const SongLength& length) {
    std::string line = path + ": " + preciseClockText(length.seconds()) + " (" +
                       std::to_string(length.ticks) + " ticks)";
    // The return order is printed only for Loop, the one end that comes from a pass returning to
    // an entry.
    switch (length.end) {
    case SongEnd::Loop: line += ", returns to order " + std::to_string(length.returnOrder); break;
    case SongEnd::Stopped: line += ", then stops"; break;
    case SongEnd::None: line += ", cut at the time limit"; break;
    }
    if (!title.empty()) line += "  \"" + title + "\"";
    return line;
}

} // namespace marvolt::mvtplay
