// Notedots: counters, their ageing and their characters.
#include "tracker/screens/note_history.h"

namespace marvolt {

namespace {
constexpr std::array<uint8_t, kIdleDot + 1> kDots = {0x0B, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xFD};
constexpr uint8_t kIdleC = 0xFE;
constexpr int kFirstC = 9, kOctaveColumns = 12;

bool isColumnOfC(int column) {
    return column >= kFirstC && (column - kFirstC) % kOctaveColumns == 0;
}
} // namespace

int noteHistoryColumn(unsigned note) {
    return static_cast<int>(note & 0x0F) + 12 * static_cast<int>((note >> 4) & 7) - 16;
}

void NoteHistory::clear() {
    for (auto& row : counters_) row.fill(kIdleDot);
}

void NoteHistory::strike(int track, unsigned note) {
    const int column = noteHistoryColumn(note);
    if (track < 1 || track > kTracks || column < 1 || column > kNoteHistoryColumns) return;
    counters_[static_cast<size_t>(track - 1)][static_cast<size_t>(column - 1)] = 0;
}

void NoteHistory::age() {
    for (auto& row : counters_)
        for (uint8_t& c : row)
            if (c < kIdleDot) ++c;
}

uint8_t NoteHistory::counter(int track, int column) const {
    return counters_[static_cast<size_t>(track - 1)][static_cast<size_t>(column - 1)];
}

std::string NoteHistory::rowText(int track) const {
    std::string text(kNoteHistoryColumns, ' ');
    for (int x = 1; x <= kNoteHistoryColumns; ++x) {
        const uint8_t c = counter(track, x);
        const uint8_t ch = (c == kIdleDot && isColumnOfC(x)) ? kIdleC : kDots[c];
        text[static_cast<size_t>(x - 1)] = static_cast<char>(ch);
    }
    return text;
}

} // namespace marvolt
