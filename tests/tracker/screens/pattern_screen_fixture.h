// The whole tracker on a headless machine with a song directory, on the pattern editor, and the
// screen read back as text and colours.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/tracker_run.h"

namespace marvolt::testing {

// A row as text, with the font's pictures named: '.' empty-field dot, '#' block, 'm' mask mark,
// '<', '|', '>' the stereo marks, '=' the title-bar fill; other codes as they are.
inline std::string shownText(pc::HeadlessSession& session, int row) {
    std::string s;
    for (int col = 1; col <= 80; ++col) {
        const uint8_t c = session.charAt(col, row);
        switch (c) {
        case 0xFA: s += '.'; break;
        case 0xDB: s += '#'; break;
        case 0xFC: s += 'm'; break;
        case 0xE0: s += '<'; break;
        case 0xE2: s += '|'; break;
        case 0xE1: s += '>'; break;
        case 0xFB: s += '='; break;
        default: s += static_cast<char>(c);
        }
    }
    return s;
}

// A row's colours as runs "fg/bg*count", a run of one without its count.
inline std::string shownColours(pc::HeadlessSession& session, int row) {
    std::string s;
    int col = 1;
    while (col <= 80) {
        const uint8_t a = session.attrAt(col, row);
        int n = 1;
        while (col + n <= 80 && session.attrAt(col + n, row) == a) ++n;
        if (!s.empty()) s += ' ';
        s += std::to_string(a & 15) + "/" + std::to_string(a >> 4);
        if (n > 1) s += "*" + std::to_string(n);
        col += n;
    }
    return s;
}

class PatternScreenTest : public TrackerRun {
  protected:
    PatternScreenTest() { std::filesystem::create_directory(dir_.file("SONG")); }

    std::string text(int row) { return shownText(session_, row); }
    std::string colours(int row) { return shownColours(session_, row); }
    std::string status() { return session_.rowText(14); }
    std::string songDir() const { return dir_.path() + "/SONG/"; }
    Pattern& pattern(int p = 0) { return app_.song.pattern(p); }

    void typeKeys(std::initializer_list<pc::BiosKey> keys) { session_.type(keys); }
    void typeText(const std::string& s) { session_.typeText(s); }
};

} // namespace marvolt::testing
