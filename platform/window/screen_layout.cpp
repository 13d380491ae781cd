// Integer scaling of the native picture into the window.
#include "platform/window/screen_layout.h"

#include <algorithm>

#include "platform/window/rasterise.h"

namespace pc {

// Chooses the scale and corner of the picture for a window size, and maps native rects through
// them into window pixels.
ScreenPlacement placeScreen(int windowWidth, int windowHeight) {
    // A 1500x900 window gives min(2, 2) = 2, so the picture is 1280x800 with its corner at 110,
    // 50.
    const int scale =
        std::max(1, std::min(windowWidth / kNativeWidth, windowHeight / kNativeHeight));
    ScreenPlacement placement;
    placement.scale = scale;
    placement.width = kNativeWidth * scale;
    placement.height = kNativeHeight * scale;
    placement.x = std::max(0, (windowWidth - placement.width) / 2);
    placement.y = std::max(0, (windowHeight - placement.height) / 2);
    return placement;
}

PixelRect windowRectOf(const ScreenPlacement& placement, const PixelRect& native, int windowWidth,
                       int windowHeight) {
    const int left = std::max(placement.x + native.x * placement.scale, 0);
    const int top = std::max(placement.y + native.y * placement.scale, 0);
    const int right =
        std::min(placement.x + (native.x + native.width) * placement.scale, windowWidth);
    const int bottom =
        std::min(placement.y + (native.y + native.height) * placement.scale, windowHeight);
    // A rect wholly outside the window ends up with right below left or bottom below top; such
    // sizes become 0, which empty() reports.
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

} // namespace pc
