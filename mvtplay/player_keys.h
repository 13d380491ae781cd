// The keys of the live player, decoded from what a terminal sends: q quits, Ctrl+C interrupts
// (the program then ends as an interrupted one does), space
// pauses, the arrow keys Left and Right (ESC [ D / ESC [ C, or ESC O D / ESC O C) move by one
// order entry, 1..9 and 0 mute or sound again Tracks 1..10. Sequences split across reads are
// put together again.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt::mvtplay {

enum class PlayerKey : uint8_t {
    Quit,
    Interrupt,
    Pause,
    Previous,
    Next,
    Track1, // Track1 + n - 1 toggles Track n, for n up to kTrackKeys
};
inline constexpr int kTrackKeys = 10;

constexpr PlayerKey trackKey(int track) {
    return static_cast<PlayerKey>(static_cast<int>(PlayerKey::Track1) + track - 1);
}
// The Track 1..10 a key toggles, or 0.
constexpr int toggledTrack(PlayerKey key) {
    const int n = static_cast<int>(key) - static_cast<int>(PlayerKey::Track1) + 1;
    return n >= 1 && n <= kTrackKeys ? n : 0;
}

class KeyDecoder {
  public:
    std::vector<PlayerKey> feed(std::string_view bytes);

  private:
    std::string pending_;   // the start of an escape sequence
    bool overlong_ = false; // the pending sequence is too long to be ours
};

} // namespace marvolt::mvtplay
