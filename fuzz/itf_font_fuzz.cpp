// libFuzzer target for the ITF import: any file either replaces exactly the glyphs of codes 32
// to 174 with its bytes 256 to 1399, or, shorter than 1400 bytes, is refused with the font
// untouched; read from a file through DOS it does the same and leaves no file open.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fontedit/font_files.h"
#include "fontedit/itf_font.h"
#include "fuzz/scratch_dir.h"
#include "platform/dos/dos.h"

namespace {

marvolt::GlyphFont startFont() {
    marvolt::GlyphFont font{};
    for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i * 13 + 7);
    return font;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace marvolt::fontedit;
    static marvolt::fuzzing::ScratchDir scratch("itf_font_fuzz");
    const std::span<const uint8_t> file(data, size);
    const marvolt::GlyphFont before = startFont();

    marvolt::GlyphFont font = before;
    const bool imported = importItfGlyphs(file, font);
    if (imported != (size >= kItfMinimumBytes)) fail("ITF refused or taken by its size wrongly");
    for (size_t i = 0; i < font.size(); ++i) {
        const bool replaced = imported && i >= kItfSkippedBytes && i < kItfMinimumBytes;
        if (font[i] != (replaced ? data[i] : before[i])) fail("ITF import changed the wrong byte");
    }

    scratch.write("FUZZ.ITF", data, size);
    marvolt::GlyphFont fromFile = before;
    const FontLoadResult result = importItfFile(scratch.dos(), "fuzz.itf", fromFile);
    if (result.status != (imported ? FontLoad::Loaded : FontLoad::TooShort) ||
        result.fileSize != size || fromFile != font)
        fail("the ITF file reads unlike its bytes");
    if (scratch.dos().openFileCount() != 0) fail("a file was left open");
    return 0;
}
