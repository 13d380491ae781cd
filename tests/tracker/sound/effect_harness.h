// Runs effect commands through the real tick: Cells on Track 1 of Pattern 0, the timer installed,
// the first tick reading row 0, and the writes of every tick collected.
#pragma once
#include <algorithm>
#include <vector>

#include "tests/tracker/sound/sound_fixture.h"

namespace marvolt::testing {

class EffectTest : public SoundTest {
  protected:
    // Track 1 plays channel 4: operator offset 08h, channel register offset 3, first bank.
    static constexpr int kTrack = 1;

    EffectTest() {
        // Instrument 3: modulator level 13h with key scaling 80h, carrier level 14h.
        Instrument& in = song().instrument(3);
        in.mod20 = 0x21, in.car20 = 0x22, in.mod40 = 0x93, in.car40 = 0x14;
        in.mod60 = 0xF5, in.car60 = 0xF6, in.mod80 = 0x47, in.car80 = 0x48;
        in.modE0 = 0x01, in.carE0 = 0x02, in.fbConnection = 0x0B;
        song().orderList[0] = 0;
        replay_.installTimer();
    }

    // Plays these Cells of Track 1 from row 0 at `speed`; the next tick reads row 0 and every
    // fifth tick from then on is a five-tick.
    void start(const std::vector<Cell>& rows, uint8_t speed = 64) {
        replay_.stopPlay();
        song().pattern(0) = Pattern{};
        int row = 0;
        for (const Cell& c : rows) cell(0, kTrack, row++) = c;
        song().settings.initialSpeed = speed;
        replay().speedCounter = 1;
        replay().fiveCounter = 5;
        replay_.playSong();
        writes();
    }

    // Runs `count` ticks and returns the writes of each, tick 1 first.
    std::vector<std::vector<Reg>> ticks(int count) {
        std::vector<std::vector<Reg>> perTick;
        for (int i = 0; i < count; ++i) {
            machine_.advanceTicks(1);
            perTick.push_back(writes());
        }
        return perTick;
    }
    std::vector<Reg> lastOf(int count) { return ticks(count).back(); }

    // The last `n` writes of a tick (a row tick also carries the row's own writes first).
    static std::vector<Reg> tail(const std::vector<Reg>& regs, size_t n) {
        return {regs.end() - static_cast<std::ptrdiff_t>(std::min(n, regs.size())), regs.end()};
    }

    TrackState& ts() { return state(kTrack); }
};

} // namespace marvolt::testing
