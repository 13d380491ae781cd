// mvtplay's option table, read with short flags grouped, and what no single option can see:
// the refusals and warnings across options.
#include "mvtplay/options.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>

#include "common/cli/gnu_options.h"
#include "common/cli/standard_options.h"
#include "mvtplay/track_selection.h"

namespace marvolt::mvtplay {

namespace {
constexpr const char* kVersion = "1.0";
constexpr int kMostLoops = 10000;
constexpr uint32_t kLowestRate = 8000, kHighestRate = 384000;
constexpr double kLongestSeconds = 1e6; // eleven days: far beyond any song, safe in every count
constexpr uint32_t kLowestBaud = 300, kHighestBaud = 4000000;
// Names that stand for another file or a device, which a render writes through (see OutputFile).
constexpr std::array<std::string_view, 2> kPseudoFileSystems = {"/dev/", "/proc/"};

// What an option changes; one that does nothing for what is being done gets a warning.
enum Use : uint8_t {
    kLive = 1,       // playing through the audio device
    kInfo = 2,       // --info
    kSoundFile = 4,  // rendering .wav or .flac
    kStreamFile = 8, // rendering .dro or .vgm
};

using OptionEntry = GnuOption<Options>;

template <typename T> bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end && !text.empty();
}

bool refuse(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// The format is settled once every option is read (--format may come after -o).
bool applyOutput(Options& o, std::string_view v, std::string& error) {
    std::error_code ec;
    if (v != kStandardOutputName && std::filesystem::is_directory(v, ec))
        return refuse(error, std::string(v) + ": is a directory (give a file name to render to)");
    if (v.empty()) return refuse(error, "-o wants a file name, or - for standard output");
    o.output = v;
    return true;
}

bool applyFormat(Options& o, std::string_view v, std::string& error) {
    o.format = formatNamed(v);
    if (!o.format)
        return refuse(error, "--format wants wav, flac, dro or vgm, not '" + std::string(v) + "'");
    return true;
}

bool applyLoops(Options& o, std::string_view v, std::string& error) {
    if (!parseNumber(v, o.loops) || o.loops < 1 || o.loops > kMostLoops)
        return refuse(error,
                      "--loops wants a whole number from 1 to 10000, not '" + std::string(v) + "'");
    return true;
}

bool applySeconds(Options& o, std::string_view v, std::string& error) {
    double s = 0;
    if (!parseNumber(v, s) || !(s > 0) || s > kLongestSeconds)
        return refuse(error,
                      "--seconds wants a number of seconds above 0, not '" + std::string(v) + "'");
    o.seconds = s;
    return true;
}

bool applyFade(Options& o, std::string_view v, std::string& error) {
    if (!parseNumber(v, o.fadeSeconds) || !(o.fadeSeconds >= 0) || o.fadeSeconds > kLongestSeconds)
        return refuse(error, "--fade wants a number of seconds, not '" + std::string(v) + "'");
    return true;
}

bool applyRate(Options& o, std::string_view v, std::string& error) {
    uint32_t hz = 0;
    if (!parseNumber(v, hz) || hz < kLowestRate || hz > kHighestRate)
        return refuse(error,
                      "--rate wants a rate from 8000 to 384000 Hz, not '" + std::string(v) + "'");
    o.rate = hz;
    return true;
}

bool applyTracks(std::vector<int>& tracks, std::string_view option, std::string_view v,
                 std::string& error) {
    const std::optional<std::vector<int>> list = parseTrackList(v);
    if (!list)
        return refuse(error, std::string(option) +
                                 " wants Track numbers from 1 to 18, like 1,3-5, not '" +
                                 std::string(v) + "'");
    tracks.insert(tracks.end(), list->begin(), list->end());
    return true;
}

bool applyMute(Options& o, std::string_view v, std::string& error) {
    return applyTracks(o.mute, "--mute", v, error);
}

bool applySolo(Options& o, std::string_view v, std::string& error) {
    return applyTracks(o.solo, "--solo", v, error);
}

bool applySerial(Options& o, std::string_view v, std::string& error) {
    if (v.empty()) return refuse(error, "--serial wants a serial port, like /dev/ttyUSB0");
    o.serial = v;
    return true;
}

bool applyBaud(Options& o, std::string_view v, std::string& error) {
    uint32_t baud = 0;
    if (!parseNumber(v, baud) || baud < kLowestBaud || baud > kHighestBaud)
        return refuse(error,
                      "--baud wants a line rate from 300 to 4000000, not '" + std::string(v) + "'");
    o.baud = baud;
    return true;
}

// A regular file, or a name not taken yet, outside the pseudo file systems: the stems go
// beside it, each replaced when complete.
bool regularOutput(const std::string& path) {
    for (std::string_view prefix : kPseudoFileSystems)
        if (path.starts_with(prefix)) return false;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    return !std::filesystem::exists(st) || std::filesystem::is_regular_file(st);
}

template <bool Options::*Flag> bool applyFlag(Options& o, std::string_view, std::string&) {
    o.*Flag = true;
    return true;
}

constexpr auto kOptions = std::to_array<OptionEntry>({
    {'o', "output", "OUT",
     "render to OUT (.wav .flac .dro .vgm) instead of playing; - is standard output", applyOutput},
    {0, "format", "FMT", "wav, flac, dro or vgm, whatever OUT is called (default: by its name)",
     applyFormat, kSoundFile | kStreamFile},
    {0, "loops", "N", "play the song N times (default 1)", applyLoops},
    {0, "seconds", "S", "stop after S seconds at the latest", applySeconds},
    {0, "fade", "S", "fade out over the last S seconds (.wav and .flac)", applyFade, kSoundFile},
    {0, "rate", "HZ", "sample rate of .wav and .flac (default 49716, the chip's own)", applyRate,
     kSoundFile},
    {0, "stems", "", "with -o OUT.wav (or .flac): also OUT-T01.wav... for each group of Tracks",
     applyFlag<&Options::stems>},
    {0, "mute", "LIST", "silence Tracks LIST (like 1,3-5) in playing and rendering", applyMute,
     kLive | kSoundFile | kStreamFile},
    {0, "solo", "LIST", "hear only Tracks LIST; --mute then silences some of those", applySolo,
     kLive | kSoundFile | kStreamFile},
    {0, "serial", "PORT", "play on an OPL3 board on serial port PORT instead of the sound card",
     applySerial, kLive},
    {0, "baud", "N", "the board's line rate with --serial (default 115200)", applyBaud, kLive},
    {0, "info", "", "print each song's length without playing it", applyFlag<&Options::info>},
    {0, "opl2", "", "emulate an OPL2-only card", applyFlag<&Options::opl2>},
    {0, "flip-stereo", "", "exchange the left and right stereo positions",
     applyFlag<&Options::flipStereo>},
    {'h', "help", "", "show this help and exit", applyFlag<&Options::help>},
    {'V', "version", "", "show the version and exit", applyFlag<&Options::version>},
});

bool addFile(Options& o, std::string_view word, std::string&) {
    o.files.emplace_back(word);
    return true;
}

constexpr GnuSyntax<Options> kSyntax{kProgramName, kOptions, addFile};

// What no single option can see, once the table has read every word.
class Checks {
  public:
    explicit Checks(GnuParse<Options>& parsed) : parsed_(parsed) {}

    ParseResult run() {
        if (parsed_.error.empty()) check();
        return {std::move(parsed_.options), std::move(parsed_.error), std::move(warnings_)};
    }

  private:
    void check() {
        Options& o = parsed_.options;
        if (o.help || o.version) return;
        if (o.files.empty()) return fail("no song file given");
        if (!o.output.empty() && o.files.size() > 1)
            return fail("-o renders one song: give one FILE");
        if (!o.output.empty() && o.info) return fail("--info only prints lengths: leave out -o");
        if (o.output.empty() && o.format) return fail("--format wants an output: give -o OUT");
        if (!o.output.empty() && !o.format)
            o.format =
                o.output == kStandardOutputName ? OutputFormat::Wav : formatForPath(o.output);
        if (!o.output.empty() && !o.format)
            return fail(o.output +
                        ": unknown output format (use .wav, .flac, .dro or .vgm, or --format)");
        if (!o.serial.empty() && !o.output.empty())
            return fail("--serial plays on the board: leave out -o");
        if (!o.serial.empty() && o.stems)
            return fail("--serial plays on the board: leave out --stems");
        if (o.stems) checkStems();
        if (!parsed_.error.empty()) return;
        warnAboutUnused();
        if (o.baud && o.serial.empty() && use() == kLive)
            warnings_.push_back("--baud applies only with --serial; ignored");
    }

    // Stems are files of sound beside OUT, each replaced when complete.
    void checkStems() {
        const Options& o = parsed_.options;
        if (o.info) return fail("--info only prints lengths: leave out --stems");
        if (o.output.empty()) return fail("--stems wants an output: give -o OUT.wav or OUT.flac");
        if (o.output == kStandardOutputName)
            return fail("--stems writes files beside OUT: give a file name, not -");
        if (!carriesSound(*o.format)) return fail("--stems makes .wav or .flac files only");
        if (!regularOutput(o.output))
            return fail(o.output + ": --stems writes files beside OUT: give a regular file");
    }

    uint8_t use() const {
        const Options& o = parsed_.options;
        return o.info                    ? kInfo
               : o.output.empty()        ? kLive
               : carriesSound(*o.format) ? kSoundFile
                                         : kStreamFile;
    }

    void warnAboutUnused() {
        const uint8_t use = this->use();
        // Once each, in table order.
        const std::set<const OptionEntry*> given(parsed_.given.begin(), parsed_.given.end());
        for (const OptionEntry* entry : given)
            if ((entry->uses & use) == 0)
                warnings_.push_back("--" + std::string(entry->longName) + " " +
                                    unusedReason(*entry) + "; ignored");
    }

    static std::string unusedReason(const OptionEntry& entry) {
        if (entry.uses == kSoundFile) return "applies only to .wav and .flac output";
        if (entry.uses == kLive) return "applies only to playing (not -o or --info)";
        if ((entry.uses & kInfo) == 0 && (entry.uses & kLive)) return "does nothing with --info";
        return "applies only to rendering (-o)";
    }

    void fail(const std::string& text) { parsed_.error = withHelpHint(kProgramName, text); }

    GnuParse<Options>& parsed_;
    std::vector<std::string> warnings_;
};
} // namespace

ParseResult parseOptions(std::span<const std::string> args) {
    GnuParse<Options> parsed = parseGnuOptions(args, kSyntax);
    return Checks(parsed).run();
}

std::string helpText() {
    std::string text =
        std::string("Usage: ") + kProgramName + " [OPTION]... FILE...\n" +
        "Play Marvolt songs (.MVT) on the emulated OPL3 card, or render them to a file.\n\n";
    text += gnuOptionsHelp<Options>(kOptions);
    text +=
        "\nWhile playing: space pauses, Left and Right go to the previous and next order entry,\n"
        "1..9 and 0 mute Tracks 1..10 or sound them again, q quits. A song ends where it would\n"
        "start again from its first order entry, or where a jump returns to an order entry\n"
        "already played.\n\n"
        "A render to a file replaces it only once it is complete; a failed or interrupted\n"
        "render leaves an old file as it was. Standard output (-o -), a FIFO or a device is\n"
        "written as the render goes (.dro and .vgm at its end); opening a FIFO waits, as any\n"
        "writer does, until something reads it: 'mvtplay -o - song.mvt | aplay' plays.\n\n"
        "Tracks that share chip channels (two Tracks on one channel, the halves of a\n"
        "four-operator pair) sound as one group: --mute, --solo and the keys take the whole\n"
        "group, and --stems writes one file for it, named after all of them (OUT-T01+T02.wav).\n"
        "A group that sounds no note on the chosen card gets no file. At 49716 Hz without\n"
        "--fade the stems add up to the mix exactly wherever the mix does not clip; with\n"
        "--fade or another --rate each may be off by one step. --solo is applied before\n"
        "--mute.\n\n"
        "Exit status: 0 done or q, 1 a song could not be read, played or rendered, 2 a bad\n"
        "command line, 128+N ended by signal N (130 for Ctrl+C).\n";
    return text;
}

std::string versionText() {
    return versionLine(kProgramName, kVersion);
}

} // namespace marvolt::mvtplay
