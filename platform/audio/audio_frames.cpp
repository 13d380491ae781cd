// audioFramesFrom: digits only, so that "0x100", " 256" and "256 frames" are refused as typos.
#include "platform/audio/audio_frames.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace pc {

std::optional<int> audioFramesFrom(const char* value, int unset, std::string& error) {
    if (value == nullptr || *value == '\0') return unset;
    const char* end = value + std::strlen(value);
    int frames = 0;
    const auto [stop, problem] = std::from_chars(value, end, frames);
    const bool whole = problem == std::errc{} && stop == end && *value != '-';
    if (whole && frames >= kFewestAudioFrames && frames <= kMostAudioFrames) return frames;
    error = std::string(kAudioFramesVariable) + "=" + value + " is not a buffer size; use " +
            std::to_string(kFewestAudioFrames) + " to " + std::to_string(kMostAudioFrames) +
            " frames (unset: " + std::to_string(unset) + ")";
    return std::nullopt;
}

std::optional<int> audioFramesFromEnvironment(int unset, std::string& error) {
    return audioFramesFrom(std::getenv(kAudioFramesVariable), unset, error);
}

} // namespace pc
