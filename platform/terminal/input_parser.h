// Terminal input bytes (text, control bytes, xterm/tmux escape sequences) to BIOS keys.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/keymap.h"

namespace pc {

// Fed the bytes as they arrive. A sequence cut short at the end of what arrived is held
// until more bytes come or the caller says that the escape timeout ran out: only then is a
// lone ESC the Esc key, and an unfinished sequence dropped.
class TerminalInputParser {
  public:
    void feed(std::string_view bytes);
    // Nothing followed within the escape timeout: settle what is held.
    void timePassed();
    // Holds the start of a sequence that more bytes may complete.
    bool waiting() const { return !held_.empty(); }
    // The keys parsed so far, oldest first; the parser forgets them.
    std::vector<BiosKey> takeKeys();

  private:
    // Each returns the bytes it consumed from the front of `in`, 0 when it needs more.
    size_t parseOne(std::string_view in, bool settle);
    size_t parseEscape(std::string_view in, bool settle);
    size_t parseCsi(std::string_view in, bool settle);
    size_t parseSs3(std::string_view in, bool settle);
    size_t parseUtf8(std::string_view in, bool settle);
    void parseHeld(bool settle);

    void decodeCsi(std::string_view params, char final);
    void pushControl(unsigned char byte, KeyMods mods);
    void pushAlt(unsigned char byte);
    void pushHost(HostKey key, KeyMods mods = {}, char letter = 0);
    void pushHost(std::optional<HostKey> key, KeyMods mods);

    std::string held_;
    std::vector<BiosKey> keys_;
};

} // namespace pc
