// A fresh emulated PC in 80x50 text for each test, with the tracker's state reset.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/tracker.h"

namespace marvolt::testing {

class MachineTest : public ::testing::Test {
  protected:
    MachineTest() : scope_(machine_) {
        machine_.video().setMode(pc::TextMode::Cols80Rows50);
        resetTextScreen();
        resetTracker();
    }

    // 1-based, as the screens count.
    uint8_t charAt(int col, int row) { return machine_.text().charAt(col - 1, row - 1); }
    uint8_t attrAt(int col, int row) { return machine_.text().attrAt(col - 1, row - 1); }
    std::string textAt(int col, int row, int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += static_cast<char>(charAt(col + i, row));
        return s;
    }

    pc::Machine machine_;
    pc::MachineScope scope_;
    TextScreen screen_{machine_};
};

} // namespace marvolt::testing
