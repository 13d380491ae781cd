// A fresh emulated PC in 80x50 text and a text screen on it, for each test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/textui/text_screen.h"
#include "platform/machine.h"

namespace marvolt::testing {

class FreshMachineTest : public ::testing::Test {
  protected:
    FreshMachineTest() { machine_.video().setMode(pc::TextMode::Cols80Rows50); }

    // 1-based, as the screens count.
    uint8_t charAt(int col, int row) { return machine_.text().charAt(col - 1, row - 1); }
    uint8_t attrAt(int col, int row) { return machine_.text().attrAt(col - 1, row - 1); }
    std::string textAt(int col, int row, int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += static_cast<char>(charAt(col + i, row));
        return s;
    }

    pc::Machine machine_;
    TextScreen screen_{machine_};
};

} // namespace marvolt::testing
