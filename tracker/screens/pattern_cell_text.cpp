// The rendering of one Cell.
#include "tracker/screens/pattern_cell_text.h"

#include "tracker/screens/pattern_glyphs.h"

namespace marvolt {

namespace {
constexpr uint8_t D = kGlyphEmptyField;

// Low nibble 0 never comes from the editor; a loaded file may hold it, and it shows as empty.
constexpr std::array<std::array<uint8_t, 2>, 16> kNoteNames = {{
    {D, D},
    {'C', '-'},
    {'C', '#'},
    {'D', '-'},
    {'D', '#'},
    {'E', '-'},
    {'F', '-'},
    {'F', '#'},
    {'G', '-'},
    {'G', '#'},
    {'A', '-'},
    {'A', '#'},
    {'B', '-'},
    {D, D},
    {'^', '^'},
    {D, D},
}};

constexpr char kEffectLetters[] = "ABCDEFGHIJKLMNOPQRSTU";
constexpr int kEffectCount = 21;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kLastOctave = 7;

void putTwoDigits(CellText& text, int at, int value) {
    text[static_cast<size_t>(at)] = static_cast<uint8_t>('0' + value / 10 % 10);
    text[static_cast<size_t>(at + 1)] = static_cast<uint8_t>('0' + value % 10);
}

// A loaded file may hold 100..254; the third digit takes the blank after the field.
void putInstrument(CellText& text, int value) {
    if (value < 100) return putTwoDigits(text, 4, value);
    text[4] = static_cast<uint8_t>('0' + value / 100);
    putTwoDigits(text, 5, value % 100);
}

void putEmptyPair(CellText& text, int at) {
    text[static_cast<size_t>(at)] = D;
    text[static_cast<size_t>(at + 1)] = D;
}
} // namespace

std::array<uint8_t, 2> noteName(uint8_t note) {
    return kNoteNames[note & 0x0F];
}

CellText cellText(const Cell& cell) {
    CellText text{};
    text.fill(' ');
    const auto name = noteName(cell.note);
    text[0] = name[0];
    text[1] = name[1];
    const int octave = cell.note >> 4;
    text[2] = octave <= kLastOctave ? static_cast<uint8_t>('0' + octave) : D;
    if (cell.instrument == kEmpty)
        putEmptyPair(text, 4);
    else
        putInstrument(text, cell.instrument);
    if (cell.volume == kEmpty)
        putEmptyPair(text, 7);
    else
        putTwoDigits(text, 7, ~cell.volume & 63);
    if (cell.effect >= 1 && cell.effect <= kEffectCount)
        text[10] = static_cast<uint8_t>(kEffectLetters[cell.effect - 1]);
    text[11] = static_cast<uint8_t>(kHexDigits[cell.param >> 4]);
    text[12] = static_cast<uint8_t>(kHexDigits[cell.param & 0x0F]);
    return text;
}

} // namespace marvolt
