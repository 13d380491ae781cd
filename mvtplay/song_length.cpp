// measureSong: a rig without a card, ticked until its gate says the song is over, or until the
// passes are known to repeat. The replay is deterministic in its timing state, so:
//
//   - when the row that ends the first pass has the timing state of a row that arrived earlier
//     in that pass, every further pass replays the stretch from that row: each is as long;
//   - otherwise, when the row ending pass k has the timing state of the row ending an earlier
//     pass j, the passes from j + 1 on repeat with a period of k - j passes.
//
// Either way the remaining passes are counted, not run.
#include "mvtplay/song_length.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace marvolt::mvtplay {

namespace {
struct Boundary {
    uint64_t ticks = 0; // where the pass ends
    TimingState state;
    uint8_t order = 0; // the entry it returns to
};

struct Extrapolated {
    uint64_t ticks = 0;
    uint8_t returnOrder = 0;
};

class PassWatch {
  public:
    explicit PassWatch(int passes) : passes_(passes) {}

    void see(const Arrival& a) {
        if (a.passesDone == 0) return firstPass_.push_back({a.ticksBefore, a.state, a.order});
        if (static_cast<size_t>(a.passesDone) > boundaries_.size()) {
            boundaries_.push_back({a.ticksBefore, a.state, a.order});
            if (static_cast<uint64_t>(a.passesDone) < passes_) result_ = extrapolate();
        }
    }
    const std::optional<Extrapolated>& result() const { return result_; }

  private:
    std::optional<Extrapolated> extrapolate() const {
        const Boundary& last = boundaries_.back();
        const auto k = static_cast<uint64_t>(boundaries_.size());
        if (k == 1)
            for (const Boundary& earlier : firstPass_)
                if (earlier.state == last.state)
                    return Extrapolated{last.ticks + (passes_ - 1) * (last.ticks - earlier.ticks),
                                        last.order};
        for (uint64_t j = 1; j < k; ++j) {
            const Boundary& earlier = boundaries_[j - 1];
            if (!(earlier.state == last.state)) continue;
            const uint64_t period = k - j, periodTicks = last.ticks - earlier.ticks;
            const uint64_t remaining = static_cast<uint64_t>(passes_) - k;
            const uint64_t partial = remaining % period;
            const Boundary& final = partial == 0 ? last : boundaries_[j - 1 + partial];
            return Extrapolated{last.ticks + remaining / period * periodTicks +
                                    (final.ticks - earlier.ticks) * (partial != 0),
                                final.order};
        }
        return std::nullopt;
    }

    uint64_t passes_;
    std::vector<Boundary> firstPass_; // the rows that arrived in the first pass
    std::vector<Boundary> boundaries_;
    std::optional<Extrapolated> result_;
};
} // namespace

SongLength measureSong(std::span<const uint8_t> songFile, RigSettings settings) {
    settings.withCard = false;
    settings.logWrites = false;
    PlaybackRig rig(songFile, settings);
    SongLength length;
    length.ticksPerSecond = rig.ticksPerSecond();
    length.playable = rig.start();
    if (!length.playable) return length;
    PassWatch watch(std::max(settings.passes, 1));
    rig.observeArrivals([&](const Arrival& a) { watch.see(a); });
    while (!watch.result() && rig.tick()) {
    }
    if (const std::optional<Extrapolated>& e = watch.result()) {
        length.ticks = e->ticks;
        length.end = SongEnd::Loop;
        length.returnOrder = e->returnOrder;
        if (rig.tickLimit() && *rig.tickLimit() < length.ticks) {
            length.ticks = *rig.tickLimit();
            length.end = SongEnd::None;
        }
    } else {
        const EndRule rule = rig.rule();
        length.ticks = rule.ticks();
        length.end = rule.end();
        length.returnOrder = rule.returnOrder();
    }
    length.samples = rig.sampleOfTick(length.ticks);
    return length;
}

} // namespace marvolt::mvtplay
