// The live player's loop against scripted keys, with the ticks run by hand between polls as
// the audio device would run them: moving by order entries, pausing, quitting, the song's end.
#include "mvtplay/live_player.h"

#include <gtest/gtest.h>

#include <deque>

#include "tests/mvtplay/tiny_song.h"

namespace marvolt::testing {
namespace {

using mvtplay::PlayerKey;

// Song {0, 1, 2} at speed 1: a row on every tick, 64 ticks an entry; Tracks 3 and 5 share
// channel 5.
std::vector<uint8_t> liveSong() {
    TinySong tiny(1, {0, 1, 2});
    tiny.song().track(5).channel = 5;
    return tiny.bytes();
}

class LivePlayerTest : public ::testing::Test {
  protected:
    LivePlayerTest() : song_(liveSong()), rig_(song_, mvtplay::RigSettings{}) { rig_.start(); }

    // Each poll runs `ticksPerPoll` ticks, then hands out the next keys of the script.
    mvtplay::LiveOutcome play(std::deque<std::vector<PlayerKey>> script, int ticksPerPoll = 5) {
        mvtplay::LiveControls controls;
        controls.waitForKeys = [this, script, ticksPerPoll](int) mutable {
            for (int i = 0; i < ticksPerPoll; ++i) rig_.tick();
            if (script.empty()) return std::vector<PlayerKey>{};
            std::vector<PlayerKey> keys = script.front();
            script.pop_front();
            return keys;
        };
        controls.show = [this](const std::string& line) { shown_.push_back(line); };
        controls.pauseSound = [this](bool paused) { soundPauses_.push_back(paused); };
        controls.quitRequested = [this] { return quitSignal_; };
        controls.extraStatus = [this] { return extraStatus_; };
        return mvtplay::playLive(rig_, mvtplay::LiveHeader{"Tiny", 2, 3.84}, controls);
    }

    bool shownSomewhere(const std::string& text) const {
        for (const std::string& line : shown_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<uint8_t> song_;
    mvtplay::PlaybackRig rig_;
    std::vector<std::string> shown_;
    std::vector<bool> soundPauses_;
    bool quitSignal_ = false;
    std::string extraStatus_;
};

TEST_F(LivePlayerTest, WithoutKeysTheSongPlaysToItsEnd) {
    EXPECT_EQ(play({}, 16), mvtplay::LiveOutcome::SongOver);
    EXPECT_EQ(rig_.ticks(), 3u * 64);
    EXPECT_TRUE(shownSomewhere("Tiny  order 002/002  pattern 02  row 63"));
}

TEST_F(LivePlayerTest, RightMovesOnAndTheSongStillEndsAtItsWrap) {
    EXPECT_EQ(play({{PlayerKey::Next}}), mvtplay::LiveOutcome::SongOver);
    EXPECT_EQ(rig_.ticks(), 5u + 2 * 64); // five rows of entry 0, then entries 1 and 2
    EXPECT_TRUE(shownSomewhere("order 001/002  pattern 01"));
}

TEST_F(LivePlayerTest, LeftOnTheFirstEntryStartsItAgain) {
    EXPECT_EQ(play({{PlayerKey::Previous}}), mvtplay::LiveOutcome::SongOver);
    EXPECT_EQ(rig_.ticks(), 5u + 3 * 64);
}

TEST_F(LivePlayerTest, LeftGoesBackWithoutEndingTheSong) {
    std::deque<std::vector<PlayerKey>> script(14); // 70 ticks: entry 1, row 5
    script.push_back({PlayerKey::Previous});
    EXPECT_EQ(play(script), mvtplay::LiveOutcome::SongOver);
    EXPECT_EQ(rig_.ticks(), 75u + 3 * 64);
}

TEST_F(LivePlayerTest, RightPastTheLastEntryEndsTheSong) {
    EXPECT_EQ(play({{PlayerKey::Next}, {PlayerKey::Next}, {PlayerKey::Next}}),
              mvtplay::LiveOutcome::SongOver);
    EXPECT_EQ(rig_.ticks(), 15u);
}

TEST_F(LivePlayerTest, SpacePausesTheTicksAndTheSound) {
    const auto outcome =
        play({{PlayerKey::Pause}, {}, {}, {PlayerKey::Pause}, {}, {PlayerKey::Quit}});
    EXPECT_EQ(outcome, mvtplay::LiveOutcome::Quit);
    EXPECT_EQ(rig_.ticks(), 3u * 5); // the three polls while paused ran no tick
    EXPECT_EQ(soundPauses_, (std::vector<bool>{true, false}));
    EXPECT_TRUE(shownSomewhere("[paused]"));
}

TEST_F(LivePlayerTest, AQuitSignalInterruptsThePlayAtOnce) {
    quitSignal_ = true;
    EXPECT_EQ(play({}), mvtplay::LiveOutcome::Interrupted);
    EXPECT_EQ(rig_.ticks(), 0u);
}

TEST_F(LivePlayerTest, CtrlCInterruptsAndQQuits) {
    EXPECT_EQ(play({{}, {PlayerKey::Interrupt}}), mvtplay::LiveOutcome::Interrupted);
    EXPECT_EQ(rig_.ticks(), 2u * 5);
}

// The keys go through the card's mute at once; naming one Track of a group takes the group.
TEST_F(LivePlayerTest, NumberKeysMuteTracksAndTheLineSaysWhich) {
    constexpr pc::ChannelMask kChannel5 = pc::channelBit(0, 4), kChannel2 = pc::channelBit(0, 1);
    std::vector<pc::ChannelMask> muted; // as each poll begins
    extraStatus_ = "board 3 ms behind";
    std::deque<std::vector<PlayerKey>> script = {{mvtplay::trackKey(5)},
                                                 {mvtplay::trackKey(4)},
                                                 {mvtplay::trackKey(3)},
                                                 {},
                                                 {PlayerKey::Quit}};
    mvtplay::LiveControls controls;
    controls.waitForKeys = [&](int) {
        rig_.tick();
        muted.push_back(rig_.card()->mutedChannels());
        std::vector<PlayerKey> keys = script.front();
        script.pop_front();
        return keys;
    };
    controls.show = [this](const std::string& line) { shown_.push_back(line); };
    controls.extraStatus = [this] { return extraStatus_; };
    EXPECT_EQ(mvtplay::playLive(rig_, mvtplay::LiveHeader{"Tiny", 2, 3.84}, controls),
              mvtplay::LiveOutcome::Quit);
    EXPECT_EQ(muted, (std::vector<pc::ChannelMask>{0, kChannel5, kChannel5 | kChannel2, kChannel2,
                                                   kChannel2}));
    ASSERT_EQ(shown_.size(), 4u);
    EXPECT_TRUE(shown_[0].ends_with("0:00 / 0:03  muted 3,5  board 3 ms behind")) << shown_[0];
    EXPECT_TRUE(shown_[1].ends_with("  muted 3-5  board 3 ms behind")) << shown_[1];
    EXPECT_TRUE(shown_[2].ends_with("  muted 4  board 3 ms behind")) << shown_[2];
}

} // namespace
} // namespace marvolt::testing
