// The whole tracker on a headless machine with an instrument directory, on the instrument editor
// (F3), and the screen read back as text and colours.
#pragma once
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/tracker/screens/pattern_screen_fixture.h"
#include "tracker/instruments/instrument_browser_view.h"

namespace marvolt::testing {

class InstrumentScreenTest : public PatternScreenTest {
  protected:
    InstrumentScreenTest() { std::filesystem::create_directory(dir_.file("INST")); }

    void openEditor() {
        startTracker();
        typeKeys({kF3});
    }
    std::string instDir() const { return dir_.path() + "/INST/"; }
    std::string cells(int col, int row, int length) { return text(row).substr(col - 1, length); }
    Instrument& slot(int n) { return app_.song.instrument(n); }
};

// The same, opened on the instrument browser (Tab to the DOS name, Enter).
class InstrumentBrowserScreenTest : public InstrumentScreenTest {
  protected:
    void openBrowser() {
        openEditor();
        typeKeys({kTab, kEnter});
    }
    std::string slotText(int slot) {
        const InstrumentSlotPlace p = instrumentSlotPlace(slot);
        return cells(p.col, p.row, 39);
    }
    // INST/std.bnk, already there, converted by the built adlconv and taken away, so that the
    // browser lists only the FIB; its bytes.
    std::string convertStdBank() {
        const auto converted = runProgram(instDir(), builtProgram("adlconv") + " std.bnk");
        EXPECT_EQ(converted.exitCode, 0) << converted.out;
        std::filesystem::remove(instDir() + "std.bnk");
        return dir_.read("INST/std.fib");
    }
};

// An instrument with a value in every field.
inline Instrument brightPiano() {
    Instrument in{};
    const std::string longName = "Bright Piano", dosName = "PIANO.INS";
    std::copy(longName.begin(), longName.end(), in.longName.begin());
    std::copy(dosName.begin(), dosName.end(), in.dosName.begin());
    in.mod20 = 0xA1; // tremolo, sustain, multiplier 1
    in.car20 = 0x4C; // vibrato, multiplier 12
    in.mod40 = 0x92; // level scaling 2, volume 63 - 18 = 45
    in.car40 = 0x00; // volume 63
    in.mod60 = 0xF3;
    in.car60 = 0x1A;
    in.mod80 = 0x27; // sustain level 15 - 2 = 13, release 7
    in.car80 = 0xF0; // sustain level 0
    in.modE0 = 1;
    in.carE0 = 7;
    in.fbConnection = 0x0D; // feedback 6, AM
    return in;
}

} // namespace marvolt::testing
