// Runs the palette editor on a headless machine in a temporary directory.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "paledit/palette_editor.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {

// Component i holds i, so every value and its place in the file can be told apart.
inline std::string countingPalette() {
    std::string bytes(48, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
    return bytes;
}

class PaletteEditorRun : public ::testing::Test {
  protected:
    PaletteEditorRun() { machine_.dos().setCurrentDirectory(dir_.path()); }
    ~PaletteEditorRun() override { session_.stop(); }

    void start(const std::string& palette = countingPalette()) {
        dir_.write("MARVOL.PAL", palette);
        session_.start([this] { return paledit::runPaletteEditor(machine_); });
    }
    static pc::BiosKey key(char c) { return pc::BiosKey{static_cast<uint8_t>(c), 0}; }
    void pressTimes(pc::BiosKey k, int times) {
        for (int i = 0; i < times; ++i) session_.press(k);
    }

    TempDir dir_;
    pc::Machine machine_;
    pc::HeadlessSession session_{machine_};
};

} // namespace marvolt::testing
