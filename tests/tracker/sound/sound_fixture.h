// A machine of the test's own with a Song of all 64 Patterns, its Replay, and an OPL3 card at
// 388h whose register log the sound tests read.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tracker/sound/replay.h"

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

class SoundTest : public ::testing::Test {
  protected:
    SoundTest() {
        for (auto& p : song_.patterns) p = std::make_unique<Pattern>();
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

    Song& song() { return song_; }
    ReplayState& replay() { return replay_.state; }
    TrackState& state(int track) { return replay_.state.tracks[static_cast<size_t>(track)]; }
    Cell& cell(int pattern, int track, int row) { return song().pattern(pattern).at(track, row); }

    pc::Machine machine_;
    Song song_;
    Replay replay_{machine_, song_};
    std::unique_ptr<pc::OplCard> card_;
};

} // namespace marvolt::testing
