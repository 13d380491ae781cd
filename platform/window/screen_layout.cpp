// Integer scaling of the native picture into the window.
#include "platform/window/screen_layout.h"

#include <algorithm>

#include "platform/window/rasterise.h"

namespace pc {

ScreenPlacement placeScreen(int windowWidth, int windowHeight) {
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

} // namespace pc
