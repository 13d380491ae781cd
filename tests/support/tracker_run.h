// Runs the whole tracker on a headless machine in a temporary work directory.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_fixture.h"
#include "tracker/shell/tracker_main.h"

namespace marvolt::testing {

using namespace pc::keys;

inline std::string builtWorkFile(const std::string& name) {
    return std::string(MARVOLT_BUILD_DIR) + "/work/" + name;
}

// MARVOL.GLY and MARVOL.PAL as the build made them, so that start-up gets past the screen.
inline void copyScreenFiles(const TempDir& dir) {
    std::filesystem::copy_file(builtWorkFile("MARVOL.GLY"), dir.file("MARVOL.GLY"));
    std::filesystem::copy_file(builtWorkFile("MARVOL.PAL"), dir.file("MARVOL.PAL"));
}

// A tracker as a program finds its machine (80x25 text), working in `dir`, on its own thread.
struct TrackerSession {
    explicit TrackerSession(const TempDir& dir, pc::OplChipType chip = pc::OplChipType::Opl3,
                            TrackerOptions options = {.textMode50 = false})
        : fresh(options), card(fresh.machine, chip) {
        fresh.machine.dos().setCurrentDirectory(dir.path());
    }
    ~TrackerSession() { session.stop(); }

    void start() {
        session.start([this] { return runTracker(fresh.app); });
    }

    FreshTracker fresh;
    pc::OplCard card;
    pc::HeadlessSession session{fresh.machine};
};

class TrackerRun : public ::testing::Test {
  protected:
    TrackerRun() { copyScreenFiles(dir_); }

    void startTracker() { run_.start(); }
    static pc::BiosKey key(char c) { return pc::BiosKey{static_cast<uint8_t>(c), 0}; }

    TempDir dir_;
    TrackerSession run_{dir_};
    pc::Machine& machine_ = run_.fresh.machine;
    TrackerApp& app_ = run_.fresh.app;
    pc::HeadlessSession& session_ = run_.session;
};

} // namespace marvolt::testing
