// libFuzzer target for the song text reader: any text either gives an error with a line or a
// Song whose text form reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tracker/song/song_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    marvolt::SongTextError error;
    std::unique_ptr<marvolt::Song> song = marvolt::songFromText(text, error);
    if (!song) return 0;
    const std::string once = marvolt::songToText(*song);
    marvolt::SongTextError again;
    std::unique_ptr<marvolt::Song> reread = marvolt::songFromText(once, again);
    if (!reread || marvolt::songToText(*reread) != once) {
        std::fprintf(stderr, "the text form of a parsed song does not read back the same\n");
        std::abort();
    }
    return 0;
}
