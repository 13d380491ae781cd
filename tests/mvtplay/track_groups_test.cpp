// The groups of Tracks that share chip channels, as the song's track setup makes them, and the
// Track lists of --mute and --solo resolved through them.
#include "mvtplay/track_groups.h"

#include <gtest/gtest.h>

#include <functional>

#include "mvtplay/track_selection.h"
#include "tracker/song/song_reset.h"

namespace marvolt::mvtplay {
namespace {

// Lets a case compare group names as one list, so a mismatch prints both lists whole.
std::vector<std::string> namesOf(const std::vector<TrackGroup>& groups) {
    std::vector<std::string> names;
    for (const TrackGroup& g : groups) names.push_back(g.name());
    return names;
}

// One change to a fresh song and what the groups look like after it. Only the leading names and
// the first group's channels are compared; the count covers the rest.
struct GroupCase {
    const char* what;
    std::function<void(Song&)> setUp;
    std::vector<std::string> firstNames; // the first groups, in order
    pc::ChannelMask firstChannels;       // the first group's
    size_t count;
};

TEST(TrackGroups, FromTheTrackSetup) {
    // Bank and channel count from zero here, so ch(0, 3) is the channel that the song's track
    // setup calls 4.
    constexpr auto ch = [](int bank, int channel) { return pc::channelBit(bank, channel); };
    // The counts start from 18 Tracks with a channel each. A pair takes one away (17). Track 3
    // moved onto Track 1's channel, with Track 2 left without any, takes two (16), and so do three
    // Tracks joined as drums (16).
    const GroupCase cases[] = {
        {"one Track a channel; Track 1 on channel 4, Track 10 on the second bank's fourth",
         [](Song&) {},
         {"T01", "T02"},
         ch(0, 3),
         18},
        {"a four-operator Track joins its partner's channel and the Track on it",
         [](Song& s) { s.track(2).fourOp = true; },
         {"T01+T02", "T03"},
         ch(0, 0) | ch(0, 3),
         17},
        {"the pair's bit in 104h alone joins it too",
         [](Song& s) { s.settings.fourOpMask = 0x08; },
         {"T01", "T02"},
         ch(0, 3),
         17},
        {"two Tracks on one channel, the later one with no channel",
         [](Song& s) { s.track(3).channel = 4, s.track(2).channel = kNoChannel; },
         {"T01+T03", "T04"},
         ch(0, 3),
         16},
        {"rhythm mode joins the drum channels",
         [](Song& s) { s.settings.depthRegister = 0x20; },
         {"T01", "T02", "T03", "T04", "T05", "T06", "T07+T08+T09"},
         ch(0, 3),
         16},
    };
    for (const GroupCase& c : cases) {
        const std::unique_ptr<Song> song = makeNewSong();
        c.setUp(*song);
        const std::vector<TrackGroup> groups = trackGroups(*song);
        std::vector<std::string> names = namesOf(groups);
        // This has to stop the test on a wrong count: the lines below rely on there being a first
        // group and at least as many groups as expected names.
        ASSERT_EQ(groups.size(), c.count) << c.what;
        // Cuts the list to the names the case gives. No case expects more names than groups, so
        // nothing is padded with empty strings.
        names.resize(c.firstNames.size());
        EXPECT_EQ(names, c.firstNames) << c.what;
        EXPECT_EQ(groups[0].channels, c.firstChannels) << c.what;
    }
}

TEST(TrackGroups, MuteAndSoloTakeWholeGroups) {
    const std::unique_ptr<Song> song = makeNewSong();
    song->track(2).fourOp = true; // T01+T02 on channels 1 and 4
    const std::vector<TrackGroup> groups = trackGroups(*song);
    const pc::ChannelMask pair = pc::channelBit(0, 0) | pc::channelBit(0, 3);
    const pc::ChannelMask t03 = pc::channelBit(0, 4);

    // The first list is the mute, the second the solo. Naming one Track of a pair mutes both, and
    // the note tells the user why.
    TrackSelection s = selectTracks(groups, {2}, {});
    EXPECT_EQ(s.muted, pair);
    EXPECT_EQ(s.notes,
              std::vector<std::string>{"Track 2 shares its channels with Track 1: muting T01+T02"});
    s = selectTracks(groups, {1, 2}, {});
    EXPECT_TRUE(s.notes.empty()) << "the whole group named: nothing to say";
    // Solo 1 and 3 leaves the pair and Track 3 sounding; muting 3 then takes Track 3 away, so all
    // but the pair is muted. The one note comes from naming Track 1 without Track 2.
    s = selectTracks(groups, {3}, {1, 3});
    EXPECT_EQ(s.muted, pc::kEveryChannel & ~pair) << "the solo first, then the mute";
    EXPECT_EQ(s.notes.size(), 1u);
    // Either Track of the pair switches both channels and leaves Track 3's bit alone: Track 1 adds
    // the pair, Track 2 takes it out again.
    EXPECT_EQ(toggleTrack(groups, t03, 1), t03 | pair);
    EXPECT_EQ(toggleTrack(groups, t03 | pair, 2), t03);
    // Bit (1, 8) is Track 18's channel. Neighbouring Tracks are written as a range, so 1, 2, 3 and
    // 18 become "1-3,18".
    EXPECT_EQ(mutedTracksText(groups, t03 | pair | pc::channelBit(1, 8)), "1-3,18");
}

TEST(TrackGroups, TrackLists) {
    EXPECT_EQ(parseTrackList("3"), std::vector<int>{3});
    // The result is sorted and free of duplicates: 1-3 already holds the 2 that is named again.
    EXPECT_EQ(parseTrackList("5,1-3,2"), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(parseTrackList("18-18"), std::vector<int>{18});
    // Refused are empty entries, numbers outside 1 to 18, ranges that run backwards or lack an
    // end, and blanks.
    for (const char* bad : {"", ",", "1,", "0", "19", "3-1", "1-", "-1", "1-2-3", " 1", "x"})
        EXPECT_FALSE(parseTrackList(bad)) << bad;
}

} // namespace
} // namespace marvolt::mvtplay
