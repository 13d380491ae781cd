// Small songs for mvtplay's tests, built with the Song API and written with the song writer,
// and the arithmetic that turns the replay's ticks into the samples a render must have.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tracker/song/song.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt::testing {

inline constexpr uint8_t kEffectJump = 2;   // B: jump to order
inline constexpr uint8_t kEffectBreak = 16; // P: break to the next entry's row
inline constexpr uint8_t kNoteC4 = 0x41;

class TinySong {
  public:
    // Every listed entry of the order list; one note on track 1 at row 0 of each Pattern used.
    TinySong(uint8_t speed, std::initializer_list<uint8_t> orders) {
        song_->settings.initialSpeed = speed;
        song_->settings.opl3 = true;
        song_->settings.stereo = true;
        Instrument& voice = song_->instrument(1);
        voice.mod20 = 0x01, voice.car20 = 0x01, voice.mod40 = 0x10, voice.car40 = 0x00;
        voice.mod60 = 0xF2, voice.car60 = 0xF2, voice.mod80 = 0x24, voice.car80 = 0x24;
        voice.fbConnection = 0x06;
        size_t i = 0;
        for (uint8_t entry : orders) {
            song_->orderList[i++] = entry;
            if (entry < kPatterns) cell(entry, 1, 0) = Cell{kNoteC4, 1, kEmpty, 0, 0};
        }
        song_->lastOrder = static_cast<uint8_t>(i == 0 ? 0 : i - 1);
    }

    Cell& cell(int pattern, int track, int row) { return song_->pattern(pattern).at(track, row); }
    // Puts effect `effect` with `param` on track 2 of the row.
    void effect(int pattern, int row, uint8_t effect, uint8_t param) {
        Cell& c = cell(pattern, 2, row);
        c.effect = effect;
        c.param = param;
    }
    Song& song() { return *song_; }
    std::vector<uint8_t> bytes() const { return encodeSong(*song_); }
    std::string save(const TempDir& dir, const std::string& name) const {
        const std::vector<uint8_t> b = bytes();
        dir.write(name, std::string(b.begin(), b.end()));
        return dir.file(name);
    }

  private:
    std::unique_ptr<Song> song_ = makeNewSong();
};

// Samples at the chip's 49716 Hz that `ticks` ticks of the 50 Hz replay (PIT divisor 23864) take.
inline uint64_t samplesForTicks(uint64_t ticks) {
    const uint64_t clocks = ticks * 23864ull * 49716ull;
    return (clocks + 1193182 - 1) / 1193182;
}

} // namespace marvolt::testing
