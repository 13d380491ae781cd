// mvtplay's command line: what each accepted form sets, and every refusal with its reason.
#include "mvtplay/options.h"

#include <gtest/gtest.h>

#include <functional>

namespace marvolt::mvtplay {
namespace {

ParseResult parse(std::vector<std::string> args) {
    return parseOptions(args);
}

struct Accepted {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
    const char* what;
};

TEST(MvtplayOptions, AcceptedForms) {
    const Accepted cases[] = {
        {{"a.mvt"},
         [](const Options& o) {
             return o.files == std::vector<std::string>{"a.mvt"} && o.output.empty() &&
                    o.loops == 1;
         },
         "defaults"},
        {{"-o", "x.wav", "a.mvt"},
         [](const Options& o) { return o.output == "x.wav" && o.format == OutputFormat::Wav; },
         "-o VALUE"},
        {{"-ox.FLAC", "a.mvt"},
         [](const Options& o) { return o.output == "x.FLAC" && o.format == OutputFormat::Flac; },
         "-oVALUE, any case"},
        {{"--output=d/x.dro", "a.mvt"},
         [](const Options& o) { return o.format == OutputFormat::Dro; },
         "--output=VALUE"},
        {{"--output", "x.vgm", "a.mvt"},
         [](const Options& o) { return o.format == OutputFormat::Vgm; },
         "--output VALUE"},
        {{"--loops", "3", "--seconds=12.5", "--fade", "2", "a.mvt"},
         [](const Options& o) { return o.loops == 3 && o.seconds == 12.5 && o.fadeSeconds == 2; },
         "numbers"},
        {{"--rate=44100", "--opl2", "--flip-stereo", "--info", "a.mvt", "b.mvt"},
         [](const Options& o) {
             return o.rate == 44100u && o.opl2 && o.flipStereo && o.info && o.files.size() == 2;
         },
         "flags"},
        {{"--", "-o", "--help"},
         [](const Options& o) {
             return o.files == std::vector<std::string>{"-o", "--help"} && !o.help;
         },
         "-- ends the options"},
        {{"-"},
         [](const Options& o) { return o.files == std::vector<std::string>{"-"}; },
         "a lone - is a file"},
        {{"-o", "-", "a.mvt"},
         [](const Options& o) { return o.output == "-" && o.format == OutputFormat::Wav; },
         "-o - is standard output, a WAV unless told otherwise"},
        {{"-o", "take", "--format=FLAC", "a.mvt"},
         [](const Options& o) { return o.format == OutputFormat::Flac; },
         "--format after -o, for a name without an extension"},
        {{"--format", "vgm", "-o", "x.wav", "a.mvt"},
         [](const Options& o) { return o.format == OutputFormat::Vgm; },
         "--format before -o wins over the extension"},
        {{"--help"}, [](const Options& o) { return o.help; }, "--help needs no file"},
        {{"-hV"}, [](const Options& o) { return o.help && o.version; }, "grouped short flags"},
        {{"--version"}, [](const Options& o) { return o.version; }, "--version needs no file"},
        {{"--mute=1,3-5,4", "--solo", "18", "--mute=2", "a.mvt"},
         [](const Options& o) {
             return o.mute == std::vector<int>{1, 3, 4, 5, 2} && o.solo == std::vector<int>{18};
         },
         "Track lists, repeated options adding up"},
        {{"--stems", "-o", "x.flac", "a.mvt"},
         [](const Options& o) { return o.stems && o.format == OutputFormat::Flac; },
         "--stems with a sound file"},
        {{"--serial=/dev/ttyUSB0", "--baud", "57600", "a.mvt"},
         [](const Options& o) { return o.serial == "/dev/ttyUSB0" && o.baud == 57600u; },
         "--serial and --baud"},
    };
    for (const Accepted& c : cases) {
        const ParseResult r = parse(c.args);
        EXPECT_EQ(r.error, "") << c.what;
        EXPECT_TRUE(c.holds(r.options)) << c.what;
    }
}

struct Refused {
    std::vector<std::string> args;
    const char* reason; // a part of the message
};

TEST(MvtplayOptions, Refusals) {
    const Refused cases[] = {
        {{}, "no song file given"},
        {{"--bogus", "a.mvt"}, "unknown option '--bogus'"},
        {{"-x", "a.mvt"}, "unknown option '-x'"},
        {{"a.mvt", "-o"}, "option '-o' needs a value"},
        {{"a.mvt", "--loops"}, "option '--loops' needs a value"},
        {{"-o", "x.mp3", "a.mvt"}, "x.mp3: unknown output format"},
        {{"-o", "wav", "a.mvt"}, "wav: unknown output format"},
        {{"--loops=0", "a.mvt"}, "--loops wants a whole number"},
        {{"--loops=2x", "a.mvt"}, "--loops wants a whole number"},
        {{"--seconds=0", "a.mvt"}, "--seconds wants a number of seconds above 0"},
        {{"--seconds=-3", "a.mvt"}, "--seconds wants"},
        {{"--seconds=inf", "a.mvt"}, "--seconds wants"},
        {{"--seconds=1e300", "a.mvt"}, "--seconds wants"},
        {{"--fade=soon", "a.mvt"}, "--fade wants"},
        {{"--fade=nan", "a.mvt"}, "--fade wants"},
        {{"--rate=100", "a.mvt"}, "--rate wants a rate from 8000 to 384000 Hz"},
        {{"--info=yes", "a.mvt"}, "option '--info' takes no value"},
        {{"-o", "x.wav", "a.mvt", "b.mvt"}, "-o renders one song"},
        {{"--info", "-o", "x.wav", "a.mvt"}, "--info only prints lengths"},
        {{"--format=wav", "a.mvt"}, "--format wants an output"},
        {{"--format=x.wav", "-o", "x", "a.mvt"}, "--format wants wav, flac, dro or vgm"},
        {{"-o", "", "a.mvt"}, "-o wants a file name"},
        {{"--mute=0", "a.mvt"}, "--mute wants Track numbers from 1 to 18, like 1,3-5, not '0'"},
        {{"--mute=19", "a.mvt"}, "--mute wants Track numbers"},
        {{"--solo=5-3", "a.mvt"}, "--solo wants Track numbers"},
        {{"--solo=1-", "a.mvt"}, "--solo wants Track numbers"},
        {{"--mute=1,,2", "a.mvt"}, "--mute wants Track numbers"},
        {{"--mute=", "a.mvt"}, "--mute wants Track numbers"},
        {{"--mute=one", "a.mvt"}, "--mute wants Track numbers"},
        {{"--mute=-2", "a.mvt"}, "--mute wants Track numbers"},
        {{"--stems", "a.mvt"}, "--stems wants an output"},
        {{"--stems", "--info", "a.mvt"}, "--info only prints lengths: leave out --stems"},
        {{"--stems", "-o", "x.vgm", "a.mvt"}, "--stems makes .wav or .flac files only"},
        {{"--stems", "-o", "-", "a.mvt"}, "--stems writes files beside OUT"},
        {{"--stems", "-o", "/proc/self/fd/1", "--format=wav", "a.mvt"}, "give a regular file"},
        {{"--serial=", "a.mvt"}, "--serial wants a serial port"},
        {{"--serial=/dev/ttyS0", "-o", "x.wav", "a.mvt"},
         "--serial plays on the board: leave out -o"},
        {{"--serial=/dev/ttyS0", "--baud=fast", "a.mvt"}, "--baud wants a line rate"},
        {{"--serial=/dev/ttyS0", "--baud=0", "a.mvt"}, "--baud wants a line rate"},
    };
    for (const Refused& c : cases) {
        const ParseResult r = parse(c.args);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << "got: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

TEST(MvtplayOptions, ABaudRateWithoutABoardIsIgnored) {
    EXPECT_EQ(parse({"--baud=9600", "a.mvt"}).warnings,
              std::vector<std::string>{"--baud applies only with --serial; ignored"});
    EXPECT_TRUE(parse({"--baud=9600", "--serial=/dev/ttyUSB0", "a.mvt"}).warnings.empty());
}

TEST(MvtplayOptions, HelpListsEveryOptionAndVersionNamesTheProgram) {
    const std::string help = helpText();
    for (const char* option :
         {"--output=OUT", "--format=FMT", "--loops=N", "--seconds=S", "--fade=S", "--rate=HZ",
          "--info", "--opl2", "--flip-stereo", "--stems", "--mute=LIST", "--solo=LIST",
          "--serial=PORT", "--baud=N", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.rfind("Usage: mvtplay [OPTION]... FILE...\n", 0), 0u);
    EXPECT_EQ(versionText().rfind("mvtplay (Marvolt) ", 0), 0u);
}

} // namespace
} // namespace marvolt::mvtplay
