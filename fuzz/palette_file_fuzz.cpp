// libFuzzer target for the palette editor's MARVOL.PAL reader: a file of 48 bytes or more
// gives its first 48, a shorter one is damaged and changes nothing; the bytes after the first
// 48 drive the six letter steps, which never push a component out of 0..63 that was inside.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "paledit/palette_editing.h"
#include "paledit/palette_file.h"

namespace {
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace marvolt::paledit;
    marvolt::ScreenPalette palette{};
    palette.fill(0x3C);
    const marvolt::ScreenPalette before = palette;
    const bool loaded = readPalette(std::span(data, size), palette);
    if (loaded != (size >= marvolt::kPaletteBytes)) fail("palette refused or taken wrongly");
    if (!loaded) {
        if (palette != before) fail("a damaged palette changed the one in memory");
        return 0;
    }
    if (!std::equal(palette.begin(), palette.end(), data)) fail("palette bytes moved");
    int role = 1;
    for (size_t i = marvolt::kPaletteBytes; i < size; ++i) {
        const marvolt::ScreenPalette last = palette;
        role = moveSelection(role, (data[i] & 0x80) ? +1 : -1);
        const auto step = stepForLetter(static_cast<char>(data[i] & 0x7F));
        if (!step) continue;
        applyStep(palette, role - 1, *step);
        for (size_t b = 0; b < palette.size(); ++b) {
            const bool inside = last[b] <= kLargestComponent;
            const int change = palette[b] - last[b];
            if (change < -1 || change > 1 || (inside && palette[b] > kLargestComponent) ||
                (change != 0 &&
                 b != static_cast<size_t>(3 * (role - 1)) + static_cast<size_t>(step->component)))
                fail("a step changed a component wrongly");
        }
    }
    return 0;
}
