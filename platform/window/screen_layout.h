// Where the native 640x400 picture goes in a window of any size: whole-number scale, centred.
#pragma once

namespace pc {

struct ScreenPlacement {
    int x = 0, y = 0;          // top-left corner in the window's pixels
    int width = 0, height = 0; // the scaled picture
    int scale = 1;
};

// The largest whole scale that fits, at least 1; a window smaller than the picture
// shows its top-left part, since the title and status lines live there.
ScreenPlacement placeScreen(int windowWidth, int windowHeight);

} // namespace pc
