// The readable text form of a set of instruments, from which the build writes the instruments
// that ship in the work directory. Values are those the instrument editor shows, so a patch
// reads the same in the text and on the screen:
//
//   instrument PIANO.INS "A piano" pitched
//     connection fm feedback 3
//     #          mult volume ksl attack decay sustain release wave  flags
//     modulator     1     38   1     15     3       9       4    0  keyscale
//     carrier       1     63   0     15     2       8       4    0  keyscale
//
// "pitched" or "drum" says how the instrument is meant to sound: at the note played, or as a
// drum whose pitch does not follow the note. Volume is 0..63 and sustain 0..15, loudest highest
// (the chip stores both counted down). Flags, any of: tremolo vibrato sustained keyscale.
// A "#" starts a comment; blank lines are skipped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/instruments/instrument.h"

namespace marvolt {

enum class InstrumentSound : uint8_t { Pitched, Drum };

struct TextInstrument {
    Instrument instrument;
    InstrumentSound sound = InstrumentSound::Pitched;
    int line = 0; // of its "instrument" line, for messages
};

struct InstrumentTextResult {
    std::vector<TextInstrument> instruments;
    std::string error; // empty on success: "line N: what is wrong"
    bool ok() const { return error.empty(); }
};

// Every instrument of the text, in its order; on the first fault none, and the error.
InstrumentTextResult parseInstrumentText(std::string_view text);

} // namespace marvolt
