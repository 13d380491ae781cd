// The writes that "T" and the settings keys ask for reach the chip as they are listed.
#include "tracker/screens/register_write.h"

#include <gtest/gtest.h>

#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/screens/settings_lines.h"
#include "tracker/screens/track_setup.h"

namespace marvolt::testing {
namespace {

class ScreenRegisterWriteTest : public SoundTest {};

TEST_F(ScreenRegisterWriteTest, FourOpAndSettingsWritesInTheChipLog) {
    writes();                                              // drop whatever the card saw before
    applyRegisterWrites(replay_, toggleFourOp(song(), 1)); // pair 1 joined
    applyRegisterWrites(replay_, toggleFourOp(song(), 7)); // bass drum voice: 104h again
    EXPECT_EQ(writes(), (std::vector<Reg>{{1, 0x04, 0x01}, {1, 0x04, 0x01}}));

    bool flip = false;
    song().settings.vibratoDepth = true;
    song().settings.opl3 = true;
    applyRegisterWrites(replay_, settingsRight(song(), flip, kRhythmLine));
    EXPECT_EQ(writes(), (std::vector<Reg>{{0, 0xBD, 0x40}, {1, 0x05, 0x01}}));
}

} // namespace
} // namespace marvolt::testing
