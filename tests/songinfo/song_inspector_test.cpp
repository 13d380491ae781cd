// SONGINFO's report on song files, written out line by line.
#include "songinfo/song_inspector.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt::songinfo {
namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// A new song's name and composer both print as 28 blanks, so the Song line keeps its full width
// even when nothing was entered.
const std::string kBlank28(28, ' ');
// Each number but the last is padded to four columns, so a 20-track header is this text plus "  19
// 20". A track's entry below it also takes four columns, two for the kind and two for the channel.
const std::string kHeader18 =
    "1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  17  18";
// The new song's tracks: default voices on their channels, melodic.
const std::string kDefaultTracks =
    "No04No01No05No02No06No03No07No08No09No13No10No14No11No15No12No16No17No18";
// The number in brackets is the whole flag byte in decimal. A "yes" takes the place of "no" and
// one blank, so the columns stay where they are.
const std::string kNoFlags =
    "Stereo : no   OPL3 : no   Rhythm : no  Tremolo : no  Vibrato : no  (value:0)";

// The last line gets its newline too, so an exact comparison also covers how the output ends.
std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The lines of a new song's report up to the track settings line, with the counts given.
Lines headerOf(const std::string& path, int orders, int instruments, int patterns) {
    // The report repeats the path as it was typed, so pass the argument itself here. One test
    // replaces the type line by its index, 4, so a line added above it would shift that index.
    return {"",
            path,
            "Signature o.k.",
            "Song : " + kBlank28 + "   Composer : " + kBlank28,
            "Type : 2",
            kNoFlags,
            "Basespeed : 50    Initial speed : 6",
            "Length of song : " + std::to_string(orders) + "    # of Instruments : " +
                std::to_string(instruments) + "    # of Patterns : " + std::to_string(patterns),
            "Initial track stereo positions : ",
            "L R L R L R L R L R L R L R L R L R ",
            "Track initial settings : ",
            kHeader18,
            kDefaultTracks};
}

// The first list is taken by value, so the caller's lines stay as they were.
Lines plus(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Tests encode a song, patch bytes at fixed offsets where they need damage, write the file to the
// temporary directory and compare the text from run(). The offsets rest on the layout of a new
// song: 18 track bytes end at 99, then come the order entries, a two-byte message pointer, two
// bytes for each instrument pointer and four for each pattern pointer. With no orders, the message
// pointer is at 100 and the next table at 102.
class SongInspectorTest : public ::testing::Test {
  protected:
    // Bare names such as SONG.MVT are looked up in the temporary directory because of this.
    SongInspectorTest() { dos_.setCurrentDirectory(dir_.path()); }

    // A wrong exit code is recorded without stopping the test, so the caller still gets the text
    // to compare.
    std::string run(const std::vector<std::string>& args, int code = 0, bool markColours = false) {
        StringOutput out(markColours);
        EXPECT_EQ(runSongInspector(args, dos_, out), code);
        return out.text();
    }
    void write(const std::string& name, const Bytes& bytes) {
        dir_.write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string path(const std::string& name) const { return dir_.file(name); }

    // Declared before dos_, so the directory exists when the constructor asks for its path and
    // outlives dos_ at the end of the test.
    testing::TempDir dir_;
    pc::Dos dos_;
};

TEST_F(SongInspectorTest, UsageForAnyOtherNumberOfParameters) {
    const std::string usage =
        joined({"", ".MVT-Parameter Reader v1.01", "", "  Usage : SONGINFO filename", ""});
    EXPECT_EQ(run({}, 2), usage);
    EXPECT_EQ(run({"A.MVT", "B.MVT"}, 2), usage);
    // "--" only ends the options, so this counts as no filename at all.
    EXPECT_EQ(run({"--"}, 2), usage);
}

TEST_F(SongInspectorTest, EmptySong) {
    write("EMPTY.MVT", encodeSong(*makeNewSong()));
    EXPECT_EQ(run({path("EMPTY.MVT")}),
              joined(plus(headerOf(path("EMPTY.MVT"), 0, 0, 0),
                          {"No song message.", "No instruments", "No patterns"})));
}

TEST_F(SongInspectorTest, OneInstrumentAMessageAndTwoPatterns) {
    auto song = makeNewSong();
    song->orderList[0] = 0;
    song->orderList[1] = 1;
    // One nonzero field is enough for the encoder to store the instrument. Instrument slots count
    // from 1, patterns from 0.
    song->instrument(1).mod20 = 1;
    song->message[0][0] = 'm';
    song->pattern(0).at(1, 0) = Cell{0x41, 1, kEmpty, 0, 0};
    song->pattern(1).at(1, 0) = Cell{0x41, 1, kEmpty, 0, 0};
    // Two pattern pointers fill 106 to 113, so the instrument record starts at 114. Its 50 bytes
    // put the message at 164, and 21 more bytes lead to the first pattern at 185.
    write("song.mvt", encodeSong(*song));
    // Orders at 100, message pointer at 102, instrument pointer at 104, pattern pointers at 106.
    EXPECT_EQ(
        run({"SONG.MVT"}), // found whatever the case
        joined(plus(headerOf("SONG.MVT", 2, 1, 2),
                    {"Song message pointer : 164 at 102", "First instrument pointer : 114 at 104",
                     " -All instrument pointers o.k.",
                     "First pattern pointer : 185 at 106     length : 67 bytes",
                     " -All pattern pointers o.k."})));
}

TEST_F(SongInspectorTest, InstrumentPointerPastTheEnd) {
    auto song = makeNewSong();
    for (int slot = 1; slot <= 3; ++slot) song->instrument(slot).mod20 = 1;
    Bytes file = encodeSong(*song); // records at 108, 158 and 208
    // The third pointer, 208, now lies outside the file. The record at 158 has lost its end but
    // still starts inside, and the expected count of 1 shows that only the start is tested.
    file.resize(200);
    write("CUT.MVT", file);
    EXPECT_EQ(run({path("CUT.MVT")}),
              joined(plus(headerOf(path("CUT.MVT"), 0, 3, 0),
                          {"No song message.", "First instrument pointer : 108 at 102",
                           "1 corrupted instrument pointer(s)!", "No patterns"})));
}

TEST_F(SongInspectorTest, InstrumentPointersOutOfStep) {
    auto song = makeNewSong();
    for (int slot = 1; slot <= 3; ++slot) song->instrument(slot).mod20 = 1;
    Bytes file = encodeSong(*song);
    // This is the low byte of the second pointer; the high byte is already 0. Records lie 50 bytes
    // apart, so one shifted pointer spoils the step before it and the step after it, which makes
    // the count 2.
    file[104] = 150; // second pointer 150: 42 after the first, and the third 58 after it
    write("STEP.MVT", file);
    const std::string out = run({path("STEP.MVT")});
    EXPECT_NE(
        out.find(
            "First instrument pointer : 108 at 102\n2 possibly corrupted instrument pointer(s)!\n"),
        std::string::npos)
        << out;
}

TEST_F(SongInspectorTest, PatternPointers) {
    auto song = makeNewSong();
    for (int p = 0; p < 3; ++p) song->pattern(p).at(1, 0).volume = 1;
    Bytes file = encodeSong(*song); // pattern pointers at 102, 106, 110
    // Pointers are stored low byte first, so offset 3 within one is its highest byte.
    file[106 + 3] = 0x80;           // pattern 1 far beyond the end
    write("P.MVT", file);
    Lines expected = plus(headerOf(path("P.MVT"), 0, 0, 3),
                          {"No song message.", "No instruments",
                           "First pattern pointer : 114 at 102     length : 66 bytes",
                           "1 corrupted pointer(s)!"});
    EXPECT_EQ(run({path("P.MVT")}), joined(expected));

    // The highest byte adds 16777216 to the old value 114, giving 16777330. The warning then
    // stands in place of the length. The last line still says 1, because a bad first pointer is
    // reported on its own line and left out of that count.
    file[102 + 3] = 0x01; // the first one as well
    write("P.MVT", file);
    expected[expected.size() - 2] =
        "First pattern pointer : 16777330 at 102    with corrupted pointer!";
    EXPECT_EQ(run({path("P.MVT")}), joined(expected));
}

TEST_F(SongInspectorTest, FlagsHeaderFieldsAndTwentyTrackType) {
    Bytes file = encodeSong(*makeNewSong());
    // 0x0B is 8 + 2 + 1, so three flags read "yes" and the value shows as 11.
    file[62] = 0x0B;
    file[64] = 9;
    file[61] = 1; // 20 track bytes: the two extra ones are 100 and 101, the message pointer follows
    // Changes the stereo positions at the end of the row. The expected line has nineteen letters
    // for twenty tracks, so one position prints no letter.
    file[81] = 0x78;
    // The low three bits of a track byte are its kind and the upper five its channel: 1 and 3 give
    // "bd03", 7 and 21 give "xx21". Inserting at 100 moves the message pointer to 102.
    file.insert(file.begin() + 100, {1 | (3 << 3), 7 | (21 << 3)});
    write("T1.MVT", file);
    const Lines expected = {
        "",
        path("T1.MVT"),
        "Signature o.k.",
        "Song : " + kBlank28 + "   Composer : " + kBlank28,
        "Type : 1",
        "Stereo : yes  OPL3 : yes  Rhythm : no  Tremolo : yes Vibrato : no  (value:11)",
        "Basespeed : 50    Initial speed : 9",
        "Length of song : 0    # of Instruments : 0    # of Patterns : 0",
        "Initial track stereo positions : ",
        "L R L R L R L R L R L R L R L R L R M ",
        "Track initial settings : ",
        kHeader18 + "  19  20",
        kDefaultTracks + "bd03xx21",
        "No song message.",
        "No instruments",
        "No patterns",
    };
    EXPECT_EQ(run({path("T1.MVT")}), joined(expected));
}

TEST_F(SongInspectorTest, TypeThreeIsReadAsEighteenTracks) {
    Bytes file = encodeSong(*makeNewSong());
    // No track bytes are added, so reading twenty tracks here would run into the message pointer.
    file[61] = 3;
    write("T3.MVT", file);
    Lines expected = plus(headerOf(path("T3.MVT"), 0, 0, 0),
                          {"No song message.", "No instruments", "No patterns"});
    expected[4] = "Type : 3";
    EXPECT_EQ(run({path("T3.MVT")}), joined(expected));
}

TEST_F(SongInspectorTest, Refusals) {
    const Bytes empty = encodeSong(*makeNewSong());
    // A new song takes 102 bytes, so this is one byte too short.
    Bytes shortFile(empty.begin(), empty.begin() + 101);
    Bytes badMagic = empty;
    badMagic[0] = 'm';
    Bytes badSignature = empty;
    // The second signature is checked after the names are printed, so this refusal still shows the
    // Song line.
    badSignature[60] = 0xF5;
    write("SHORT.MVT", shortFile);
    write("MAGIC.MVT", badMagic);
    write("SIG.MVT", badSignature);
    write("EMPTY.MVT", {});
    EXPECT_EQ(run({path("SHORT.MVT")}, 1), joined({"", path("SHORT.MVT"), "Hardly an .MVT-file"}));
    EXPECT_EQ(run({path("EMPTY.MVT")}, 1), joined({"", path("EMPTY.MVT"), "Hardly an .MVT-file"}));
    EXPECT_EQ(run({path("MAGIC.MVT")}, 1), joined({"", path("MAGIC.MVT"), "Hardly an .MVT-file"}));
    EXPECT_EQ(run({path("SIG.MVT")}, 1), joined({"", path("SIG.MVT"), "Signature o.k.",
                                                 "Song : " + kBlank28 + "   Composer : " + kBlank28,
                                                 "Second signature fails!"}));
    EXPECT_EQ(run({path("NONE.MVT")}, 1), joined({"", path("NONE.MVT"), "No such file"}));
    EXPECT_EQ(run({dir_.path()}, 1),
              joined({"", dir_.path(), "No such file"})); // a directory is no file
    // Every refusal above must have closed what it opened, since all the runs share dos_.
    EXPECT_EQ(dos_.openFileCount(), 0u);
}

TEST_F(SongInspectorTest, FileEndingBeforeAField) {
    const Bytes empty = encodeSong(*makeNewSong());
    struct Case {
        size_t offset;
        uint8_t value;
        const char* lastLines;
    };
    const Case cases[] = {
        {74, 5,
         "\nFile ends before the message pointer\n"}, // five order entries that are not there
        {75, 3, "No song message.\nFile ends before the instrument pointers\n"},
        {76, 2, "No song message.\nNo instruments\nFile ends before the pattern pointers\n"},
    };
    for (const Case& c : cases) {
        // Starts from the undamaged bytes each time, so just one count is wrong per case.
        Bytes file = empty;
        file[c.offset] = c.value;
        write("END.MVT", file);
        const std::string out = run({path("END.MVT")}, 1);
        EXPECT_EQ(out.substr(out.size() - std::string(c.lastLines).size()), c.lastLines) << out;
    }
    Bytes pointerAtTheLastByte = empty;
    // One pattern is announced and its pointer, 106, is valid because one byte exists there. The
    // length needs more than that byte, so reading stops after the pointer has been printed.
    pointerAtTheLastByte[76] = 1;
    pointerAtTheLastByte.insert(pointerAtTheLastByte.end(),
                                {106, 0, 0, 0, 0}); // the file ends at 106
    write("LAST.MVT", pointerAtTheLastByte);
    const std::string out = run({path("LAST.MVT")}, 1);
    EXPECT_NE(out.find("First pattern pointer : 106 at 102\nFile ends before the pattern length\n"),
              std::string::npos)
        << out;
}

TEST_F(SongInspectorTest, KindsInWhiteChannelsInGrey) {
    write("C.MVT", encodeSong(*makeNewSong()));
    const std::string out = run({path("C.MVT")}, 0, true);
    EXPECT_EQ(out.substr(0, 4), "{7}\n");
    // The colour changes twice per track, to 15 for the kind and back to 7 for the channel, so the
    // lines after the tracks are grey again.
    EXPECT_NE(out.find("\n{15}No{7}04{15}No{7}01{15}No{7}05"), std::string::npos) << out;
    EXPECT_NE(out.find("{15}No{7}18\nNo song message."), std::string::npos) << out;
}

// The whole path as typed: one of 80 characters and more reports on that file, not on the one
// named by its first 79 characters.
TEST_F(SongInspectorTest, TheWholePathIsUsed) {
    const std::string deep = std::string(60, 'd');
    std::filesystem::create_directory(dir_.file(deep));
    // 60 + 1 + 30 + 4 makes 95 characters, and the cut at 79 falls within the run of n's.
    const std::string name = deep + "/" + std::string(30, 'n') + ".MVT";
    ASSERT_GT(name.size(), 79u);
    write(name.substr(0, 79), encodeSong(*makeNewSong())); // the cut name: no song here
    // The cut name holds a valid song at this point, so a shortened path would give a full report
    // instead of this refusal.
    EXPECT_EQ(run({name}, 1), joined({"", name, "No such file"}));
    write(name, encodeSong(*makeNewSong()));
    EXPECT_EQ(run({name}), joined(plus(headerOf(name, 0, 0, 0),
                                       {"No song message.", "No instruments", "No patterns"})));
}

TEST_F(SongInspectorTest, HelpAndVersion) {
    const std::string help = run({"--help"});
    EXPECT_EQ(help.rfind("Usage: songinfo FILE\n", 0), 0u) << help;
    EXPECT_NE(help.find("Exit status: 0"), std::string::npos);
    EXPECT_EQ(run({"--version"}), "songinfo (Marvolt) 1.01\n");
    // The option wins over the parameter count, which would otherwise give the usage text and code
    // 2.
    EXPECT_EQ(run({"X.MVT", "--version", "Y.MVT"}), "songinfo (Marvolt) 1.01\n");
    write("--help", encodeSong(*makeNewSong()));
    EXPECT_NE(run({"--", "--help"}).find("Signature o.k."), std::string::npos)
        << "after -- a name is a name";
}

} // namespace
} // namespace marvolt::songinfo
