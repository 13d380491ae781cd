// The SDL2 window that shows the emulated text screen and types host keys into the BIOS buffer.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/frontend.h"
#include "platform/keyboard.h"
#include "platform/type_ahead.h"
#include "platform/video.h"
#include "platform/window/dirty_cells.h"
#include "platform/window/surface_canvas.h"

struct SDL_Window;
union SDL_Event;

namespace pc {

inline constexpr const char* kDefaultWindowTitle = "Marvolt";

// All calls but wake belong on the thread that opened the window (the program's thread).
class SdlWindowFrontend : public Frontend {
  public:
    // Opens the window, or gives nullptr and a one-line reason when there is no display.
    static std::unique_ptr<SdlWindowFrontend> open(std::string& error,
                                                   const std::string& title = kDefaultWindowTitle);
    ~SdlWindowFrontend() override;
    SdlWindowFrontend(const SdlWindowFrontend&) = delete;
    SdlWindowFrontend& operator=(const SdlWindowFrontend&) = delete;

    // Presents the screen when it changed (at most ~60 times a second), then waits up to
    // `waitMs` for host events and moves every waiting key into the BIOS buffer.
    void pump(Machine& machine, int waitMs) override;
    // Closes the window and hands the video subsystem back; safe to call again.
    void restore() override;
    // Any thread: an event of our own in SDL's queue ends the pump's wait.
    void wake() override;

    // Draws and presents the whole current screen now, whatever changed or not.
    void presentNow(Machine& machine);
    // Draws and presents what changed since the last picture now, not waiting for a frame.
    void presentChanges(Machine& machine);
    // Set once the user closed the window. A close is a hang-up: the program's next key wait
    // ends it as SIGHUP does.
    bool closeRequested() const { return closeRequested_; }

  private:
    struct SdlDeleter {
        void operator()(SDL_Window* window) const;
    };
    // Everything the picture depends on; an unchanged key needs no look at the cells.
    struct FrameKey {
        uint32_t textGeneration = 0;
        PictureState picture{};
        bool operator==(const FrameKey& other) const = default;
    };

    SdlWindowFrontend() = default;
    bool create(std::string& error, const std::string& title);
    FrameKey frameKeyNow(Machine& machine) const;
    void presentIfDue(Machine& machine);
    void present(Machine& machine, bool wholeWindow);
    void handle(Machine& machine, const SDL_Event& event);
    void handleKeyDown(Machine& machine, const SDL_Event& event);
    void handleText(Machine& machine, const char* text);
    void handleWindowEvent(const SDL_Event& event);
    void flushRightAltChord(Machine& machine);
    void requestClose(Machine& machine);
    void toggleFullScreen();

    bool videoInitialised_ = false;
    // The wake's event type, 0 while there is no queue to push it to; set under the mutex.
    std::mutex wakeMutex_;
    uint32_t wakeEventType_ = 0;
    std::atomic<bool> wakeQueued_{false}; // one wake in the queue stands for any number
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    SurfaceCanvas canvas_{};
    // Right Alt is Alt on some layouts and AltGr on others: its BIOS key waits for the
    // text of the same press, which wins when it is not just the key's own character.
    struct RightAltChord {
        bool pending = false;
        BiosKey key{};
        char plain = 0;
    };

    // SDL's text event carries no key: the key-down just before it tells which key typed the
    // text, and whether Shift or AltGr was down for it.
    struct TextKey {
        uint8_t scan = 0;
        bool shifted = false;
    };

    FrameKey shown_{};
    RightAltChord rightAlt_{};
    TextKey textKey_{};
    TypeAhead typeAhead_;
    bool haveFrame_ = false;   // the window shows a picture of `shown_`
    bool surfaceStale_ = true; // the window surface was replaced or lost its contents
    bool textIsChord_ = false; // the last key press held Ctrl or Alt: drop its text
    bool closeRequested_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastPresent_{};
};

// The window frontend behind the plain Frontend interface, titled "Marvolt".
std::unique_ptr<Frontend> makeWindowFrontend(std::string& error);

} // namespace pc
