// The SDL2 window frontend: dirty cells drawn into the window surface, keys and text into the BIOS.
#include "platform/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <thread>
#include <vector>

#include "platform/keymap.h"
#include "platform/machine.h"
#include "platform/sdl_subsystem.h"
#include "platform/terminal/quit_signals.h"
#include "platform/window/rasterise.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/sdl_scan_codes.h"
#include "platform/window/text_input.h"

namespace pc {

namespace {
constexpr BiosKey kEscapeKey{0x1B, 0x01};

// A key for the program: behind any held before it, into the BIOS buffer when there is room.
void typeKey(TypeAhead& typeAhead, Machine& machine, BiosKey key) {
    typeAhead.add(key);
    typeAhead.deliver(machine.keys());
}

// Cursor and blinking characters turn on and off about every 16 frames of a 60 Hz display.
constexpr std::chrono::milliseconds kBlinkHalfPeriod{267};
constexpr std::chrono::milliseconds kFrameInterval{16};
constexpr int kLargestStartScale = 2;

// The window opens as large as fits the desktop, up to twice the native size.
int startScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int fits = std::min(usable.w / kNativeWidth, usable.h / kNativeHeight);
    return std::clamp(fits, 1, kLargestStartScale);
}

bool isRightAltOnly(uint16_t mods) {
    return (mods & KMOD_RALT) != 0 && (mods & (KMOD_LALT | KMOD_CTRL)) == 0;
}

// The layout's second and third characters of a key: Shift, or AltGr (Right Alt or SDL's Mode).
bool isShiftedText(uint16_t mods) {
    return (mods & (KMOD_SHIFT | KMOD_RALT | KMOD_MODE)) != 0;
}

bool isEnter(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// Without a display SDL would probe for one and print about it; SDL_VIDEODRIVER still
// reaches displays that need no variable (a bare console, say).
bool displayNamed() {
    return SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr ||
           SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// SDL falls back to drivers that draw nowhere when it finds no display; only a user who
// asks for one by SDL_VIDEODRIVER gets it.
bool drawsNowhereUnasked(const char* driver) {
    if (driver == nullptr) return true;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::string(asked).find(name) == std::string::npos;
}

// SDL backs a window surface with a GPU texture where it can, and then presents the whole
// window on every update: under a virtual X server that is llvmpipe redrawing everything.
// X11's own shared-memory image sends just the rects asked for. SDL_FRAMEBUFFER_ACCELERATION
// in the environment still decides.
void preferOwnFramebuffer() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string(driver) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

} // namespace

void SdlWindowFrontend::SdlDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

std::unique_ptr<SdlWindowFrontend> SdlWindowFrontend::open(std::string& error,
                                                           const std::string& title) {
    std::unique_ptr<SdlWindowFrontend> frontend(new SdlWindowFrontend());
    if (!frontend->create(error, title)) return nullptr; // the destructor hands SDL back
    return frontend;
}

SdlWindowFrontend::~SdlWindowFrontend() {
    restore();
}

bool SdlWindowFrontend::create(std::string& error, const std::string& title) {
    if (!displayNamed()) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // Ctrl+C in the starting terminal keeps ending the program instead of closing the window.
    if (std::string why; !startSdlSubsystem(SDL_INIT_VIDEO, why)) {
        error = "no display: " + why;
        return false;
    }
    videoInitialised_ = true;
    if (drawsNowhereUnasked(SDL_GetCurrentVideoDriver())) {
        error = "no display: SDL found no screen to open a window on";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    preferOwnFramebuffer();
    const int scale = startScale();
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kNativeWidth * scale, kNativeHeight * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        error = sdlError("cannot open a window");
        return false;
    }
    // Drawing straight into the window's own pixels lets a blinking cursor cost one cell,
    // where a renderer would redraw and present the whole window.
    if (SDL_GetWindowSurface(window_.get()) == nullptr) {
        error = sdlError("cannot draw into the window");
        return false;
    }
    SDL_StartTextInput();
    if (const Uint32 type = SDL_RegisterEvents(1); type != static_cast<Uint32>(-1)) {
        std::lock_guard guard(wakeMutex_);
        wakeEventType_ = type;
    }
    return true;
}

void SdlWindowFrontend::wake() {
    std::lock_guard guard(wakeMutex_);
    if (wakeEventType_ == 0 || wakeQueued_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEventType_;
    if (SDL_PushEvent(&event) != 1) wakeQueued_ = false;
}

void SdlWindowFrontend::restore() {
    {
        std::lock_guard guard(wakeMutex_); // no wake pushes into a queue being shut down
        wakeEventType_ = 0;
    }
    if (window_) SDL_StopTextInput();
    window_.reset();
    haveFrame_ = false;
    surfaceStale_ = true;
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialised_ = false;
    }
}

void SdlWindowFrontend::pump(Machine& machine, int waitMs) {
    if (!window_) {
        // Nothing can arrive any more; still wait, so that a polling program stays idle.
        if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        return;
    }
    if (typeAhead_.deliver(machine.keys())) return; // keys taken before come first
    presentIfDue(machine);
    SDL_Event event{};
    bool got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
    while (got && window_) {
        handle(machine, event);
        got = SDL_PollEvent(&event) != 0;
    }
    flushRightAltChord(machine);
}

SdlWindowFrontend::FrameKey SdlWindowFrontend::frameKeyNow(Machine& machine) const {
    Video& video = machine.video();
    const auto halfPeriods = (std::chrono::steady_clock::now() - start_) / kBlinkHalfPeriod;
    const bool onPhase = halfPeriods % 2 == 0;
    FrameKey key;
    key.textGeneration = machine.text().generation();
    PictureState& picture = key.picture;
    picture.videoGeneration = video.generation();
    picture.rows = video.rows();
    picture.blinkEnabled = video.blink();
    picture.cursor = video.cursor();
    // A phase that shows nothing must not cause redraws.
    picture.blinkPhase = picture.blinkEnabled && onPhase;
    picture.cursorPhase = picture.cursor.visible() && onPhase;
    return key;
}

void SdlWindowFrontend::presentIfDue(Machine& machine) {
    const bool changed = !haveFrame_ || !(frameKeyNow(machine) == shown_);
    if (!changed && !surfaceStale_) return;
    if (std::chrono::steady_clock::now() - lastPresent_ < kFrameInterval) return;
    present(machine, false);
}

void SdlWindowFrontend::presentNow(Machine& machine) {
    if (!window_) return;
    canvas_.invalidate();
    present(machine, true);
}

void SdlWindowFrontend::presentChanges(Machine& machine) {
    if (window_) present(machine, false);
}

// The key is taken before the cells are read, so that a store while drawing shows as a
// change next time.
void SdlWindowFrontend::present(Machine& machine, bool wholeWindow) {
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) return;
    const FrameKey key = frameKeyNow(machine);
    const std::vector<SDL_Rect> rects =
        canvas_.draw(machine, key.picture, surface, wholeWindow || surfaceStale_);
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
    shown_ = key;
    haveFrame_ = true;
    surfaceStale_ = false;
    lastPresent_ = std::chrono::steady_clock::now();
}

void SdlWindowFrontend::handle(Machine& machine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: requestClose(machine); break;
    case SDL_KEYDOWN: handleKeyDown(machine, event); break;
    case SDL_TEXTINPUT: handleText(machine, event.text.text); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event); break;
    // Where SDL keeps the window surface in a texture, a lost device loses the picture.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: surfaceStale_ = true; break;
    default:
        if (event.type == wakeEventType_) wakeQueued_ = false; // taken: ends this pump's wait
        break;
    }
}

// A resize replaces the window surface and an expose loses what the window showed: both are
// drawn again in full.
void SdlWindowFrontend::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: surfaceStale_ = true; break;
    default: break;
    }
}

void SdlWindowFrontend::handleKeyDown(Machine& machine, const SDL_Event& event) {
    flushRightAltChord(machine);
    const SDL_Keysym& sym = event.key.keysym;
    textIsChord_ = isCommandChord(sym.mod);
    textKey_ = TextKey{usScanCodeAt(sym.scancode), isShiftedText(sym.mod)};
    if (isEnter(sym.sym) && (sym.mod & KMOD_ALT) != 0) {
        if (event.key.repeat == 0) toggleFullScreen();
        return;
    }
    const std::optional<HostKeyEvent> hostKey = hostKeyFor(sym.sym, sym.mod);
    if (!hostKey) return;
    const std::optional<BiosKey> bios = biosKeyFor(*hostKey);
    if (!bios) return;
    if (isRightAltOnly(sym.mod)) {
        rightAlt_ = RightAltChord{true, *bios, hostKey->letter};
        textIsChord_ = false;
        return;
    }
    typeKey(typeAhead_, machine, *bios);
}

void SdlWindowFrontend::handleText(Machine& machine, const char* text) {
    const std::string chars = codePageFromUtf8(text);
    if (rightAlt_.pending) {
        const bool ownCharacter =
            chars.size() == 1 && rightAlt_.plain != 0 &&
            std::tolower(static_cast<unsigned char>(chars[0])) == rightAlt_.plain;
        if (ownCharacter) {
            flushRightAltChord(machine); // plain Alt: the BIOS key stands
            return;
        }
        rightAlt_.pending = false; // AltGr: the layout's character wins
    } else if (textIsChord_) {
        return;
    }
    // The key typed the first character; any more (a dead key's own sign, say) came with it.
    for (char c : chars) {
        typeKey(typeAhead_, machine,
                biosKeyForText(static_cast<uint8_t>(c), textKey_.scan, textKey_.shifted));
        textKey_ = TextKey{};
    }
    textKey_ = TextKey{};
}

void SdlWindowFrontend::flushRightAltChord(Machine& machine) {
    if (!rightAlt_.pending) return;
    rightAlt_.pending = false;
    typeKey(typeAhead_, machine, rightAlt_.key);
}

// Closing the window leaves no one to answer, as a terminal that hangs up: for a program that
// keeps its unsaved work then, the next key wait ends it as SIGHUP does, through its own
// shutdown. Elsewhere (and where quit signals are not caught) Esc leads to the exit question.
void SdlWindowFrontend::requestClose(Machine& machine) {
    closeRequested_ = true;
    if (!machine.windowCloseHangsUp() || !noteQuitRequest(SIGHUP))
        typeKey(typeAhead_, machine, kEscapeKey);
}

void SdlWindowFrontend::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    surfaceStale_ = true;
}

std::unique_ptr<Frontend> makeWindowFrontend(std::string& error) {
    return SdlWindowFrontend::open(error);
}

} // namespace pc
