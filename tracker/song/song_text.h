// A readable, diffable text form of a Song: header fields, order list, track setup,
// instruments with their eleven register bytes, the message, and the patterns as the pattern
// editor shows their Cells ("C-4 01 63 A06"). It holds exactly what a song file stores, so
// text -> song file -> text and song file -> text -> song file come back byte for byte.
//
//   marvolt-song 1
//   name "Demo"                       28 characters, trailing blanks left out
//   composer "Someone"
//   speed 6                           initial speed
//   stereo on | opl3 on | tremolo-depth off | vibrato-depth off  (one per line; the rhythm
//                                     flag is left out: loading a song always switches it off)
//   order 00 01 02 -- 03              entries from 0 on, "--" for FFh; several lines append
//   track 01 channel 04 4op left      kind: melodic bassdrum snare tomtom cymbal hihat 4op off
//   instrument 01 "BASS.INS" "Bass" 01 11 4F 00 F1 F2 53 74 00 00 08
//                                     mod20 car20 mod40 car40 mod60 car60 mod80 car80 modE0
//                                     carE0 fbConnection, in hex
//   message 01 "Hello"                line 1..24
//   pattern 00                        then its non-empty rows:
//     00 | C-4 01 63 A06 | ... .. .. ... | ^^. .. .. ...
//
// A Cell is note, instrument, volume (as shown: 63 minus the stored attenuation), effect
// letter with its hex parameter; "." marks an empty field. A row lists tracks 1.. up to the
// last track the pattern uses. Values the editor cannot show are written "$" + hex: a note
// byte ("$3F"), an instrument above 99, a stored volume above 63, an effect above 21
// ("$" + effect + parameter). Quoted texts escape "\"", "\\", 00h as "\0" and other bytes
// outside 20h..7Eh as "\xNN". Lines starting with "#" are comments.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "tracker/song/song.h"

namespace marvolt {

std::string songToText(const Song& song);

struct SongTextError {
    int line = 0; // 1-based; 0 when the text as a whole is at fault
    std::string message;
};

// A Song as loading its song file would give it; nullptr with `error` filled when the text
// is not in the form above.
std::unique_ptr<Song> songFromText(std::string_view text, SongTextError& error);

} // namespace marvolt
