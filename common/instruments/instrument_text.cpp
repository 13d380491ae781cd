// Reading the text form of instruments: one line at a time, every value range-checked, so that
// a typing slip stops the build with the line it is on instead of shipping a wrong patch.
#include "common/instruments/instrument_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace marvolt {

namespace {

// One operator column: its name in messages, its largest value, and where it goes. Volume and
// sustain are shown loudest-highest, as the instrument editor shows them.
struct OperatorColumn {
    const char* name;
    uint8_t largest;
    void (*store)(OperatorFields<uint8_t>& op, uint8_t value);
};

constexpr std::array<OperatorColumn, 8> kOperatorColumns = {{
    {"mult", 15, [](OperatorFields<uint8_t>& op, uint8_t v) { op.setMultiplier(v); }},
    {"volume", 63, [](OperatorFields<uint8_t>& op, uint8_t v) { op.setAttenuation(63 - v); }},
    {"ksl", 3, [](OperatorFields<uint8_t>& op, uint8_t v) { op.setLevelScaling(v); }},
    {"attack", 15, [](OperatorFields<uint8_t>& op, uint8_t v) { op.setAttack(v); }},
    {"decay", 15, [](OperatorFields<uint8_t>& op, uint8_t v) { op.setDecay(v); }},
    {"sustain", 15, [](OperatorFields<uint8_t>& op, uint8_t v) { op.setSustainLevel(15 - v); }},
    {"release", 15, [](OperatorFields<uint8_t>& op, uint8_t v) { op.setRelease(v); }},
    {"wave", 7, [](OperatorFields<uint8_t>& op, uint8_t v) { op.setWaveform(v); }},
}};

struct OperatorFlag {
    const char* name;
    void (*set)(OperatorFields<uint8_t>& op);
};

constexpr std::array<OperatorFlag, 4> kOperatorFlags = {{
    {"tremolo", [](OperatorFields<uint8_t>& op) { op.setTremolo(true); }},
    {"vibrato", [](OperatorFields<uint8_t>& op) { op.setVibrato(true); }},
    {"sustained", [](OperatorFields<uint8_t>& op) { op.setSustaining(true); }},
    {"keyscale", [](OperatorFields<uint8_t>& op) { op.setKeyScaling(true); }},
}};

struct Word {
    std::string text;
    bool quoted = false;
};

// The words of a line up to its comment; a quoted word may hold blanks and "#".
std::optional<std::vector<Word>> splitWords(std::string_view line, std::string& error) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "a quoted name has no closing quote";
                return std::nullopt;
            }
            words.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '#')
                ++end;
            words.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return words;
}

std::optional<uint8_t> number(const std::string& word, uint8_t largest) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value > largest)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

// A name the instrument editor's DOS-name column could have typed: capitals, digits and ".".
bool isDosName(const std::string& name) {
    if (name.empty() || name.size() > 12) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
    });
}

bool isLongName(const std::string& name) {
    if (name.size() > 27) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

template <size_t N> FixedText<N> fixedText(const std::string& s) {
    FixedText<N> t = blankText<N>();
    std::copy(s.begin(), s.end(), t.begin());
    return t;
}

class Reader {
  public:
    // False with `error` set when the line is wrong.
    bool line(const std::vector<Word>& words, int number, std::string& error) {
        const std::string& keyword = words[0].text;
        if (keyword == "instrument") return instrument(words, number, error);
        if (!current_) {
            error = "\"" + keyword + "\" before the first instrument";
            return false;
        }
        if (keyword == "connection") return connection(words, error);
        if (keyword == "modulator")
            return op(words, OperatorRole::Modulator, seenModulator_, error);
        if (keyword == "carrier") return op(words, OperatorRole::Carrier, seenCarrier_, error);
        error = "unknown line \"" + keyword + "\"";
        return false;
    }

    // Completes the instrument being read; false when a line of it is missing.
    bool finish(std::string& error) {
        if (!current_) return true;
        const char* missing = !seenConnection_  ? "connection"
                              : !seenModulator_ ? "modulator"
                              : !seenCarrier_   ? "carrier"
                                                : nullptr;
        if (missing) {
            error = "instrument " + name_ + " of line " + std::to_string(current_->line) +
                    " has no " + missing + " line";
            return false;
        }
        done_.push_back(*current_);
        current_.reset();
        return true;
    }

    std::vector<TextInstrument> take() { return std::move(done_); }

  private:
    bool instrument(const std::vector<Word>& words, int number, std::string& error) {
        if (!finish(error)) return false;
        if (words.size() != 4 || words[1].quoted || !words[2].quoted) {
            error = "expected: instrument NAME.INS \"Long name\" pitched|drum";
            return false;
        }
        const std::string& name = words[1].text;
        if (!isDosName(name)) {
            error = "\"" + name + "\" is no DOS name (1 to 12 of A-Z, 0-9 and \".\")";
            return false;
        }
        if (!isLongName(words[2].text)) {
            error = "the long name is more than 27 plain characters";
            return false;
        }
        const bool used = std::any_of(done_.begin(), done_.end(), [&](const TextInstrument& t) {
            return t.instrument.dosName == fixedText<12>(name);
        });
        if (used) {
            error = name + " is named twice";
            return false;
        }
        TextInstrument t;
        if (words[3].text == "pitched")
            t.sound = InstrumentSound::Pitched;
        else if (words[3].text == "drum")
            t.sound = InstrumentSound::Drum;
        else {
            error = "\"" + words[3].text + "\" is neither pitched nor drum";
            return false;
        }
        t.instrument.dosName = fixedText<12>(name);
        t.instrument.longName = fixedText<27>(words[2].text);
        t.line = number;
        current_ = t;
        name_ = name;
        seenConnection_ = seenModulator_ = seenCarrier_ = false;
        return true;
    }

    bool connection(const std::vector<Word>& words, std::string& error) {
        if (seenConnection_) return twice("connection", error);
        std::optional<uint8_t> feedback;
        if (words.size() == 4 && words[2].text == "feedback") feedback = number(words[3].text, 7);
        const std::string& kind = words.size() > 1 ? words[1].text : "";
        if (!feedback || (kind != "fm" && kind != "am")) {
            error = "expected: connection fm|am feedback 0-7";
            return false;
        }
        current_->instrument.setConnection(kind == "am" ? 1 : 0);
        current_->instrument.setFeedback(*feedback);
        seenConnection_ = true;
        return true;
    }

    bool op(const std::vector<Word>& words, OperatorRole role, bool& seen, std::string& error) {
        if (seen) return twice(words[0].text, error);
        if (words.size() < 1 + kOperatorColumns.size()) {
            error = words[0].text + " needs mult volume ksl attack decay sustain release wave";
            return false;
        }
        OperatorFields<uint8_t> fields = current_->instrument.op(role);
        for (size_t i = 0; i < kOperatorColumns.size(); ++i) {
            const OperatorColumn& column = kOperatorColumns[i];
            const std::optional<uint8_t> v = number(words[1 + i].text, column.largest);
            if (!v) {
                error = words[0].text + " " + column.name + " \"" + words[1 + i].text +
                        "\" is not 0 to " + std::to_string(column.largest);
                return false;
            }
            column.store(fields, *v);
        }
        for (size_t i = 1 + kOperatorColumns.size(); i < words.size(); ++i) {
            const auto flag =
                std::find_if(kOperatorFlags.begin(), kOperatorFlags.end(),
                             [&](const OperatorFlag& f) { return words[i].text == f.name; });
            if (flag == kOperatorFlags.end()) {
                error = "unknown flag \"" + words[i].text +
                        "\" (tremolo, vibrato, sustained, keyscale)";
                return false;
            }
            flag->set(fields);
        }
        seen = true;
        return true;
    }

    bool twice(const std::string& what, std::string& error) {
        error = "a second " + what + " line for " + name_;
        return false;
    }

    std::vector<TextInstrument> done_;
    std::optional<TextInstrument> current_;
    std::string name_;
    bool seenConnection_ = false, seenModulator_ = false, seenCarrier_ = false;
};

} // namespace

InstrumentTextResult parseInstrumentText(std::string_view text) {
    Reader reader;
    InstrumentTextResult result;
    int number = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        std::string error;
        const std::optional<std::vector<Word>> words = splitWords(line, error);
        if (words && !words->empty() && reader.line(*words, number, error)) continue;
        if (error.empty()) continue; // a blank or comment line
        result.error = "line " + std::to_string(number) + ": " + error;
        return result;
    }
    std::string error;
    if (!reader.finish(error)) {
        result.error = "at the end: " + error;
        return result;
    }
    result.instruments = reader.take();
    if (result.instruments.empty()) result.error = "no instruments";
    return result;
}

} // namespace marvolt
