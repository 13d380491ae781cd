// Runs the font editor on a headless machine in a temporary directory holding a marvol.gly
// whose every byte is distinct from its neighbours, so that moved or lost bytes show.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/textui/key.h"
#include "fontedit/font_editor.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {

inline std::string patternBytes(size_t count, uint8_t seed) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 37 + seed) & 0xFF);
    return bytes;
}

class FontEditorRun : public ::testing::Test {
  protected:
    FontEditorRun() {
        dir_.write("MARVOL.GLY", startFont_);
        machine_.dos().setCurrentDirectory(dir_.path());
    }
    ~FontEditorRun() override { session_.stop(); }

    void start(std::vector<std::string> args = {}) {
        machine_.dos().setArgs(std::move(args));
        session_.start([this] { return fontedit::runFontEditor(machine_); });
    }
    static pc::BiosKey key(char c) { return pc::BiosKey{static_cast<uint8_t>(c), 0}; }
    void pressTimes(pc::BiosKey k, int times) {
        for (int i = 0; i < times; ++i) session_.press(k);
    }
    // Types a name at a prompt and ends it with Enter.
    void answer(const std::string& text) {
        session_.typeText(text);
        session_.press(pc::keys::kEnter);
    }
    std::string rowStart(int row, size_t length) const {
        return session_.rowText(row).substr(0, length);
    }
    uint8_t fontByte(size_t offset) const { return static_cast<uint8_t>(startFont_[offset]); }

    const std::string startFont_ = patternBytes(2048, 5);
    TempDir dir_;
    pc::Machine machine_;
    pc::HeadlessSession session_{machine_};
};

} // namespace marvolt::testing
