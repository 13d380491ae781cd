// The whole tracker on a headless machine with an OPL3 card, for the order list, help and player
// screens: keys as the BIOS delivers them, rows read back as text and colours, the chip's log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tracker_run.h"
#include "tests/tracker/screens/pattern_screen_fixture.h"

namespace marvolt::testing {

struct LoggedWrite {
    uint8_t bank = 0;
    uint8_t reg = 0;
    uint8_t value = 0;
    bool operator==(const LoggedWrite&) const = default;
};

inline void PrintTo(const LoggedWrite& w, std::ostream* os) {
    static const char* digits = "0123456789ABCDEF";
    *os << int{w.bank} << ':' << digits[w.reg >> 4] << digits[w.reg & 15] << '='
        << digits[w.value >> 4] << digits[w.value & 15];
}

class ScreenRun : public TrackerRun {
  protected:
    void press(pc::BiosKey k) { session_.press(k); }
    void press(std::initializer_list<pc::BiosKey> keys) { session_.type(keys); }
    void typeText(const std::string& s) { session_.typeText(s); }
    void pressTimes(pc::BiosKey k, int n) {
        for (int i = 0; i < n; ++i) press(k);
    }

    std::string text(int row) { return shownText(session_, row); }
    std::string text(int col, int row, int length) {
        return text(row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(length));
    }
    std::string colours(int row) { return shownColours(session_, row); }
    uint8_t attrAt(int col, int row) { return session_.attrAt(col, row); }
    uint8_t charAt(int col, int row) { return session_.charAt(col, row); }

    void startLogging() {
        run_.card.setLogging(true);
        (void)run_.card.takeLog();
    }
    // The writes that reached the chip since startLogging or the last call.
    std::vector<LoggedWrite> chipWrites() {
        std::vector<LoggedWrite> writes;
        for (const pc::OplWrite& w : run_.card.takeLog())
            writes.push_back({w.bank, w.reg, w.value});
        return writes;
    }
};

} // namespace marvolt::testing
