// libFuzzer target for the GLY reader of the font editor: a file of 2048 bytes or more gives
// its first 2048, which save and read back the same; a shorter one leaves the font untouched.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "fontedit/font_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    marvolt::GlyphFont font{};
    font.fill(0xA5);
    const marvolt::GlyphFont before = font;
    const bool loaded = marvolt::fontedit::readGlyphFont(std::span(data, size), font);
    if (loaded != (size >= marvolt::kFontBytes) ||
        (loaded ? !std::equal(font.begin(), font.end(), data) : font != before)) {
        std::fprintf(stderr, "GLY read wrongly\n");
        std::abort();
    }
    marvolt::GlyphFont again{};
    if (loaded && (!marvolt::fontedit::readGlyphFont(font, again) || again != font)) {
        std::fprintf(stderr, "a loaded GLY font does not read back\n");
        std::abort();
    }
    return 0;
}
