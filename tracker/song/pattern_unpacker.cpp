// The packed pattern reader: 00h ends a row; any other byte is a cell flag byte naming the track
// and the fields that follow it.
#include "tracker/song/pattern_unpacker.h"

#include "tracker/song/song_format.h"

namespace marvolt {

namespace {

size_t fieldBytes(uint8_t flags) {
    return (flags & mvt::kCellNoteInstrument ? 2u : 0u) + (flags & mvt::kCellVolume ? 1u : 0u) +
           (flags & mvt::kCellEffect ? 2u : 0u);
}

// Takes the fields `flags` announces from `p` into the Cell.
void takeFields(uint8_t flags, const uint8_t* p, Cell& cell) {
    if (flags & mvt::kCellNoteInstrument) {
        cell.note = *p++;
        cell.instrument = *p++;
    }
    if (flags & mvt::kCellVolume) cell.volume = *p++;
    if (flags & mvt::kCellEffect) {
        const uint8_t effect = *p++;
        if (effect < mvt::kFirstUnstoredEffect) cell.effect = effect;
        cell.param = *p;
    }
}

class Unpacker {
  public:
    Unpacker(std::span<const uint8_t> packed, Pattern& pattern)
        : packed_(packed), pattern_(pattern) {}

    std::string run() {
        size_t i = 0;
        while (i < packed_.size()) {
            if (row_ >= kRows) return note("runs past row 63");
            const uint8_t flags = packed_[i++];
            if (flags == mvt::kRowEnd) {
                ++row_;
                position_ = 1;
                continue;
            }
            const size_t need = fieldBytes(flags);
            if (need > packed_.size() - i) return note("is cut short");
            takeCell(flags, packed_.data() + i);
            i += need;
        }
        return problem_;
    }

  private:
    void takeCell(uint8_t flags, const uint8_t* fields) {
        const int track = flags & mvt::kCellTrackMask;
        if (track < 1 || track > kTracks) {
            note("names track " + std::to_string(track));
            return;
        }
        // The position only moves forward; a track named out of order would land elsewhere.
        if (track < position_) {
            note("names track " + std::to_string(track) + " out of order");
            return;
        }
        position_ = track;
        takeFields(flags, fields, pattern_.at(position_, row_));
    }

    std::string note(const std::string& what) {
        if (problem_.empty()) problem_ = what;
        return problem_;
    }

    std::span<const uint8_t> packed_;
    Pattern& pattern_;
    int row_ = 0;
    int position_ = 1;
    std::string problem_;
};

} // namespace

std::string unpackPattern(std::span<const uint8_t> packed, Pattern& pattern) {
    return Unpacker(packed, pattern).run();
}

} // namespace marvolt
