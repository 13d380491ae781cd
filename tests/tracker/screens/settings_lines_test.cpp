// The settings lines: what Left and Right change and the BDh and 105h writes after every Right.
#include "tracker/screens/settings_lines.h"

#include <gtest/gtest.h>

namespace marvolt {
namespace {

RegisterWrites depthAndMode(uint8_t depth, uint8_t opl3) {
    return {{0, 0xBD, depth}, {1, 0x05, opl3}};
}

TEST(SettingsLinesTest, RightOnTheOpl3LineTwiceRestoresItAndWrites105hTwice) {
    Song song;
    bool flip = false;
    song.settings.opl3 = true;
    EXPECT_EQ(settingsRight(song, flip, kOpl3Line), depthAndMode(0, 0));
    EXPECT_FALSE(song.settings.opl3);
    EXPECT_EQ(settingsRight(song, flip, kOpl3Line), depthAndMode(0, 1));
    EXPECT_TRUE(song.settings.opl3);
}

TEST(SettingsLinesTest, RightOnTheRhythmLineChangesNothingButStillWrites) {
    Song song;
    bool flip = false;
    song.settings.tremoloDepth = true;
    const SongSettings before = song.settings;
    EXPECT_EQ(settingsRight(song, flip, kRhythmLine), depthAndMode(0x80, 0));
    EXPECT_TRUE(song.modified);
    EXPECT_FALSE(song.settings.rhythm);
    EXPECT_EQ(song.settings.initialSpeed, before.initialSpeed);
}

TEST(SettingsLinesTest, EachLineTogglesItsSwitch) {
    struct Case {
        int line;
        bool SongSettings::*flag; // null: flipStereo
    };
    const Case cases[] = {{kOpl3Line, &SongSettings::opl3},
                          {kStereoLine, &SongSettings::stereo},
                          {kFlipStereoLine, nullptr},
                          {kTremoloLine, &SongSettings::tremoloDepth},
                          {kVibratoLine, &SongSettings::vibratoDepth}};
    for (const Case& c : cases) {
        Song song;
        bool flip = false;
        settingsRight(song, flip, c.line);
        EXPECT_TRUE(c.flag ? song.settings.*c.flag : flip) << c.line;
    }
}

TEST(SettingsLinesTest, DepthRegisterAndStereoTableFollowTheSwitches) {
    Song song;
    bool flip = false;
    song.settings.stereo = true;
    EXPECT_EQ(settingsRight(song, flip, kVibratoLine), depthAndMode(0x40, 0));
    EXPECT_EQ(settingsRight(song, flip, kTremoloLine), depthAndMode(0xC0, 0));
    EXPECT_EQ(song.settings.depthRegister, 0xC0);
    EXPECT_EQ(song.settings.positionBits, (std::array<uint8_t, 3>{0x20, 0x30, 0x10}));
    settingsRight(song, flip, kFlipStereoLine);
    EXPECT_EQ(song.settings.positionBits, (std::array<uint8_t, 3>{0x10, 0x30, 0x20}));
    settingsRight(song, flip, kStereoLine); // mono
    EXPECT_EQ(song.settings.positionBits, (std::array<uint8_t, 3>{0x30, 0x30, 0x30}));
}

TEST(SettingsLinesTest, InitialSpeedWrapsBothWays) {
    Song song;
    bool flip = false;
    song.settings.initialSpeed = 0x00;
    settingsLeft(song, kInitialSpeedLine);
    EXPECT_EQ(song.settings.initialSpeed, 0xFF);
    EXPECT_EQ(settingsRight(song, flip, kInitialSpeedLine), depthAndMode(0, 0));
    EXPECT_EQ(song.settings.initialSpeed, 0x00);

    Song other;
    settingsLeft(other, kOpl3Line); // changes nothing, but counts as a change
    EXPECT_TRUE(other.modified);
    EXPECT_EQ(other.settings.initialSpeed, 6);
}

TEST(SettingsLinesTest, LinesShowLabelsColoursAndMarks) {
    SongSettings s;
    s.initialSpeed = 0xA7;
    s.stereo = true;
    const TextSpans dim = settingsLines(s, true, false);
    const auto find = [](const TextSpans& spans, int col, int row) {
        for (const TextSpan& span : spans)
            if (span.col == col && span.row == row) return span;
        return TextSpan{};
    };
    EXPECT_EQ(find(dim, 66, 19), (TextSpan{66, 19, "(B)asespeed: 32", 14, 0}));
    EXPECT_EQ(find(dim, 66, 21).fg, 11); // no OPL3 chip
    EXPECT_EQ(find(dim, 66, 24).fg, 11);
    EXPECT_EQ(find(dim, 66, 25), (TextSpan{66, 25, "4.8 dB trem:  ", 15, 0}));
    EXPECT_EQ(find(dim, 79, 20).text, "A7");
    EXPECT_EQ(find(dim, 79, 21).text, "\xE3");
    EXPECT_EQ(find(dim, 79, 22).text, "\xE4");
    EXPECT_EQ(find(dim, 79, 23).text, "\xE4"); // flipStereo
    EXPECT_EQ(find(settingsLines(s, true, true), 66, 21).fg, 15);
    EXPECT_EQ(settingsValues(s, false).size(), 7u);
}

} // namespace
} // namespace marvolt
