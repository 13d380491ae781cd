// A fresh machine and tracker with all 64 Patterns and an OPL3 card at 388h whose register log
// the sound tests read.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "platform/opl/opl_card.h"
#include "tests/support/machine_fixture.h"
#include "tracker/shell/tracker.h"

namespace marvolt::testing {

// One register write as the chip saw it.
struct Reg {
    uint8_t bank = 0;
    uint8_t reg = 0;
    uint8_t value = 0;
    bool operator==(const Reg&) const = default;
};

inline void PrintTo(const Reg& r, std::ostream* os) {
    *os << (r.bank ? "1:" : "0:") << std::hex << std::uppercase << int{r.reg}
        << "h=" << int{r.value} << "h";
}

class SoundTest : public MachineTest {
  protected:
    SoundTest() {
        for (auto& p : tracker().song.patterns) p = std::make_unique<Pattern>();
        attachCard(pc::OplChipType::Opl3);
    }

    void attachCard(pc::OplChipType type, uint16_t extraBase = 0) {
        card_.reset();
        card_ = std::make_unique<pc::OplCard>(machine_, type, extraBase);
        card_->setLogging(true);
    }

    // The writes since the last call.
    std::vector<Reg> writes() {
        std::vector<Reg> regs;
        for (const pc::OplWrite& w : card_->takeLog()) regs.push_back({w.bank, w.reg, w.value});
        return regs;
    }

    Song& song() { return tracker().song; }
    ReplayState& replay() { return tracker().engine().state; }
    TrackState& state(int track) {
        return tracker().engine().state.tracks[static_cast<size_t>(track)];
    }
    Cell& cell(int pattern, int track, int row) { return song().pattern(pattern).at(track, row); }

    std::unique_ptr<pc::OplCard> card_;
};

} // namespace marvolt::testing
