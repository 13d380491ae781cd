// Where a song ends, decided tick by tick from the replay's position alone: when the next row
// would be read at an order entry already played in this pass - the wrap to entry 0 at the
// song's end, or a jump back - or at the entry the song started from, one pass is over; when
// the replay stops by itself, the song is over once the last row has had its ticks.
#pragma once
#include <bitset>
#include <cstdint>

#include "tracker/sound/replay_state.h"

namespace marvolt::mvtplay {

// What the end rule reads of the replay before a tick.
struct ReplayView {
    bool playing = false;
    uint8_t order = 0;        // playOrder: the entry the next row is read from
    uint8_t row = 0;          // playRow: the number of the next row
    uint8_t speedCounter = 0; // a row is read on this tick when it is 1 or 0
};
ReplayView viewOf(const ReplayState& replay);

enum class SongEnd : uint8_t {
    None,    // still playing
    Loop,    // a pass returned to an entry already played, as often as asked
    Stopped, // the replay stopped by itself (a break into the song end, or no entry 0)
};

class EndRule {
  public:
    explicit EndRule(int passes) : passesWanted_(passes < 1 ? 1 : passes) {}

    // Called before every tick; false when the song is over and the tick must not run.
    bool allowTick(const ReplayView& view);
    // The listener moved the replay: the pass starts afresh from there.
    void restartPass();

    SongEnd end() const { return end_; }
    bool ended() const { return end_ != SongEnd::None; }
    uint64_t ticks() const { return ticks_; } // ticks allowed so far
    int passesDone() const { return passesDone_; }
    // Rows that arrived so far: the first row, one at a new entry, or one after a jump. A pass
    // can end only on such a row.
    uint64_t arrivals() const { return arrivals_; }
    // The entry the last completed pass returned to.
    uint8_t returnOrder() const { return returnOrder_; }

  private:
    bool rowArrives(const ReplayView& view) const;
    void readRow(const ReplayView& view);
    bool stoppedTailOver(const ReplayView& view);
    void finish(SongEnd how);

    int passesWanted_ = 1;
    int passesDone_ = 0;
    uint64_t ticks_ = 0;
    uint64_t arrivals_ = 0;
    SongEnd end_ = SongEnd::None;
    std::bitset<256> visited_;
    bool started_ = false;
    bool freshPass_ = true; // the next row read starts the pass: it cannot end it
    uint8_t startOrder_ = 0;
    bool hasLastRow_ = false;
    uint8_t lastOrder_ = 0;
    uint8_t lastRow_ = 0;
    bool stopSeen_ = false;
    uint16_t tailTicks_ = 0; // ticks the last row still sounds after the replay stopped
    uint8_t returnOrder_ = 0;
};

} // namespace marvolt::mvtplay
