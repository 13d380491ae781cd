// Text -> Song. The Song starts in the new-song state; every line sets the fields it names, and
// the derived fields (voices, four-operator mask, depth register, last order) are then set as
// the song reader sets them, so the result equals loading the song file the text describes.
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>

#include "tracker/song/song_decoder.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_format.h"
#include "tracker/song/song_reset.h"
#include "tracker/song/song_text.h"
#include "tracker/song/song_text_fields.h"

namespace marvolt {

namespace {

using namespace songtext;
using Words = std::vector<std::string>;

// One Parser object takes the text line by line: the first line that is neither blank nor a
// comment must be the format line, and later ones go to readRow when their first word starts with
// a digit, otherwise to the handler listed for that word. Plain fields go straight into the Song,
// while flags, setup bytes and stereo slots wait in members until finish applies them after the
// last line. Rows depend on the pattern line before them. Bad input throws ParseFailure, which run
// turns into an error with its line number.
constexpr const char* kFormatLine = "marvolt-song";
constexpr int kFormatVersion = 1;
constexpr int kRegisterBytes = 11;
constexpr int kHighestChannel = 31; // five bits in the track setup byte

// Carries only the message, since the helpers don't know the line; run adds the number. It has no
// standard base class, so a handler for std::exception would not catch it.
struct ParseFailure {
    std::string message;
};

class Parser {
  public:
    // finish applies setup_ and slots_ for all tracks, so both are filled from the new song first:
    // a track that no line names then keeps its new-song setup. Tracks count from 1, the arrays
    // from 0.
    Parser() : song_(makeNewSong()) {
        for (int t = 1; t <= kTracks; ++t) {
            setup_[static_cast<size_t>(t - 1)] = trackSetupByte(song_->track(t));
            slots_[static_cast<size_t>(t - 1)] = song_->track(t).stereoPos;
        }
    }

    // Returns null with `error` set at the first bad line. Success moves song_ out, so a Parser
    // serves one run.
    std::unique_ptr<Song> run(std::string_view text, SongTextError& error) {
        int number = 0;
        bool sawFormat = false;
        size_t start = 0;
        // With <= an unterminated last line and a final newline both end well: for "a\n" start
        // goes 0, 2, 3, and the empty line at 2 is skipped as blank.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Counted before blank lines and comments are skipped, so an error names the line's
            // real place in the text, from 1.
            ++number;
            start = end + 1;
            if (isBlankOrComment(line)) continue;
            try {
                if (!sawFormat)
                    readFormat(line);
                else
                    readLine(line);
                sawFormat = true;
            } catch (const ParseFailure& failure) {
                error = SongTextError{number, failure.message};
                return nullptr;
            }
        }
        if (!sawFormat) {
            error = SongTextError{0, "not a song text: no \"marvolt-song 1\" line"};
            return nullptr;
        }
        finish();
        return std::move(song_);
    }

  private:
    [[noreturn]] static void fail(const std::string& message) { throw ParseFailure{message}; }

    // A # opens a comment only as the first character after blanks; further on it belongs to the
    // line, as in a quoted name.
    static bool isBlankOrComment(std::string_view line) {
        const size_t first = line.find_first_not_of(" \t");
        return first == std::string_view::npos || line[first] == '#';
    }

    static Words words(std::string_view line) {
        auto w = splitWords(line);
        if (!w) fail("a quoted text is not closed");
        return *w;
    }

    // `count` includes the keyword in w[0], so the message gives one less: "track" needs 6 words
    // and reports 5 values.
    static void expectCount(const Words& w, size_t count) {
        if (w.size() != count)
            fail("\"" + w[0] + "\" takes " + std::to_string(count - 1) + " value(s)");
    }

    // Callers narrow the result to uint8_t or use it as an index without another check, so the
    // range given here must fit the target.
    static int number(const std::string& word, int lowest, int highest, const char* what) {
        const auto value = parseDecimal(word, highest);
        if (!value || *value < lowest)
            fail(std::string(what) + " must be " + std::to_string(lowest) + " to " +
                 std::to_string(highest) + ", not \"" + word + "\"");
        return *value;
    }

    static bool onOff(const std::string& word) {
        if (word == "on") return true;
        if (word == "off") return false;
        fail("expected on or off, not \"" + word + "\"");
    }

    // A shorter text is padded with blanks, one of exactly N characters fills the field with no
    // terminator, and a longer one is refused, not cut. The checks come before the fill, so a
    // refused text leaves the field alone.
    template <size_t N>
    static void setText(FixedText<N>& field, const std::string& word, const char* what) {
        const auto text = unquote(word);
        if (!text) fail(std::string(what) + " must be a quoted text");
        if (text->size() > N)
            fail(std::string(what) + " is longer than " + std::to_string(N) + " characters");
        field.fill(' ');
        std::copy(text->begin(), text->end(), field.begin());
    }

    void readFormat(std::string_view line) {
        const Words w = words(line);
        if (w.size() != 2 || w[0] != kFormatLine || w[1] != std::to_string(kFormatVersion))
            fail("a song text begins with \"marvolt-song 1\"");
    }

    void readLine(std::string_view line) {
        const Words w = words(line);
        // readRow gets the raw line, not the words, because it has to cut at the bars first.
        if (std::isdigit(static_cast<unsigned char>(w[0][0]))) return readRow(line);
        using Handler = void (Parser::*)(const Words&);
        // Handlers get the keyword too, as w[0]; readFlag needs it to tell its four lines apart.
        static const std::map<std::string, Handler, std::less<>> kHandlers = {
            {"name", &Parser::readName},          {"composer", &Parser::readComposer},
            {"speed", &Parser::readSpeed},        {"stereo", &Parser::readFlag},
            {"opl3", &Parser::readFlag},          {"tremolo-depth", &Parser::readFlag},
            {"vibrato-depth", &Parser::readFlag}, {"order", &Parser::readOrder},
            {"track", &Parser::readTrack},        {"instrument", &Parser::readInstrument},
            {"message", &Parser::readMessage},    {"pattern", &Parser::readPattern},
        };
        const auto handler = kHandlers.find(w[0]);
        if (handler == kHandlers.end()) fail("unknown line \"" + w[0] + "\"");
        (this->*handler->second)(w);
    }

    void readName(const Words& w) {
        expectCount(w, 2);
        setText(song_->name, w[1], "the name");
    }

    void readComposer(const Words& w) {
        expectCount(w, 2);
        setText(song_->composer, w[1], "the composer");
    }

    void readSpeed(const Words& w) {
        expectCount(w, 2);
        song_->settings.initialSpeed = static_cast<uint8_t>(number(w[1], 0, 255, "the speed"));
    }

    void readFlag(const Words& w) {
        expectCount(w, 2);
        static const std::map<std::string, uint8_t, std::less<>> kBits = {
            {"stereo", mvt::kFlagStereo},
            {"opl3", mvt::kFlagOpl3},
            {"tremolo-depth", mvt::kFlagTremolo},
            {"vibrato-depth", mvt::kFlagVibrato},
        };
        // at() finds its key because the handler table sends only these four words here.
        const uint8_t bit = kBits.at(w[0]);
        // Sets or clears just this bit, so the last line for a flag wins. A flag no line names
        // stays 0.
        flags_ = static_cast<uint8_t>(onOff(w[1]) ? flags_ | bit : flags_ & ~bit);
    }

    // Entries are appended across lines: a line of 16 and one of 4 fill places 0 to 19.
    void readOrder(const Words& w) {
        for (size_t i = 1; i < w.size(); ++i) {
            // Tested before each store, so orders_ can't run past the limit.
            if (orders_ >= static_cast<int>(mvt::kOrderEntriesStoredMax))
                fail("more than 255 order entries");
            const uint8_t entry =
                w[i] == "--" ? kEmpty
                             : static_cast<uint8_t>(number(w[i], 0, 254, "an order entry"));
            song_->orderList[static_cast<size_t>(orders_++)] = entry;
        }
    }

    // The position in the name list is itself the stored code, so reordering kKindNames or
    // kStereoNames would change what a text means.
    static size_t indexOf(const auto& names, const std::string& word, const char* what) {
        const auto it =
            std::find_if(names.begin(), names.end(), [&](const char* n) { return word == n; });
        if (it == names.end()) fail("unknown " + std::string(what) + " \"" + word + "\"");
        return static_cast<size_t>(it - names.begin());
    }

    void readTrack(const Words& w) {
        expectCount(w, 6);
        const int t = number(w[1], 1, kTracks, "the track");
        if (w[2] != "channel") fail("expected \"channel\" after the track number");
        const int channel = number(w[3], 0, kHighestChannel, "the channel");
        // The number range still lets 0, 19, 20 and 22 to 31 through; those have no entry in the
        // channel table and are refused here.
        if (voiceForChannel(static_cast<uint8_t>(channel)) == 0)
            fail("channel " + w[3] + " has no voice (1 to 18, or 21 for none)");
        const size_t kind = indexOf(kKindNames, w[4], "kind");
        const size_t stereo = indexOf(kStereoNames, w[5], "stereo position");
        // Kind in the low bits, channel above it: "melodic" on channel 9 gives 0 | 9 <<
        // kChannelShift.
        setup_[static_cast<size_t>(t - 1)] =
            static_cast<uint8_t>(kind | (channel << mvt::kChannelShift));
        slots_[static_cast<size_t>(t - 1)] = static_cast<uint8_t>(stereo);
    }

    void readInstrument(const Words& w) {
        expectCount(w, 4 + kRegisterBytes);
        const int slot = number(w[1], 1, mvt::kStoredInstrumentsMax, "the instrument slot");
        Instrument in;
        setText(in.dosName, w[2], "the file name");
        setText(in.longName, w[3], "the instrument name");
        // The names go through the disk form and the register bytes are laid over it at 39 to 49,
        // so fromDisk builds the instrument from a whole record. The slot is replaced only after
        // all bytes have parsed.
        DiskInstrument disk = toDisk(in);
        for (int i = 0; i < kRegisterBytes; ++i) {
            const auto value = parseHexByte(w[static_cast<size_t>(4 + i)]);
            if (!value)
                fail("register byte \"" + w[static_cast<size_t>(4 + i)] +
                     "\" is not two hex digits");
            disk[static_cast<size_t>(39 + i)] = *value;
        }
        song_->instrument(slot) = fromDisk(disk);
    }

    void readMessage(const Words& w) {
        expectCount(w, 3);
        const int lineNumber = number(w[1], 1, kMessageLines, "the message line");
        FixedText<kMessageWidth> text = blankText<kMessageWidth>();
        setText(text, w[2], "the message line");
        auto& target = song_->message[static_cast<size_t>(lineNumber - 1)];
        std::copy(text.begin(), text.end(), target.begin());
    }

    void readPattern(const Words& w) {
        expectCount(w, 2);
        pattern_ = number(w[1], 0, kPatterns - 1, "the pattern");
    }

    // "  RR | cell | cell ..." with each cell four words.
    void readRow(std::string_view line) {
        // pattern_ stays set until the next pattern line, so rows needn't follow it directly.
        if (pattern_ < 0) fail("a row before the first \"pattern\" line");
        std::vector<std::string_view> parts;
        for (size_t start = 0;;) {
            const size_t bar = line.find('|', start);
            // n bars give n + 1 parts: part 0 is the row number and part t the cell of track t.
            // "07 | x | y" sets tracks 1 and 2 of row 7; tracks without a part are left as they
            // are.
            parts.push_back(line.substr(
                start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        const Words rowWord = words(parts[0]);
        if (rowWord.size() != 1) fail("a row begins with its number and \"|\"");
        const int row = number(rowWord[0], 0, kRows - 1, "the row");
        // Must precede the loop, which uses the part index as a track number.
        if (parts.size() - 1 > static_cast<size_t>(kTracks)) fail("more than 18 cells in a row");
        Pattern& pattern = song_->pattern(pattern_);
        for (size_t t = 1; t < parts.size(); ++t)
            pattern.at(static_cast<int>(t), row) = cell(parts[t]);
    }

    static Cell cell(std::string_view text) {
        const Words w = words(text);
        if (w.size() != 4)
            fail("a cell is note, instrument, volume and effect: \"" + std::string(text) + "\"");
        Cell c;
        const auto note = parseNote(w[0]);
        const auto instrument = parseInstrument(w[1]);
        const auto volume = parseVolume(w[2]);
        if (!note) fail("bad note \"" + w[0] + "\"");
        if (!instrument) fail("bad instrument \"" + w[1] + "\"");
        if (!volume) fail("bad volume \"" + w[2] + "\"");
        // Fills c.effect and c.param directly; the other three fields are copied once all four
        // words are accepted.
        if (!parseEffect(w[3], c.effect, c.param)) fail("bad effect \"" + w[3] + "\"");
        c.note = *note;
        c.instrument = *instrument;
        c.volume = *volume;
        return c;
    }

    // The fields the reader derives, set as the reader sets them.
    void finish() {
        applySongFlags(song_->settings, flags_);
        applyTrackSetup(*song_, setup_, slots_, nullptr);
        settleTracks(*song_);
        // Needs the complete order list, hence after the last line. Three stored entries give
        // lastOrder 2; an empty list gives 0, as -1 would wrap to 255.
        const int length = storedOrderLength(*song_);
        song_->lastOrder = static_cast<uint8_t>(length > 0 ? length - 1 : 0);
    }

    std::unique_ptr<Song> song_;
    std::array<uint8_t, kTracks> setup_{};
    std::array<uint8_t, kTracks> slots_{};
    uint8_t flags_ = 0;
    int orders_ = 0;
    // -1 means no pattern line yet, since 0 is a valid pattern number.
    int pattern_ = -1;
};

} // namespace

std::unique_ptr<Song> songFromText(std::string_view text, SongTextError& error) {
    return Parser().run(text, error);
}

} // namespace marvolt
