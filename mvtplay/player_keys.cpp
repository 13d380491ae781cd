// KeyDecoder: single bytes by table, escape sequences by their last byte; anything else is
// ignored, so that stray keys never do something unexpected.
#include "mvtplay/player_keys.h"

#include <array>
#include <optional>

namespace marvolt::mvtplay {

namespace {
constexpr char kEscape = '\x1b';
constexpr size_t kLongestSequence = 8; // longer ones are not ours: dropped

struct KeyByte {
    char byte;
    PlayerKey key;
};
constexpr std::array<KeyByte, 14> kSingleKeys = {{{'q', PlayerKey::Quit},
                                                  {'Q', PlayerKey::Quit},
                                                  {'\x03', PlayerKey::Interrupt},
                                                  {' ', PlayerKey::Pause},
                                                  {'1', trackKey(1)},
                                                  {'2', trackKey(2)},
                                                  {'3', trackKey(3)},
                                                  {'4', trackKey(4)},
                                                  {'5', trackKey(5)},
                                                  {'6', trackKey(6)},
                                                  {'7', trackKey(7)},
                                                  {'8', trackKey(8)},
                                                  {'9', trackKey(9)},
                                                  {'0', trackKey(10)}}};
constexpr std::array<KeyByte, 2> kArrowEnds = {
    {{'D', PlayerKey::Previous}, {'C', PlayerKey::Next}}};

std::optional<PlayerKey> singleKey(char c) {
    for (const KeyByte& k : kSingleKeys)
        if (k.byte == c) return k.key;
    return std::nullopt;
}

std::optional<PlayerKey> arrowKey(char last) {
    for (const KeyByte& k : kArrowEnds)
        if (k.byte == last) return k.key;
    return std::nullopt;
}

// A CSI or SS3 sequence ends with a byte from 40h to 7Eh after its introducer.
bool sequenceComplete(const std::string& s) {
    if (s.size() < 3) return false;
    const auto last = static_cast<unsigned char>(s.back());
    return last >= 0x40 && last <= 0x7E;
}
} // namespace

std::vector<PlayerKey> KeyDecoder::feed(std::string_view bytes) {
    std::vector<PlayerKey> keys;
    for (char c : bytes) {
        const bool loneEscape = pending_.size() == 1 && c != '[' && c != 'O';
        if (loneEscape) pending_.clear(); // Esc then an ordinary key: the key counts
        if (!pending_.empty()) {
            pending_ += c;
            if (sequenceComplete(pending_)) {
                if (const auto k = arrowKey(pending_.back()); k && !overlong_) keys.push_back(*k);
                pending_.clear();
                overlong_ = false;
            } else if (pending_.size() > kLongestSequence) {
                // Its parameters, digits among them, are not keys: it is dropped up to its end.
                pending_.resize(2);
                overlong_ = true;
            }
            continue;
        }
        if (c == kEscape) {
            pending_ = c;
            continue;
        }
        if (const auto k = singleKey(c)) keys.push_back(*k);
    }
    return keys;
}

} // namespace marvolt::mvtplay
