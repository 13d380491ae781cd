// Track setup: joining voice pairs (104h written every time), stereo positions, the stereo
// table and the rebuild of the derived fields.
#include "tracker/screens/track_setup.h"

#include <gtest/gtest.h>

#include <cstring>

namespace marvolt {
namespace {

// Exercises the track setup functions directly on a Song, with no screen or sound card. Toggling
// four-operator mode changes flags kept per voice in the song's settings and returns the register
// write for the caller to send, here built by fourOpWrite(): one write to register 04h of bank 1,
// with a bit for each joined pair. Cycling stereo returns the output bits of the new position,
// taken from a table that is computed from the stereo switches. The rebuild works the other way
// round and derives each track's channel, kind and four-operator flag from its voice and the
// settings.
RegisterWrites fourOpWrite(uint8_t mask) {
    return {{1, 0x04, mask}};
}

TEST(TrackSetupTest, TOnEitherTrackOfAPairSwitchesBoth) {
    Song song; // default voices: tracks 1 and 2 play voices 4 and 1, pair 1
    EXPECT_EQ(toggleFourOp(song, 1), fourOpWrite(0x01));
    EXPECT_TRUE(song.modified);
    EXPECT_EQ(trackTypeLabel(song, 1), "4OP ");
    EXPECT_EQ(trackTypeLabel(song, 2), "4OP ");
    EXPECT_EQ(trackTypeLabel(song, 3), " 2OP");
    EXPECT_TRUE(song.settings.voiceFourOp[1] && song.settings.voiceFourOp[4]);

    // Cleared so that the second toggle has to raise it again by itself. That toggle comes from
    // the other track, and must still release both voices.
    song.modified = false;
    EXPECT_EQ(toggleFourOp(song, 2), fourOpWrite(0x00));
    EXPECT_TRUE(song.modified);
    EXPECT_EQ(trackTypeLabel(song, 1), " 2OP");
    EXPECT_EQ(trackTypeLabel(song, 2), " 2OP");
    EXPECT_FALSE(song.settings.voiceFourOp[1] || song.settings.voiceFourOp[4]);
}

TEST(TrackSetupTest, EveryPairHasItsOwnBitAndTheMaskCollectsThem) {
    struct Case {
        int voice, partner;
        uint8_t bit;
    };
    // The track gets the first voice of each row, and the partner's flag must follow. The rows
    // start from the lower voice of some pairs and the higher of others, so both directions are
    // covered.
    const Case cases[] = {{1, 4, 0x01},   {5, 2, 0x02},   {3, 6, 0x04},
                          {15, 12, 0x08}, {13, 16, 0x10}, {17, 14, 0x20}};
    Song song;
    uint8_t mask = 0;
    for (const Case& c : cases) {
        song.track(1).voice = static_cast<uint8_t>(c.voice);
        // The song is kept across the cases, so the joined pairs add up: 01h, 03h, 07h, 0Fh, 1Fh,
        // 3Fh.
        mask = static_cast<uint8_t>(mask | c.bit);
        EXPECT_EQ(toggleFourOp(song, 1), fourOpWrite(mask)) << "voice " << c.voice;
        EXPECT_TRUE(song.settings.voiceFourOp[static_cast<size_t>(c.partner)]) << c.voice;
    }
    EXPECT_EQ(mask, 0x3F);
    song.track(1).voice = 16; // second half of pair 5
    // Releasing pair 5 takes out only its bit: 3Fh less 10h is 2Fh.
    EXPECT_EQ(toggleFourOp(song, 1), fourOpWrite(0x2F));
    EXPECT_FALSE(song.settings.voiceFourOp[13]);
}

TEST(TrackSetupTest, AVoiceWithoutPairChangesNothingButWrites104hAgain) {
    // Voices 7 to 11 and 18 to 21 have no partner; 0 and 200 lie outside the voice range and must
    // not index past the tables.
    for (int voice : {7, 8, 9, 10, 11, 18, 19, 20, 21, 0, 200}) {
        Song song;
        toggleFourOp(song, 3); // track 3 plays voice 5: pair 2 joined
        song.modified = false;
        song.track(7).voice = static_cast<uint8_t>(voice);
        const SongSettings before = song.settings;
        // The write still carries 02h for the pair joined through track 3, so sending it again
        // leaves the chip as it was.
        EXPECT_EQ(toggleFourOp(song, 7), fourOpWrite(0x02)) << voice;
        EXPECT_FALSE(song.modified) << voice;
        EXPECT_EQ(song.settings.voiceFourOp, before.voiceFourOp) << voice;
        EXPECT_EQ(trackTypeLabel(song, 7), " 2OP");
    }
}

TEST(TrackSetupTest, SCyclesThePositionAndReturnsItsOutputBits) {
    Song song;
    // Three different values, so the returned bits tell which position was looked up.
    song.settings.positionBits = {0x20, 0x30, 0x10};
    struct Step {
        uint8_t from, to, bits;
    };
    // The result belongs to the position moved to, not the one left: from 0 to 1 gives entry 1,
    // 30h. A position out of range, such as 7, starts again at 0.
    for (const Step& s : {Step{0, 1, 0x30}, Step{1, 2, 0x10}, Step{2, 0, 0x20}, Step{7, 0, 0x20}}) {
        song.modified = false;
        song.track(5).stereoPos = s.from;
        // A uint8_t would be printed as a character, so it is widened for the message.
        EXPECT_EQ(cycleStereo(song, 5), s.bits) << int{s.from};
        EXPECT_EQ(song.track(5).stereoPos, s.to);
        EXPECT_TRUE(song.modified);
    }
}

TEST(TrackSetupTest, StereoTableFromTheSwitches) {
    struct Case {
        bool stereo, flip;
        std::array<uint8_t, 3> bits;
    };
    // Flipping swaps the two outer positions and leaves the middle. With stereo off each position
    // gets both output bits, 10h and 20h together, and flipping has no effect.
    const Case cases[] = {{true, false, {0x20, 0x30, 0x10}},
                          {true, true, {0x10, 0x30, 0x20}},
                          {false, false, {0x30, 0x30, 0x30}},
                          {false, true, {0x30, 0x30, 0x30}}};
    for (const Case& c : cases) {
        SongSettings s;
        s.stereo = c.stereo;
        // Zeroed first, so the bits compared below can come only from the call.
        s.positionBits = {0, 0, 0};
        computeStereoTable(s, c.flip);
        EXPECT_EQ(s.positionBits, c.bits) << c.stereo << c.flip;
    }
}

TEST(TrackSetupTest, RebuildDerivesChannelKindAndFourOpFromTheVoice) {
    Song song;
    song.track(1).kind = kKindBassDrum; // as a loaded song may give it
    song.track(2).kind = kKindOff;
    song.track(3).voice = 9; // hi-hat voice shares channel 8
    song.track(4).voice = 21;
    song.track(5).voice = 0; // out of range: plays nowhere
    song.track(6).channel = 3;
    // Only voice 4 is marked, not its partner voice 1. The rebuild copies each voice's own flag,
    // so track 1 becomes four-operator and track 2 does not.
    song.settings.voiceFourOp[4] = true;
    rebuildTrackSetup(song);
    EXPECT_EQ(song.track(1).kind, kKindMelodic);
    EXPECT_EQ(song.track(2).kind, kKindMelodic);
    EXPECT_TRUE(song.track(1).fourOp); // voice 4
    EXPECT_FALSE(song.track(2).fourOp);
    EXPECT_EQ(song.track(3).channel, 8);
    EXPECT_EQ(song.track(4).channel, kNoChannel);
    EXPECT_EQ(song.track(5).channel, kNoChannel);
    EXPECT_FALSE(song.track(5).fourOp);
    EXPECT_EQ(song.track(6).channel, 3);   // voice 3
    EXPECT_EQ(song.track(10).channel, 13); // voice 15

    song.settings.rhythm = true; // kept from a file: kinds stay as they are
    // Without the rhythm flag the same call would turn this kind back into melodic, as it did
    // above.
    song.track(1).kind = kKindSnare;
    rebuildTrackSetup(song);
    EXPECT_EQ(song.track(1).kind, kKindSnare);
}

TEST(TrackSetupTest, UsageLabels) {
    // The range runs one past the voices at both ends. Each label fills the same 18 characters, so
    // a shorter one never leaves part of a longer one behind.
    for (int v = 0; v <= 22; ++v) EXPECT_EQ(std::strlen(usageLabel(v)), 18u) << v;
    EXPECT_STREQ(usageLabel(1), "1st 2OP  / 4OP 1/1");
    EXPECT_STREQ(usageLabel(9), "8th 2OP  / Hihat  ");
    EXPECT_STREQ(usageLabel(11), "9th 2OP  / Cymbal ");
    // The last part names pair and half: voice 15 is the second half of pair 4, the one with bit
    // 08h.
    EXPECT_STREQ(usageLabel(15), "13th 2OP / 4OP 4/2");
    EXPECT_STREQ(usageLabel(20), "18th 2OP          ");
    EXPECT_STREQ(usageLabel(21), "------------------");
    EXPECT_STREQ(usageLabel(99), "------------------");
}

} // namespace
} // namespace marvolt
