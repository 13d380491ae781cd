// What shows the emulated screen and feeds the keyboard: a window, a terminal, or a test.
#pragma once

namespace pc {

class Machine;

class Frontend {
  public:
    virtual ~Frontend() = default;
    // Present the screen when it changed and move host input into the key buffer,
    // waiting up to `waitMs` for host events so that a polling program never spins a core.
    // A frontend that shows nothing may wait longer, until input comes or a quit signal.
    virtual void pump(Machine& machine, int waitMs) = 0;
    // Hand the window or terminal back; called once on every way out.
    virtual void restore() {}
    // True once nothing can ever type again (the input stream or the terminal has gone).
    virtual bool inputEnded() const { return false; }
    // Any thread: ends the pump's wait under way at once, or the next one's when none waits,
    // for input that is not a key (a MIDI byte). Never blocks.
    virtual void wake() {}
};

} // namespace pc
