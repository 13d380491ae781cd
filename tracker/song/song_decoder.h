// .MVT bytes -> Song, checked: nothing is read outside the bytes or written outside the Song.
// What the file holds beyond the Song's bounds is clipped and listed; a file that ends before
// a field stops the decoding there.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tracker/song/song.h"

namespace marvolt {

enum class DecodeOutcome : uint8_t {
    Loaded,            // read to the end (`repairs` lists what was clipped or dropped)
    NotSongFile,       // no "MVT!": the Song is untouched
    NoSecondSignature, // byte 60 is not F4h: the Song is untouched
    UnsupportedType,   // format type neither 1 nor 2: the Song is untouched
    HeaderCutShort,    // the file ends before `missingField`, inside the header: untouched
    Truncated,         // the file ends before `missingField`; what came before it is read
    OutOfMemory,       // packed pattern `failedPattern` did not fit; the ones before it are read
};

struct SongDecodeReport {
    DecodeOutcome outcome = DecodeOutcome::Loaded;
    std::string missingField;         // Truncated: "the order list", ...
    std::vector<std::string> repairs; // in file order, at most one per track, slot or pattern
    int failedPattern = -1;
    bool flagsRead = false;         // registers 105h and BDh are due
    bool trackSetupRead = false;    // register 104h is due
    bool hasMessagePointer = false; // the message page is to be shown next
};

struct SongDecodeOptions {
    // Whether a packed pattern of this many bytes can be buffered; the tracker asks its heap.
    std::function<bool(size_t bytes)> patternBufferFits;
};

bool hasSongMagic(std::span<const uint8_t> file);

// The checks a file passes before a load touches the Song: the signature, the name and
// composer, the F4h byte and a known format type. Loaded when all hold, else the refusal
// decodeSong would give.
SongDecodeReport checkSongHeader(std::span<const uint8_t> file);

// Decodes into `song`, which is expected in the state a load starts from (makeNewSong, or the
// clearing operations). Unless the file is refused, the Tracks end up enabled and their
// `fourOp` follows their voice.
SongDecodeReport decodeSong(std::span<const uint8_t> file, Song& song,
                            const SongDecodeOptions& options = {});

// The reader's treatment of the flags byte and of the track setup bytes with their stereo
// slots, shared with the text form. Repairs are appended when `repairs` is given.
void applySongFlags(SongSettings& settings, uint8_t flags);
void applyTrackSetup(Song& song, const std::array<uint8_t, kTracks>& setupBytes,
                     const std::array<uint8_t, kTracks>& stereoSlots,
                     std::vector<std::string>* repairs);
// The end of a load for the Tracks: all enabled, `fourOp` from their voice's flag.
void settleTracks(Song& song);

} // namespace marvolt
