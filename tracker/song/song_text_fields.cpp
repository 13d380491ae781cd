// Cell fields as the pattern editor shows them, with "$" + hex for the values it cannot show.
#include "tracker/song/song_text_fields.h"

#include <charconv>

namespace marvolt::songtext {

namespace {

constexpr std::array<const char*, 12> kNoteNames = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                    "F#", "G-", "G#", "A-", "A#", "B-"};
constexpr char kEffectLetters[] = "ABCDEFGHIJKLMNOPQRSTU";
constexpr uint8_t kHighestEffect = 21;
constexpr uint8_t kHighestShownInstrument = 99;
constexpr uint8_t kLoudest = 63;
constexpr int kHighestOctave = 7;
constexpr char kEscapeMark = '$';

std::string escaped(uint8_t value) {
    return kEscapeMark + hexByte(value);
}

bool isEscaped(std::string_view word, size_t length) {
    return word.size() == length && word[0] == kEscapeMark;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string noteText(uint8_t note) {
    if (note == kEmpty) return "...";
    if (note == kNoteCut) return "^^.";
    const int octave = note >> 4, semitone = note & 0x0F;
    if (octave <= kHighestOctave && semitone >= 1 && semitone <= 12)
        return std::string(kNoteNames[static_cast<size_t>(semitone - 1)]) +
               static_cast<char>('0' + octave);
    return escaped(note);
}

std::string instrumentText(uint8_t instrument) {
    if (instrument == kEmpty) return "..";
    return instrument <= kHighestShownInstrument ? twoDigits(instrument) : escaped(instrument);
}

std::string volumeText(uint8_t volume) {
    if (volume == kEmpty) return "..";
    return volume <= kLoudest ? twoDigits(kLoudest - volume) : escaped(volume);
}

std::string effectText(uint8_t effect, uint8_t param) {
    if (effect == 0) return param == 0 ? "..." : "." + hexByte(param);
    if (effect <= kHighestEffect) return kEffectLetters[effect - 1] + hexByte(param);
    return escaped(effect) + hexByte(param);
}

} // namespace

std::string twoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

std::string hexByte(uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::optional<uint8_t> parseHexByte(std::string_view word) {
    if (word.size() != 2) return std::nullopt;
    const int high = hexDigit(word[0]), low = hexDigit(word[1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<uint8_t>(high * 16 + low);
}

std::optional<int> parseDecimal(std::string_view word, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < 0 || value > highest)
        return std::nullopt;
    return value;
}

std::string quote(std::span<const char> text) {
    size_t length = text.size();
    while (length > 0 && text[length - 1] == ' ') --length;
    std::string out = "\"";
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c == '"' || c == '\\')
            out += {'\\', static_cast<char>(c)};
        else if (c == 0)
            out += "\\0";
        else if (c < 0x20 || c > 0x7E)
            out += "\\x" + hexByte(c);
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

std::optional<std::string> unquote(std::string_view word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < word.size(); ++i) {
        if (word[i] != '\\') {
            out += word[i];
            continue;
        }
        if (i + 2 >= word.size()) return std::nullopt;
        const char kind = word[++i];
        if (kind == '0')
            out += '\0';
        else if (kind == '"' || kind == '\\')
            out += kind;
        else if (kind == 'x' && i + 3 < word.size()) {
            const auto value = parseHexByte(word.substr(i + 1, 2));
            if (!value) return std::nullopt;
            out += static_cast<char>(*value);
            i += 2;
        } else
            return std::nullopt;
    }
    return out;
}

std::string cellText(const Cell& c) {
    return noteText(c.note) + " " + instrumentText(c.instrument) + " " + volumeText(c.volume) +
           " " + effectText(c.effect, c.param);
}

std::optional<uint8_t> parseNote(std::string_view word) {
    if (word == "...") return kEmpty;
    if (word == "^^.") return kNoteCut;
    if (isEscaped(word, 3)) return parseHexByte(word.substr(1));
    if (word.size() != 3 || word[2] < '0' || word[2] > '0' + kHighestOctave) return std::nullopt;
    for (size_t s = 0; s < kNoteNames.size(); ++s)
        if (word.substr(0, 2) == kNoteNames[s])
            return static_cast<uint8_t>((word[2] - '0') * 16 + s + 1);
    return std::nullopt;
}

std::optional<uint8_t> parseInstrument(std::string_view word) {
    if (word == "..") return kEmpty;
    if (isEscaped(word, 3)) {
        const auto value = parseHexByte(word.substr(1));
        if (value && *value > kHighestShownInstrument && *value != kEmpty) return value;
        return std::nullopt;
    }
    if (word.size() != 2) return std::nullopt;
    const auto value = parseDecimal(word, kHighestShownInstrument);
    return value ? std::optional<uint8_t>(static_cast<uint8_t>(*value)) : std::nullopt;
}

std::optional<uint8_t> parseVolume(std::string_view word) {
    if (word == "..") return kEmpty;
    if (isEscaped(word, 3)) {
        const auto value = parseHexByte(word.substr(1));
        if (value && *value > kLoudest && *value != kEmpty) return value;
        return std::nullopt;
    }
    if (word.size() != 2) return std::nullopt;
    const auto shown = parseDecimal(word, kLoudest);
    return shown ? std::optional<uint8_t>(static_cast<uint8_t>(kLoudest - *shown)) : std::nullopt;
}

bool parseEffect(std::string_view word, uint8_t& effect, uint8_t& param) {
    if (word == "...") {
        effect = param = 0;
        return true;
    }
    if (isEscaped(word, 5)) {
        const auto e = parseHexByte(word.substr(1, 2)), p = parseHexByte(word.substr(3, 2));
        if (!e || !p || *e <= kHighestEffect) return false;
        effect = *e;
        param = *p;
        return true;
    }
    if (word.size() != 3) return false;
    const auto p = parseHexByte(word.substr(1));
    if (!p) return false;
    if (word[0] == '.')
        effect = 0;
    else if (word[0] >= 'A' && word[0] <= 'A' + kHighestEffect - 1)
        effect = static_cast<uint8_t>(word[0] - 'A' + 1);
    else
        return false;
    param = *p;
    return true;
}

std::optional<std::vector<std::string>> splitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        const size_t start = i;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
            if (i >= line.size()) return std::nullopt;
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        }
        words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace marvolt::songtext
