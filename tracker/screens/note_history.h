// The Notedots view's memory: per track and column (one column a semitone, C of octave 1 at
// column 9) a counter that a struck note sets to 0 and each beat ages up to 6, idle.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "tracker/song/song.h"

namespace marvolt {

inline constexpr int kNoteHistoryColumns = 80;
inline constexpr uint8_t kIdleDot = 6;

class NoteHistory {
  public:
    NoteHistory() { clear(); }

    // Every counter idle: on entering the screen and when the view goes from Values to Notedots.
    void clear();
    // A note struck on track 1..18 marks column semitone + 12 * octave - 16 when it is 1..80.
    void strike(int track, unsigned note);
    // One beat: every counter below 6 goes one up.
    void age();
    uint8_t counter(int track, int column) const;
    // The 80 characters of the track's line: the counter's dot, and FEh for an idle C.
    std::string rowText(int track) const;

  private:
    std::array<std::array<uint8_t, kNoteHistoryColumns>, kTracks> counters_{};
};

// The column a note marks, 0 or above 80 when it falls outside the view.
int noteHistoryColumn(unsigned note);

} // namespace marvolt
