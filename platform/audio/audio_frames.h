// MARVOLT_AUDIO_FRAMES: the audio device's buffer in frames, for a player that wants less
// latency (smaller) or fewer dropouts on a busy machine (larger) than its default.
#pragma once
#include <optional>
#include <string>

namespace pc {

inline constexpr const char* kAudioFramesVariable = "MARVOLT_AUDIO_FRAMES";
inline constexpr int kFewestAudioFrames = 64;
inline constexpr int kMostAudioFrames = 4096;

// The frames `value` asks for, `unset` when it is null or empty. A value that is no whole
// number from 64 to 4096 gives nullopt, and `error` says so with the range (for the program's
// name to go before it).
std::optional<int> audioFramesFrom(const char* value, int unset, std::string& error);

// The same for the variable in the process's environment.
std::optional<int> audioFramesFromEnvironment(int unset, std::string& error);

} // namespace pc
