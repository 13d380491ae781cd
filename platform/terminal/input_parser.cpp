// Byte-level parsing of terminal input: one key per control byte, character or sequence.
#include "platform/terminal/input_parser.h"

#include <algorithm>
#include <array>

#include "platform/window/text_input.h"

namespace pc {

namespace {

constexpr unsigned char kEsc = 0x1B;
// Longer held input is no sequence a terminal sends: settle it rather than grow.
constexpr size_t kLongestSequence = 32;

struct FinalKey {
    char final;
    HostKey key;
};

// ESC [ ... final and ESC O final: cursor keys, Home/End, F1..F4.
constexpr auto kFinalKeys = std::to_array<FinalKey>({
    {'A', HostKey::Up},
    {'B', HostKey::Down},
    {'C', HostKey::Right},
    {'D', HostKey::Left},
    {'H', HostKey::Home},
    {'F', HostKey::End},
    {'P', HostKey::F1},
    {'Q', HostKey::F2},
    {'R', HostKey::F3},
    {'S', HostKey::F4},
});

struct TildeKey {
    int number;
    HostKey key;
};

// ESC [ number ~ as xterm, tmux and the rxvt/VT220 family send it.
constexpr auto kTildeKeys = std::to_array<TildeKey>({
    {1, HostKey::Home},   {2, HostKey::Insert},   {3, HostKey::Delete}, {4, HostKey::End},
    {5, HostKey::PageUp}, {6, HostKey::PageDown}, {7, HostKey::Home},   {8, HostKey::End},
    {11, HostKey::F1},    {12, HostKey::F2},      {13, HostKey::F3},    {14, HostKey::F4},
    {15, HostKey::F5},    {17, HostKey::F6},      {18, HostKey::F7},    {19, HostKey::F8},
    {20, HostKey::F9},    {21, HostKey::F10},     {23, HostKey::F11},   {24, HostKey::F12},
});

// The Linux console's ESC [ [ A..E for F1..F5.
constexpr auto kConsoleFunctionKeys =
    std::to_array<HostKey>({HostKey::F1, HostKey::F2, HostKey::F3, HostKey::F4, HostKey::F5});

constexpr KeyMods kAlt{false, false, true};

unsigned char byteAt(std::string_view in, size_t i) {
    return static_cast<unsigned char>(in[i]);
}

bool isParameterByte(unsigned char b) {
    return b >= 0x30 && b <= 0x3F;
}
bool isIntermediateByte(unsigned char b) {
    return b >= 0x20 && b <= 0x2F;
}
bool isFinalByte(unsigned char b) {
    return b >= 0x40 && b <= 0x7E;
}

std::optional<HostKey> finalKey(char final) {
    for (const FinalKey& entry : kFinalKeys)
        if (entry.final == final) return entry.key;
    return std::nullopt;
}

std::optional<HostKey> tildeKey(int number) {
    for (const TildeKey& entry : kTildeKeys)
        if (entry.number == number) return entry.key;
    return std::nullopt;
}

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
KeyMods modsFromParameter(int parameter) {
    if (parameter < 2) return {};
    const int bits = parameter - 1;
    return KeyMods{(bits & 1) != 0, (bits & 4) != 0, (bits & 10) != 0};
}

int utf8Length(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0; // a stray continuation byte or an invalid lead
}

} // namespace

void TerminalInputParser::feed(std::string_view bytes) {
    held_.append(bytes);
    parseHeld(false);
    if (held_.size() > kLongestSequence) parseHeld(true);
}

void TerminalInputParser::timePassed() {
    parseHeld(true);
}

std::vector<BiosKey> TerminalInputParser::takeKeys() {
    std::vector<BiosKey> keys;
    keys.swap(keys_);
    return keys;
}

void TerminalInputParser::parseHeld(bool settle) {
    const std::string_view in = held_;
    size_t pos = 0;
    while (pos < in.size()) {
        const size_t used = parseOne(in.substr(pos), settle);
        if (used == 0) break; // only without `settle`
        pos += used;
    }
    held_.erase(0, pos);
}

size_t TerminalInputParser::parseOne(std::string_view in, bool settle) {
    const unsigned char byte = byteAt(in, 0);
    if (byte == kEsc) return parseEscape(in, settle);
    if (byte >= 0x80) return parseUtf8(in, settle);
    if (byte >= 0x20 && byte < 0x7F)
        keys_.push_back(biosKeyForText(byte));
    else
        pushControl(byte, {});
    return 1;
}

size_t TerminalInputParser::parseEscape(std::string_view in, bool settle) {
    if (in.size() == 1) {
        if (!settle) return 0;
        pushHost(HostKey::Escape);
        return 1;
    }
    const unsigned char next = byteAt(in, 1);
    if (next == '[') return parseCsi(in, settle);
    if (next == 'O') return parseSs3(in, settle);
    // Esc twice, or Esc before a sequence; and Alt with a non-ASCII character, which
    // has no BIOS code, types the character alone.
    if (next == kEsc) {
        pushHost(HostKey::Escape);
        return 1;
    }
    if (next >= 0x80) return 1;
    pushAlt(next);
    return 2;
}

size_t TerminalInputParser::parseCsi(std::string_view in, bool settle) {
    size_t i = 2;
    if (i < in.size() && in[i] == '[') {
        if (i + 1 >= in.size()) return settle ? in.size() : 0;
        const char f = in[i + 1];
        if (f >= 'A' && f <= 'E') pushHost(kConsoleFunctionKeys[static_cast<size_t>(f - 'A')]);
        return i + 2;
    }
    while (i < in.size() && isParameterByte(byteAt(in, i))) ++i;
    while (i < in.size() && isIntermediateByte(byteAt(in, i))) ++i;
    if (i == in.size()) return settle ? in.size() : 0;
    if (isFinalByte(byteAt(in, i))) {
        decodeCsi(in.substr(2, i - 2), in[i]);
        return i + 1;
    }
    return i; // a byte that no sequence holds ends this one unfinished; it is read afresh
}

void TerminalInputParser::decodeCsi(std::string_view params, char final) {
    // Private, intermediate or sub-parameter forms are reports, not keys.
    if (params.find_first_not_of("0123456789;") != std::string_view::npos) return;
    std::array<int, 2> numbers{};
    size_t index = 0;
    for (const char c : params) {
        if (c == ';') {
            ++index;
        } else if (index < numbers.size()) {
            numbers[index] = std::min(numbers[index] * 10 + (c - '0'), 10000);
        }
    }
    const KeyMods mods = modsFromParameter(numbers[1]);
    if (final == '~') {
        pushHost(tildeKey(numbers[0]), mods);
    } else if (final == 'Z') {
        KeyMods shifted = mods;
        shifted.shift = true;
        pushHost(HostKey::Tab, shifted);
    } else {
        pushHost(finalKey(final), mods);
    }
}

size_t TerminalInputParser::parseSs3(std::string_view in, bool settle) {
    if (in.size() == 2) {
        if (!settle) return 0;
        pushAlt('O');
        return 2;
    }
    const unsigned char key = byteAt(in, 2);
    if (key < 0x20 || key == 0x7F) { // no SS3 key: it was Alt+O, and this byte comes afresh
        pushAlt('O');
        return 2;
    }
    pushHost(finalKey(static_cast<char>(key)), {});
    return 3;
}

size_t TerminalInputParser::parseUtf8(std::string_view in, bool settle) {
    const auto length = static_cast<size_t>(utf8Length(byteAt(in, 0)));
    if (length == 0) return 1;
    size_t i = 1;
    while (i < length && i < in.size() && (byteAt(in, i) & 0xC0) == 0x80) ++i;
    if (i < length) {
        if (i == in.size() && !settle) return 0;
        return i; // broken: dropped
    }
    for (const char ch : codePageFromUtf8(in.substr(0, length)))
        keys_.push_back(biosKeyForText(static_cast<unsigned char>(ch)));
    return length;
}

void TerminalInputParser::pushControl(unsigned char byte, KeyMods mods) {
    switch (byte) {
    case 0x08:
    case 0x7F: pushHost(HostKey::Backspace, mods); return;
    case 0x09: pushHost(HostKey::Tab, mods); return;
    case 0x0A:
    case 0x0D: pushHost(HostKey::Enter, mods); return;
    default: break;
    }
    // 00h and 1Ch..1Fh (Ctrl+@, Ctrl+\ ...) have no row in the BIOS key table.
    if (byte < 0x01 || byte > 0x1A) return;
    mods.ctrl = true;
    pushHost(HostKey::Letter, mods, static_cast<char>('a' + byte - 1));
}

void TerminalInputParser::pushAlt(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') {
        pushHost(HostKey::Letter, kAlt, static_cast<char>(byte));
    } else if (byte >= 'A' && byte <= 'Z') {
        pushHost(HostKey::Letter, KeyMods{true, false, true}, static_cast<char>(byte - 'A' + 'a'));
    } else if (byte >= '0' && byte <= '9') {
        pushHost(HostKey::Digit, kAlt, static_cast<char>(byte));
    } else if (byte < 0x20 || byte == 0x7F) {
        pushControl(byte, kAlt);
    }
    // Alt with a sign has no BIOS code on a US keyboard table: dropped.
}

void TerminalInputParser::pushHost(HostKey key, KeyMods mods, char letter) {
    if (const std::optional<BiosKey> bios = biosKeyFor(HostKeyEvent{key, letter, mods}))
        keys_.push_back(*bios);
}

void TerminalInputParser::pushHost(std::optional<HostKey> key, KeyMods mods) {
    if (key) pushHost(*key, mods);
}

} // namespace pc
