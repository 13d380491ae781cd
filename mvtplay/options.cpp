// The option table and the GNU conventions around it: --name=value or --name value, -o VALUE
// or -oVALUE, short flags grouped, "--" ending the options.
#include "mvtplay/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>

namespace marvolt::mvtplay {

namespace {
constexpr const char* kVersion = "1.0";
constexpr int kMostLoops = 10000;
constexpr uint32_t kLowestRate = 8000, kHighestRate = 384000;
constexpr double kLongestSeconds = 1e6; // eleven days: far beyond any song, safe in every count

using Apply = bool (*)(Options&, std::string_view value, std::string& error);

// What an option changes; one that does nothing for what is being done gets a warning.
enum Use : uint8_t {
    kLive = 1,       // playing through the audio device
    kInfo = 2,       // --info
    kSoundFile = 4,  // rendering .wav or .flac
    kStreamFile = 8, // rendering .dro or .vgm
    kEverywhere = kLive | kInfo | kSoundFile | kStreamFile,
};

struct OptionEntry {
    char shortName; // 0: long form only
    std::string_view longName;
    std::string_view valueName; // empty: a flag without a value
    std::string_view help;
    Apply apply;
    uint8_t uses = kEverywhere;
};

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
    {0, "info", "", "print each song's length without playing it", applyFlag<&Options::info>},
    {0, "opl2", "", "emulate an OPL2-only card", applyFlag<&Options::opl2>},
    {0, "flip-stereo", "", "exchange the left and right stereo positions",
     applyFlag<&Options::flipStereo>},
    {'h', "help", "", "show this help and exit", applyFlag<&Options::help>},
    {'V', "version", "", "show the version and exit", applyFlag<&Options::version>},
});

const OptionEntry* findLong(std::string_view name) {
    for (const OptionEntry& o : kOptions)
        if (o.longName == name) return &o;
    return nullptr;
}

const OptionEntry* findShort(char c) {
    for (const OptionEntry& o : kOptions)
        if (o.shortName != 0 && o.shortName == c) return &o;
    return nullptr;
}

class Parser {
  public:
    explicit Parser(std::span<const std::string> args) : args_(args) {}

    ParseResult run() {
        while (next_ < args_.size() && result_.error.empty()) step(args_[next_++]);
        if (result_.error.empty()) check();
        return std::move(result_);
    }

  private:
    void step(std::string_view arg) {
        if (onlyFiles_ || arg.size() < 2 || arg[0] != '-') {
            result_.options.files.emplace_back(arg);
            return;
        }
        if (arg == "--") {
            onlyFiles_ = true;
            return;
        }
        if (arg.starts_with("--")) return longOption(arg.substr(2));
        shortOptions(arg.substr(1));
    }

    void longOption(std::string_view body) {
        const size_t eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        const OptionEntry* entry = findLong(name);
        if (!entry) return fail("unknown option '--" + std::string(name) + "'");
        if (entry->valueName.empty()) {
            if (eq != std::string_view::npos)
                return fail("option '--" + std::string(name) + "' takes no value");
            return apply(*entry, {});
        }
        if (eq != std::string_view::npos) return apply(*entry, body.substr(eq + 1));
        valueFromNext(*entry, "--" + std::string(name));
    }

    void shortOptions(std::string_view cluster) {
        for (size_t i = 0; i < cluster.size() && result_.error.empty(); ++i) {
            const OptionEntry* entry = findShort(cluster[i]);
            if (!entry) return fail(std::string("unknown option '-") + cluster[i] + "'");
            if (entry->valueName.empty()) {
                apply(*entry, {});
                continue;
            }
            if (i + 1 < cluster.size()) return apply(*entry, cluster.substr(i + 1));
            return valueFromNext(*entry, std::string("-") + cluster[i]);
        }
    }

    void valueFromNext(const OptionEntry& entry, const std::string& shown) {
        if (next_ >= args_.size())
            return fail("option '" + shown + "' needs a value (" + std::string(entry.valueName) +
                        ")");
        apply(entry, args_[next_++]);
    }

    void apply(const OptionEntry& entry, std::string_view value) {
        std::string error;
        if (!entry.apply(result_.options, value, error)) return fail(error);
        given_.insert(&entry);
    }

    // What no single option can see.
    void check() {
        Options& o = result_.options;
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
        warnAboutUnused();
    }

    void warnAboutUnused() {
        const Options& o = result_.options;
        const uint8_t use = o.info                    ? kInfo
                            : o.output.empty()        ? kLive
                            : carriesSound(*o.format) ? kSoundFile
                                                      : kStreamFile;
        for (const OptionEntry* entry : given_)
            if ((entry->uses & use) == 0)
                result_.warnings.push_back("--" + std::string(entry->longName) + " " +
                                           unusedReason(*entry) + "; ignored");
    }

    static std::string unusedReason(const OptionEntry& entry) {
        if (entry.uses == kSoundFile) return "applies only to .wav and .flac output";
        return "applies only to rendering (-o)";
    }

    void fail(std::string text) {
        if (result_.error.empty())
            result_.error = std::move(text) + " (try '" + kProgramName + " --help')";
    }

    std::span<const std::string> args_;
    size_t next_ = 0;
    bool onlyFiles_ = false;
    std::set<const OptionEntry*> given_; // in table order, for the warnings
    ParseResult result_;
};
} // namespace

ParseResult parseOptions(std::span<const std::string> args) {
    return Parser(args).run();
}

std::string helpText() {
    std::string text =
        std::string("Usage: ") + kProgramName + " [OPTION]... FILE...\n" +
        "Play Marvolt songs (.MVT) on the emulated OPL3 card, or render them to a file.\n\n";
    for (const OptionEntry& o : kOptions) {
        std::string left =
            o.shortName ? std::string("  -") + o.shortName + ", " : std::string("      ");
        left += "--" + std::string(o.longName);
        if (!o.valueName.empty()) left += "=" + std::string(o.valueName);
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        text += left + std::string(o.help) + "\n";
    }
    text +=
        "\nWhile playing: space pauses, Left and Right go to the previous and next order entry,\n"
        "q quits. A song ends where it would start again from its first order entry, or where\n"
        "a jump returns to an order entry already played.\n\n"
        "A render to a file replaces it only once it is complete; a failed or interrupted\n"
        "render leaves an old file as it was. Standard output (-o -), a FIFO or a device is\n"
        "written as the render goes (.dro and .vgm at its end); opening a FIFO waits, as any\n"
        "writer does, until something reads it: 'mvtplay -o - song.mvt | aplay' plays.\n\n"
        "Exit status: 0 done or q, 1 a song could not be read, played or rendered, 2 a bad\n"
        "command line, 128+N ended by signal N (130 for Ctrl+C).\n";
    return text;
}

std::string versionText() {
    return std::string(kProgramName) + " (Marvolt) " + kVersion + "\n";
}

} // namespace marvolt::mvtplay
