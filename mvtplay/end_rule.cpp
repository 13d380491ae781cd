// EndRule. A row "arrives" at an entry when it is not simply the row after the last one read
// there: the first row, a new entry, or a jump within the same entry.
#include "mvtplay/end_rule.h"

#include <algorithm>

namespace marvolt::mvtplay {

ReplayView viewOf(const ReplayState& replay) {
    return {replay.playing, replay.playOrder, replay.playRow, replay.speedCounter};
}

bool EndRule::rowArrives(const ReplayView& view) const {
    return !hasLastRow_ || view.order != lastOrder_ || view.row != lastRow_ + 1;
}

void EndRule::finish(SongEnd how) {
    end_ = how;
}

// A pass ends when a row arrives at an entry played in this pass, or at the entry the song
// started from (which a listener's jump may have left out of the pass), but never on the first
// row after the start or a jump.
void EndRule::readRow(const ReplayView& view) {
    if (rowArrives(view)) {
        ++arrivals_;
        const bool returns =
            !freshPass_ && (visited_.test(view.order) || view.order == startOrder_);
        if (!started_) startOrder_ = view.order;
        started_ = true;
        freshPass_ = false;
        if (returns) {
            ++passesDone_;
            returnOrder_ = view.order;
            if (passesDone_ >= passesWanted_) return finish(SongEnd::Loop);
            visited_.reset();
        }
        visited_.set(view.order);
    }
    hasLastRow_ = true;
    lastOrder_ = view.order;
    lastRow_ = view.row;
}

// The replay stops inside a row tick; the row it stopped on lasts until the next row would
// have come, which the speed counter still tells.
bool EndRule::stoppedTailOver(const ReplayView& view) {
    if (!stopSeen_) {
        stopSeen_ = true;
        tailTicks_ = static_cast<uint16_t>(std::max<int>(view.speedCounter, 1) - 1);
        if (!hasLastRow_) tailTicks_ = 0; // never played: nothing to let ring
    }
    if (tailTicks_ == 0) return true;
    --tailTicks_;
    return false;
}

bool EndRule::allowTick(const ReplayView& view) {
    if (ended()) return false;
    if (!view.playing) {
        if (stoppedTailOver(view)) {
            finish(SongEnd::Stopped);
            return false;
        }
    } else if (view.speedCounter <= 1) { // the tick reads a row (a speed of 0 reads one every tick)
        readRow(view);
        if (ended()) return false;
    }
    ++ticks_;
    return true;
}

void EndRule::restartPass() {
    visited_.reset();
    freshPass_ = true;
    hasLastRow_ = false;
    stopSeen_ = false;
}

} // namespace marvolt::mvtplay
