// The terminal frontend: the emulated screen drawn with 24-bit colour escape sequences, and
// the terminal's keys typed into the BIOS keyboard buffer.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/frontend.h"
#include "platform/terminal/held_stderr.h"
#include "platform/terminal/input_parser.h"
#include "platform/terminal/layout_map.h"
#include "platform/terminal/terminal_renderer.h"
#include "platform/terminal/terminal_session.h"
#include "platform/type_ahead.h"
#include "platform/video.h"
#include "platform/wake_event.h"

namespace pc {

// Ctrl+letters are keys of the programs (Ctrl+W saves), so the terminal sends no signals:
// Ctrl+C arrives as the key 03h. Ending the program from outside takes kill(1), and the
// terminal is handed back then too; a stop from outside (SIGTSTP) hands it back until the
// program continues, and the whole screen is drawn again then. Standard error is held while
// the frontend owns the terminal and written out when it is handed back.
class TerminalFrontend : public Frontend {
  public:
    // Takes over the terminal on `inFd`/`outFd`; nullptr with a one-line reason if it cannot.
    // Characters of `layout`'s rows of character keys are typed with the US key that types them.
    static std::unique_ptr<TerminalFrontend> open(int inFd, int outFd, std::string& error,
                                                  KeyboardLayout layout = KeyboardLayout::Us);
    ~TerminalFrontend() override;
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    void pump(Machine& machine, int waitMs) override;
    void restore() override;
    bool inputEnded() const override { return inputEnded_; }
    void wake() override { wake_.signal(); }

  private:
    using Clock = std::chrono::steady_clock;

    struct TerminalSize {
        int cols = Video::kCols, rows = 50;
        bool operator==(const TerminalSize&) const = default;
    };
    // Everything whose change makes a new frame due.
    struct FrameKey {
        uint32_t textGeneration = 0, videoGeneration = 0;
        bool blink = true;
        CursorState cursor{};
        TerminalSize size{};
        bool operator==(const FrameKey& other) const;
    };

    TerminalFrontend(int inFd, int outFd, KeyboardLayout layout)
        : inFd_(inFd), outFd_(outFd), layout_(layout) {}
    void presentIfDue(Machine& machine, Clock::time_point now);
    void readInput(Clock::time_point now);
    bool deliverKeys(Machine& machine);
    TerminalSize querySize() const;
    void writeOut(const std::string& bytes) const;

    int inFd_ = -1;
    int outFd_ = -1;
    KeyboardLayout layout_ = KeyboardLayout::Us;
    TerminalSession session_;
    HeldStandardError heldErrors_;
    TerminalRenderer renderer_;
    TerminalInputParser parser_;
    TypeAhead typeAhead_;
    WakeEvent wake_;
    TerminalSize size_{};
    FrameKey shownKey_{};
    bool haveShown_ = false;
    bool frameDeferred_ = false;
    bool inputEnded_ = false;
    Clock::time_point nextFrame_{};
    Clock::time_point escapeDeadline_{};
};

// The frontend on standard input and output; nullptr with a one-line reason when they are
// not a terminal. MARVOLT_KEYBOARD names the keyboard layout; an unknown name is said on
// standard error and read as US.
std::unique_ptr<Frontend> makeTerminalFrontend(std::string& error);

} // namespace pc
