// Random Songs in the form that the song writer stores and the reader gives back, for
// round-trip tests: every field the file holds is random, the derived ones follow from them.
#pragma once
#include <algorithm>
#include <array>
#include <memory>
#include <random>

#include "tracker/song/song_decoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt::testing {

class RandomSong {
  public:
    explicit RandomSong(uint32_t seed) : rng_(seed) {}

    std::unique_ptr<Song> next() {
        auto song = makeNewSong();
        for (char& c : song->name) c = static_cast<char>(byte());
        for (char& c : song->composer) c = static_cast<char>(byte());
        applySongFlags(song->settings, static_cast<uint8_t>(byte() & 0x1B));
        song->settings.initialSpeed = byte();
        fillOrders(*song);
        fillTracks(*song);
        fillInstruments(*song);
        fillMessage(*song);
        fillPatterns(*song);
        return song;
    }

    uint8_t byte() { return static_cast<uint8_t>(rng_() & 0xFF); }
    int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    Cell cell() {
        Cell c;
        if (chance(70))
            c.note = chance(10) ? byte() : static_cast<uint8_t>(below(8) * 16 + 1 + below(12));
        if (chance(50)) c.instrument = chance(10) ? byte() : static_cast<uint8_t>(1 + below(99));
        if (chance(40)) c.volume = static_cast<uint8_t>(below(64));
        if (chance(40)) c.effect = static_cast<uint8_t>(below(22));
        if (chance(40)) c.param = byte();
        return c;
    }

  private:
    void fillOrders(Song& song) {
        const int length = below(4) == 0 ? 255 : below(40);
        for (int i = 0; i < length; ++i) {
            const int kind = below(10);
            song.orderList[static_cast<size_t>(i)] = kind == 0 ? kEmpty
                                                     : kind == 1
                                                         ? static_cast<uint8_t>(64 + below(191))
                                                         : static_cast<uint8_t>(below(64));
        }
        if (length > 0)
            song.orderList[static_cast<size_t>(length - 1)] = static_cast<uint8_t>(below(64));
        song.lastOrder = static_cast<uint8_t>(length > 0 ? length - 1 : 0);
    }

    // Every Track on a voice of its own, as in every song the tracker makes.
    void fillTracks(Song& song) {
        std::array<uint8_t, 19> channels = {1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                            11, 12, 13, 14, 15, 16, 17, 18, 21};
        std::shuffle(channels.begin(), channels.end(), rng_);
        std::array<uint8_t, kTracks> setup{}, slots{};
        for (size_t t = 0; t < kTracks; ++t) {
            setup[t] = static_cast<uint8_t>(below(8) | (channels[t] << 3));
            slots[t] = static_cast<uint8_t>(below(3));
        }
        applyTrackSetup(song, setup, slots, nullptr);
        settleTracks(song);
    }

    void fillInstruments(Song& song) {
        const int count = below(100);
        for (int slot = 1; slot <= count; ++slot) {
            if (slot != count && chance(30)) continue;
            Instrument& in = song.instrument(slot);
            for (char& c : in.dosName) c = static_cast<char>(byte());
            for (char& c : in.longName) c = static_cast<char>(byte());
            for (uint8_t* r : {&in.mod20, &in.car20, &in.mod40, &in.car40, &in.mod60, &in.car60,
                               &in.mod80, &in.car80, &in.modE0, &in.carE0, &in.fbConnection})
                *r = byte();
        }
    }

    void fillMessage(Song& song) {
        const int lines = below(25);
        for (int line = 0; line < lines; ++line)
            for (uint8_t& c : song.message[static_cast<size_t>(line)])
                c = chance(50) ? ' ' : byte();
        if (lines > 0)
            song.message[static_cast<size_t>(lines - 1)][static_cast<size_t>(below(20))] = 'x';
    }

    void fillPatterns(Song& song) {
        const int count = chance(10) ? below(65) : below(6);
        for (int p = 0; p < count; ++p) {
            Pattern& pattern = song.pattern(p);
            const int cells = p == count - 1 ? 1 + below(40) : below(40);
            for (int i = 0; i < cells; ++i) pattern.at(1 + below(kTracks), below(kRows)) = cell();
            if (p == count - 1) pattern.at(1 + below(kTracks), below(kRows)).note = 0x41;
        }
    }

    std::mt19937 rng_;
};

} // namespace marvolt::testing
