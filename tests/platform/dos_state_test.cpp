// DOS environment, command line, the real-time clock and the emulated DOS clock.
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/dos/rtc.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pc::testing {
namespace {

TEST(DosEnvironmentTest, NamesIgnoreCase) {
    Dos dos;
    dos.setEnv("Blaster", "A220 I7 D1");
    EXPECT_EQ(dos.getEnv("BLASTER"), "A220 I7 D1");
    EXPECT_EQ(dos.getEnv("blaster"), "A220 I7 D1");
    dos.unsetEnv("BLASTER");
    EXPECT_EQ(dos.getEnv("Blaster"), std::nullopt);
}

TEST(DosEnvironmentTest, HostEnvironmentIsLoadedAndTheUpperCaseSpellingWins) {
    ::setenv("marvolt_dos_mixed", "lower", 1);
    ::setenv("MARVOLT_DOS_MIXED", "upper", 1);
    ::setenv("MARVOLT_DOS_PLAIN", "A240", 1);
    Dos dos;
    dos.setEnv("STALE", "gone after loading");
    dos.loadHostEnvironment();
    ::unsetenv("marvolt_dos_mixed");
    ::unsetenv("MARVOLT_DOS_MIXED");
    ::unsetenv("MARVOLT_DOS_PLAIN");
    EXPECT_EQ(dos.getEnv("Marvolt_Dos_Plain"), "A240");
    EXPECT_EQ(dos.getEnv("MARVOLT_DOS_MIXED"), "upper");
    EXPECT_EQ(dos.getEnv("STALE"), std::nullopt);
}

TEST(DosCommandLineTest, ParamStrIsOneBasedAndEmptyOutsideTheRange) {
    Dos dos;
    dos.setProgramName("MARVOLT.EXE");
    dos.setArgs({"OPL3", "extra"});
    EXPECT_EQ(dos.paramCount(), 2);
    EXPECT_EQ(dos.paramStr(0), "MARVOLT.EXE");
    EXPECT_EQ(dos.paramStr(1), "OPL3");
    EXPECT_EQ(dos.paramStr(2), "extra");
    EXPECT_EQ(dos.paramStr(3), "");
    EXPECT_EQ(dos.paramStr(-1), "");
}

TEST(RtcTest, BcdHoldsTwoDecimalDigitsPerByte) {
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 0x00},  {9, 0x09},  {10, 0x10},
                                                 {23, 0x23}, {59, 0x59}, {99, 0x99}};
    for (const auto& [value, bcd] : cases) {
        EXPECT_EQ(toBcd(value), bcd) << int(value);
        EXPECT_EQ(fromBcd(bcd), value) << int(value);
    }
}

TEST(RtcTest, BcdReadingIsThePlainTime) {
    // Retry across a change of second between the readings.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const RtcTime before = readRtc();
        const RtcTime bcd = readRtcBcd();
        const RtcTime after = readRtc();
        if (before.seconds != after.seconds) continue;
        EXPECT_EQ(fromBcd(bcd.hours), before.hours);
        EXPECT_EQ(fromBcd(bcd.minutes), before.minutes);
        EXPECT_EQ(fromBcd(bcd.seconds), before.seconds);
        return;
    }
    FAIL() << "clock kept changing";
}

int secondsOfDay(uint8_t h, uint8_t m, uint8_t s) {
    return (h * 60 + m) * 60 + s;
}

// Distance on the 24-hour dial.
int dialDistance(int a, int b) {
    const int d = std::abs(a - b) % 86400;
    return std::min(d, 86400 - d);
}

TEST(DosClockTest, SetTimeMovesOnlyThisMachinesClock) {
    Dos dos;
    const RtcTime rtc = readRtc();
    const uint8_t laterHour = static_cast<uint8_t>((rtc.hours + 5) % 24);
    ASSERT_TRUE(dos.setDosTime(laterHour, rtc.minutes, rtc.seconds, 0));
    const DosTime t = dos.dosTime();
    EXPECT_LE(dialDistance(secondsOfDay(t.hours, t.minutes, t.seconds),
                           secondsOfDay(laterHour, rtc.minutes, rtc.seconds)),
              2);
    const RtcTime host = readRtc();
    EXPECT_LE(dialDistance(secondsOfDay(host.hours, host.minutes, host.seconds),
                           secondsOfDay(rtc.hours, rtc.minutes, rtc.seconds)),
              2);
    Dos fresh; // starts on the host's time
    const DosTime f = fresh.dosTime();
    EXPECT_LE(dialDistance(secondsOfDay(f.hours, f.minutes, f.seconds),
                           secondsOfDay(host.hours, host.minutes, host.seconds)),
              2);
}

TEST(DosClockTest, ImpossibleTimesAreRefused) {
    Dos dos;
    const DosTime cases[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 100}};
    for (const DosTime& c : cases)
        EXPECT_FALSE(dos.setDosTime(c.hours, c.minutes, c.seconds, c.hundredths))
            << int(c.hours) << ":" << int(c.minutes) << ":" << int(c.seconds) << "."
            << int(c.hundredths);
    EXPECT_TRUE(dos.setDosTime(23, 59, 59, 99));
}

} // namespace
} // namespace pc::testing
