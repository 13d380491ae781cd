// libFuzzer target for the song text form, on either of its two sources. An input that is a
// song file is read as the loader reads it and written once, so that it holds only what a song
// file stores; its text must read back to an equal Song. Any other input is text: it gives an
// error with a line or a Song whose text form reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/invariant.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_equality.h"
#include "tracker/song/song_reset.h"
#include "tracker/song/song_text.h"

namespace {

using marvolt::fuzzing::require;

void checkSongFile(const marvolt::Song& loaded) {
    using namespace marvolt;
    const auto written = makeNewSong();
    require(decodeSong(encodeSong(loaded), *written).outcome == DecodeOutcome::Loaded,
            "a written song loads");
    SongTextError error;
    const auto fromText = songFromText(songToText(*written), error);
    require(fromText != nullptr, "the text form of a song reads back");
    require(firstDifference(*fromText, *written).empty(), "the text form keeps every field");
}

void checkText(std::string_view text) {
    using namespace marvolt;
    SongTextError error;
    const std::unique_ptr<Song> song = songFromText(text, error);
    if (!song) return;
    const std::string once = songToText(*song);
    SongTextError again;
    const std::unique_ptr<Song> reread = songFromText(once, again);
    require(reread != nullptr && songToText(*reread) == once,
            "the text form of a parsed song reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace marvolt;
    const auto song = makeNewSong();
    const DecodeOutcome outcome = decodeSong(std::span<const uint8_t>(data, size), *song).outcome;
    if (outcome == DecodeOutcome::Loaded || outcome == DecodeOutcome::Truncated)
        checkSongFile(*song);
    else if (outcome == DecodeOutcome::NotSongFile)
        checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
