// Whole-number enlargement of part of the native picture into a 32-bit pixel buffer.
#pragma once
#include <cstdint>

#include "platform/window/screen_layout.h"

namespace pc {

struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int pitch = 0; // pixels from one line to the next
    int width = 0, height = 0;
};

// Copies the native pixels of `area` (from `native`, kNativeWidth per line), each as a
// square of placement.scale pixels, to where `placement` puts them in `target`, cut to the
// target. Gives the rect of the target it wrote, empty when nothing fell inside.
PixelRect scaleUp(const uint32_t* native, const PixelRect& area, const ScreenPlacement& placement,
                  const PixelBuffer& target);

// Paints every pixel of `target` outside `keep` in `colour`.
void fillAround(const PixelBuffer& target, const PixelRect& keep, uint32_t colour);

} // namespace pc
