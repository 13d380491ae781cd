// Nearest-neighbour scaling by a whole factor: one line widened, then copied for its repeats.
#include "platform/window/scale_up.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/window/rasterise.h"

namespace pc {

namespace {

// Enlarges native pixels into a target buffer and paints the space around them. scaleUp lets
// windowRectOf cut the area to the target, has widenLine build the first line of each native row,
// and copies the line above for the row's other lines. lineOf finds lines by pitch, since a line
// may take more memory than its visible width.
uint32_t* lineOf(const PixelBuffer& target, int y) {
    return target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
}

// Target pixels x..x+width-1 of one line, from the native line under them.
void widenLine(const uint32_t* nativeLine, int x, int width, const ScreenPlacement& placement,
               uint32_t* out) {
    const int scale = placement.scale;
    // At scale 2 with placement.x 10, x 13 gives source 1 and repeat 1: native pixel 1 is written
    // once, then source moves on to 2.
    int source = (x - placement.x) / scale;
    int repeat = (x - placement.x) % scale;
    for (int i = x; i < x + width; ++i) {
        out[i] = nativeLine[source];
        if (++repeat == scale) {
            repeat = 0;
            ++source;
        }
    }
}

} // namespace

PixelRect scaleUp(const uint32_t* native, const PixelRect& area, const ScreenPlacement& placement,
                  const PixelBuffer& target) {
    const PixelRect out = windowRectOf(placement, area, target.width, target.height);
    const size_t lineBytes = static_cast<size_t>(out.width) * sizeof(uint32_t);
    for (int y = out.y; y < out.y + out.height; ++y) {
        const int nativeY = (y - placement.y) / placement.scale;
        // The first line is widened even when it starts inside a native row, because this call
        // wrote nothing above it to copy.
        const bool repeatsLineAbove = y > out.y && (y - placement.y) % placement.scale != 0;
        if (repeatsLineAbove)
            std::memcpy(lineOf(target, y) + out.x, lineOf(target, y - 1) + out.x, lineBytes);
        else
            widenLine(native + static_cast<ptrdiff_t>(nativeY) * kNativeWidth, out.x, out.width,
                      placement, lineOf(target, y));
    }
    return out;
}

void fillAround(const PixelBuffer& target, const PixelRect& keep, uint32_t colour) {
    for (int y = 0; y < target.height; ++y) {
        uint32_t* line = lineOf(target, y);
        // An empty `keep` crosses no line, so the whole target is filled.
        const bool crossesKeep = y >= keep.y && y < keep.y + keep.height && !keep.empty();
        if (!crossesKeep) {
            std::fill(line, line + target.width, colour);
            continue;
        }
        // `keep` may reach past the target; the clamps hold both fills within the line.
        std::fill(line, line + std::clamp(keep.x, 0, target.width), colour);
        std::fill(line + std::clamp(keep.x + keep.width, 0, target.width), line + target.width,
                  colour);
    }
}

} // namespace pc
