// One tracker on a fresh machine, made the same way by every test: the machine (in 80x50 text
// unless the test wants it as a program finds it), its text screen and the TrackerApp.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt::testing {

struct TrackerOptions {
    size_t conventionalBytes = pc::kDefaultConventionalMemory;
    bool textMode50 = true; // false: 80x25, as a program starts
};

struct FreshTracker {
    explicit FreshTracker(const TrackerOptions& options = {})
        : machine(pc::ClockSource::Virtual, options.conventionalBytes), app(machine) {
        if (options.textMode50) machine.video().setMode(pc::TextMode::Cols80Rows50);
    }
    FreshTracker(const FreshTracker&) = delete;
    FreshTracker& operator=(const FreshTracker&) = delete;

    pc::Machine machine;
    TrackerApp app; // app.screen is the machine's text screen
};

// A test with a fresh tracker and cell reading in the screens' 1-based coordinates.
class TrackerTest : public ::testing::Test {
  protected:
    explicit TrackerTest(const TrackerOptions& options = {}) : fresh_(options) {}

    pc::Machine& machine() { return fresh_.machine; }
    TrackerApp& app() { return fresh_.app; }
    uint8_t charAt(int col, int row) { return machine().text().charAt(col - 1, row - 1); }
    uint8_t attrAt(int col, int row) { return machine().text().attrAt(col - 1, row - 1); }
    std::string textAt(int col, int row, int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += static_cast<char>(charAt(col + i, row));
        return s;
    }

  private:
    FreshTracker fresh_;
};

} // namespace marvolt::testing
