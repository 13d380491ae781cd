// Where the native 640x400 picture goes in a window of any size: whole-number scale, centred.
#pragma once

namespace pc {

struct ScreenPlacement {
    int x = 0, y = 0;          // top-left corner in the window's pixels
    int width = 0, height = 0; // the scaled picture
    int scale = 1;
};

struct PixelRect {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The largest whole scale that fits, at least 1; a window smaller than the picture
// shows its top-left part, since the title and status lines live there.
ScreenPlacement placeScreen(int windowWidth, int windowHeight);

// Where the native pixels of `native` land in the window, cut to the window's size.
PixelRect windowRectOf(const ScreenPlacement& placement, const PixelRect& native, int windowWidth,
                       int windowHeight);

} // namespace pc
