// The inspector reads the file in file order, field by field, and prints as it goes. A file
// that ends before a field it needs gets "File ends before <field>" and the run ends there with
// exit code 1, as the refusals do: the report could not be made whole.
#include "songinfo/song_inspector.h"

#include <array>
#include <cstdint>
#include <sstream>

#include "common/cli/standard_options.h"
#include "common/instruments/instrument.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/search_rec.h"

namespace marvolt::songinfo {

namespace {

constexpr int kExitReport = 0;              // a report, pointer problems included
constexpr int kExitRefused = 1;             // not a song file, or one that ends before a field
constexpr int kExitUsage = 2;               // not exactly one file name
constexpr uint32_t kSmallestSongFile = 102; // an empty song file
constexpr uint32_t kInstrumentRecordBytes = kDiskInstrumentBytes;
constexpr uint8_t kSecondSignature = 0xF4;
constexpr size_t kStereoBytes = 5;
constexpr std::array<const char*, 8> kKindAbbreviations = {"No", "bd", "sd", "to",
                                                           "cy", "hi", "4o", "xx"};
constexpr std::array<const char*, 4> kStereoSlots = {"L ", "M ", "R ", ""};
constexpr const char* kHeader18 =
    "1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  17  18";
constexpr const char* kHeader20 =
    "1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  17  18  19  20";

std::string decimal(uint64_t value) {
    return std::to_string(value);
}
std::string yesNo(uint8_t flags, int bit) {
    return (flags >> bit) & 1 ? "yes" : "no ";
}

// Reads in file order through a DOS file, keeping its own position.
class SequentialReader {
  public:
    explicit SequentialReader(pc::Dos& dos) : file_(dos) {}

    bool open(const std::string& path) {
        return file_.open(path, pc::OpenMode::Read) == pc::Ok && file_.size(size_) == pc::Ok;
    }
    uint32_t size() const { return size_; }
    uint32_t position() const { return position_; }

    bool read(void* buffer, size_t count) {
        size_t got = 0;
        if (file_.seek(position_) != pc::Ok || file_.read(buffer, count, got) != pc::Ok ||
            got != count)
            return false;
        position_ += static_cast<uint32_t>(count);
        return true;
    }
    bool byte(uint8_t& value) { return read(&value, 1); }
    bool word(uint16_t& value) {
        uint8_t b[2] = {};
        if (!read(b, 2)) return false;
        value = static_cast<uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool dword(uint32_t& value) {
        uint16_t low = 0, high = 0;
        if (!word(low) || !word(high)) return false;
        value = low | (static_cast<uint32_t>(high) << 16);
        return true;
    }
    std::string text(size_t length) {
        std::string s(length, ' ');
        (void)read(s.data(), length); // inside the 102 bytes checked at the start
        return s;
    }
    // Skipping never fails; reading past the end does.
    void skip(uint32_t count) { position_ += count; }
    void seek(uint32_t position) { position_ = position; }

  private:
    pc::File file_;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
};

class Inspector {
  public:
    Inspector(pc::Dos& dos, ConsoleOutput& out) : dos_(dos), out_(out), file_(dos) {}

    int run(const std::string& path) {
        field(path);
        line("");
        pc::SearchRec found;
        if (dos_.findFirst(path, pc::kAttrArchive, found) != pc::Ok) return refuse("No such file");
        if (!file_.open(path)) return refuse("Cannot open file");
        if (!readSignature() || !readHeader()) return kExitRefused;
        readStereoPositions();
        if (!readTrackSettings() || !readInstrumentPointers() || !readPatternPointers())
            return kExitRefused;
        return kExitReport;
    }

  private:
    void line(const std::string& text) { out_.write(text + "\n"); }
    void field(const std::string& text) { out_.writeField(text); } // from the file or the user
    int refuse(const char* text) {
        line(text);
        return kExitRefused;
    }
    bool endsBefore(const char* what) {
        line(std::string("File ends before ") + what);
        return false;
    }

    bool readSignature() {
        std::array<char, 4> magic{};
        if (file_.size() < kSmallestSongFile || !file_.read(magic.data(), magic.size()) ||
            std::string(magic.data(), magic.size()) != "MVT!") {
            line("Hardly an .MVT-file");
            return false;
        }
        line("Signature o.k.");
        return true;
    }

    // Offsets 4 to 76: all inside the 102 bytes that the file is known to have.
    bool readHeader() {
        const std::string name = file_.text(28);
        const std::string composer = file_.text(28);
        out_.write("Song : ");
        field(name);
        out_.write("   Composer : ");
        field(composer);
        line("");
        uint8_t signature = 0, type = 0, flags = 0, baseSpeed = 0;
        std::array<uint8_t, 2> speeds{};
        file_.byte(signature);
        if (signature != kSecondSignature) {
            line("Second signature fails!");
            return false;
        }
        file_.byte(type);
        line("Type : " + decimal(type));
        tracks_ = type == 1 ? 20 : 18;
        file_.byte(flags);
        line("Stereo : " + yesNo(flags, 0) + "  OPL3 : " + yesNo(flags, 1) +
             "  Rhythm : " + yesNo(flags, 2) + " Tremolo : " + yesNo(flags, 3) +
             " Vibrato : " + yesNo(flags, 4) + " (value:" + decimal(flags) + ")");
        file_.byte(baseSpeed);
        file_.read(speeds.data(), speeds.size());
        line("Basespeed : " + decimal(baseSpeed) + "    Initial speed : " + decimal(speeds[0]));
        file_.skip(8);
        file_.byte(orders_);
        file_.byte(instruments_);
        file_.byte(patterns_);
        line("Length of song : " + decimal(orders_) + "    # of Instruments : " +
             decimal(instruments_) + "    # of Patterns : " + decimal(patterns_));
        return true;
    }

    void readStereoPositions() {
        line("Initial track stereo positions : ");
        std::string slots;
        for (size_t k = 0; k < kStereoBytes; ++k) {
            uint8_t byte = 0;
            file_.byte(byte);
            for (int slot = 0; slot < 4; ++slot) {
                if (k * 4 + static_cast<size_t>(slot) >= tracks_) break;
                slots += kStereoSlots[(byte >> (2 * slot)) & 3];
            }
        }
        line(slots);
    }

    bool readTrackSettings() {
        line("Track initial settings : ");
        line(tracks_ == 20 ? kHeader20 : kHeader18);
        for (size_t t = 0; t < tracks_; ++t) {
            uint8_t setup = 0;
            file_.byte(setup);
            out_.setColour(kConsoleWhite);
            out_.write(kKindAbbreviations[setup & 7]);
            out_.setColour(kConsoleGrey);
            const int channel = setup >> 3;
            out_.write((channel < 10 ? "0" : "") + decimal(static_cast<uint64_t>(channel)));
        }
        file_.skip(orders_);
        const uint32_t at = file_.position();
        uint16_t message = 0;
        const bool read = file_.word(message);
        line("");
        if (!read) return endsBefore("the message pointer");
        if (message != 0)
            line("Song message pointer : " + decimal(message) + " at " + decimal(at));
        else
            line("No song message.");
        return true;
    }

    bool readInstrumentPointers() {
        if (instruments_ == 0) {
            line("No instruments");
            return true;
        }
        const uint32_t at = file_.position();
        uint16_t first = 0;
        if (!file_.word(first)) return endsBefore("the instrument pointers");
        line("First instrument pointer : " + decimal(first) + " at " + decimal(at));
        int problems = 0;
        bool spacing = false;
        int previous = first;
        for (int i = 1; i < instruments_; ++i) {
            uint16_t pointer = 0;
            if (!file_.word(pointer)) return endsBefore("the instrument pointers");
            if (pointer > file_.size()) ++problems;
            if (pointer - previous != static_cast<int>(kInstrumentRecordBytes)) {
                spacing = true;
                ++problems;
            }
            previous = pointer;
        }
        if (problems == 0)
            line(" -All instrument pointers o.k.");
        else if (spacing)
            line(decimal(static_cast<uint64_t>(problems)) +
                 " possibly corrupted instrument pointer(s)!");
        else
            line(decimal(static_cast<uint64_t>(problems)) + " corrupted instrument pointer(s)!");
        return true;
    }

    bool readPatternPointers() {
        if (patterns_ == 0) {
            line("No patterns");
            return true;
        }
        const uint32_t at = file_.position();
        uint32_t first = 0;
        if (!file_.dword(first)) return endsBefore("the pattern pointers");
        out_.write("First pattern pointer : " + decimal(first) + " at " + decimal(at));
        if (first < file_.size()) {
            file_.seek(first);
            uint16_t length = 0;
            if (!file_.word(length)) {
                line("");
                return endsBefore("the pattern length");
            }
            line("     length : " + decimal(length) + " bytes");
        } else {
            line("    with corrupted pointer!");
        }
        file_.seek(at + 4);
        int corrupted = 0;
        for (int p = 1; p < patterns_; ++p) {
            uint32_t pointer = 0;
            if (!file_.dword(pointer)) return endsBefore("the pattern pointers");
            if (pointer >= file_.size()) ++corrupted;
        }
        if (corrupted == 0)
            line(" -All pattern pointers o.k.");
        else
            line(decimal(static_cast<uint64_t>(corrupted)) + " corrupted pointer(s)!");
        return true;
    }

    pc::Dos& dos_;
    ConsoleOutput& out_;
    SequentialReader file_;
    size_t tracks_ = 18;
    uint8_t orders_ = 0;
    uint8_t instruments_ = 0;
    uint8_t patterns_ = 0;
};

ProgramTexts programTexts() {
    return {"songinfo", "1.01",
            "Usage: songinfo FILE\n"
            "Check a Marvolt song file (.MVT) without loading it: print its header, its track\n"
            "setup and a check of its instrument and pattern pointers.\n\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n\n"
            "Exit status: 0 a report (pointer problems are part of it), 1 no such file, not a\n"
            "song file or one that ends early, 2 not exactly one FILE.\n"};
}

} // namespace

int runSongInspector(const std::vector<std::string>& args, pc::Dos& dos, ConsoleOutput& out) {
    std::ostringstream answer;
    if (const auto code = answerStandardOption(args, programTexts(), answer)) {
        out.write(answer.str());
        return *code;
    }
    const std::vector<std::string> files = withoutOptionEnd(args);
    out.setColour(kConsoleGrey);
    out.write("\n");
    if (files.size() != 1) {
        out.write(".MVT-Parameter Reader v1.01\n\n  Usage : SONGINFO filename\n\n");
        return kExitUsage;
    }
    return Inspector(dos, out).run(files[0]);
}

} // namespace marvolt::songinfo
