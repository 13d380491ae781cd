// A full screen of a program: drawn on entry, then given its keys and idle turns by runScreen.
#pragma once
#include <cstdint>

#include "common/textui/key.h"

namespace marvolt {

// What a key asks of the screen loop.
enum class Next : uint8_t {
    Stay,   // go on polling
    Redraw, // draw the whole screen again, then go on polling
    Leave,  // end the screen; the program's own state says what comes next
};

class Screen {
  public:
    virtual ~Screen() = default;
    // The whole screen: on entry, and again for Next::Redraw.
    virtual void draw() = 0;
    // A key the program's shared keys did not take.
    virtual Next onKey(Key key) = 0;
    // Every turn of the polling loop, before the keyboard is looked at (row 13 while playing).
    virtual void onIdle() {}
    // Once, after the key that ended the screen.
    virtual void onLeave() {}
    // True when the screen ended without a key (it found nothing to show on entry); looked
    // at after draw and after every key.
    virtual bool endedByItself() const { return false; }
    // What the program exits with when this screen was its whole run; asked after onLeave.
    virtual int exitCode() const { return 0; }
    // False while the screen shows no title bar (a help screen showing the song's message).
    virtual bool showsTitle() const { return true; }
};

} // namespace marvolt
