// The live player's loop against scripted keys, with the ticks run by hand between polls as
// the audio device would run them: moving by order entries, pausing, quitting, the song's end.
#include "mvtplay/live_player.h"

#include <gtest/gtest.h>

#include <deque>

#include "tests/mvtplay/tiny_song.h"

namespace marvolt::testing {
namespace {

using mvtplay::PlayerKey;

mvtplay::RigSettings silentRig() {
    mvtplay::RigSettings s;
    s.withCard = false; // the keys and the position need no sound
    return s;
}

class LivePlayerTest : public ::testing::Test {
  protected:
    // Song {0, 1, 2} at speed 1: a row on every tick, 64 ticks an entry.
    LivePlayerTest() : song_(TinySong(1, {0, 1, 2}).bytes()), rig_(song_, silentRig()) {
        rig_.start();
    }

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

} // namespace
} // namespace marvolt::testing
