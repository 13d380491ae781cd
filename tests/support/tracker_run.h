// Runs the whole tracker on a headless machine in a temporary work directory.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/textui/text_screen.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tests/support/temp_dir.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker.h"
#include "tracker/shell/tracker_main.h"

namespace marvolt::testing {

inline std::string builtWorkFile(const std::string& name) {
    return std::string(MARVOLT_BUILD_DIR) + "/work/" + name;
}

class TrackerRun : public ::testing::Test {
  protected:
    TrackerRun() {
        std::filesystem::copy_file(builtWorkFile("MARVOL.GLY"), dir_.file("MARVOL.GLY"));
        std::filesystem::copy_file(builtWorkFile("MARVOL.PAL"), dir_.file("MARVOL.PAL"));
        machine_.dos().setCurrentDirectory(dir_.path());
        resetTracker();
        resetTextScreen();
        panelMemory() = PanelMemory{};
    }
    ~TrackerRun() override { session_.stop(); }

    void startTracker() {
        session_.start([] { return trackerMain(); });
    }
    static pc::BiosKey key(char c) { return pc::BiosKey{static_cast<uint8_t>(c), 0}; }
    static pc::BiosKey extended(uint8_t scan) { return pc::BiosKey{0, scan}; }
    static constexpr pc::BiosKey kEsc{0x1B, 0x01};

    TempDir dir_;
    pc::Machine machine_;
    pc::OplCard card_{machine_, pc::OplChipType::Opl3};
    pc::HeadlessSession session_{machine_};
};

} // namespace marvolt::testing
