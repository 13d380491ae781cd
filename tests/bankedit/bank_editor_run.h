// Runs the bank editor on a headless machine in a temporary directory, with helpers that make
// instrument files and banks whose every record can be told apart.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bankedit/bank_editor.h"
#include "common/instruments/fib_layout.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {

// A record with its names blank-padded and register bytes seed, seed + 1, ... seed + 10.
inline DiskInstrument instrumentRecord(const std::string& dosName, const std::string& longName,
                                       uint8_t seed) {
    DiskInstrument r{};
    r.fill(' ');
    for (size_t i = 0; i < dosName.size() && i < 12; ++i) r[i] = static_cast<uint8_t>(dosName[i]);
    for (size_t i = 0; i < longName.size() && i < 27; ++i)
        r[12 + i] = static_cast<uint8_t>(longName[i]);
    for (size_t i = 0; i < 11; ++i) r[39 + i] = static_cast<uint8_t>(seed + i);
    return r;
}

inline std::string bytesOf(const DiskInstrument& r) {
    return std::string(r.begin(), r.end());
}

inline std::string bankOf(const std::vector<DiskInstrument>& entries) {
    const std::vector<uint8_t> bytes = encodeFib(entries);
    return std::string(bytes.begin(), bytes.end());
}

class BankEditorRun : public ::testing::Test {
  protected:
    BankEditorRun() { machine_.dos().setCurrentDirectory(dir_.path()); }
    ~BankEditorRun() override { session_.stop(); }

    void start() {
        session_.start([this] { return bankedit::runBankEditor(machine_); });
    }
    void writeInstrument(const std::string& fileName, const DiskInstrument& record) {
        dir_.write(fileName, bytesOf(record));
    }
    void pressTimes(pc::BiosKey k, int times) {
        for (int i = 0; i < times; ++i) session_.press(k);
    }
    static pc::BiosKey key(char c) { return pc::BiosKey{static_cast<uint8_t>(c), 0}; }

    // The text of a window row without its frame: window 1 columns 3..33, window 3 48..78.
    std::string instrumentRow(int row) const { return session_.rowText(row).substr(2, 31); }
    std::string bankRow(int row) const { return session_.rowText(row).substr(36, 8); }
    std::string contentsRow(int row) const { return session_.rowText(row).substr(47, 31); }
    // The MESSAGE box's line, without the blanks around it.
    std::string messageLine() const {
        const std::string inside = session_.rowText(13).substr(10, 59);
        const size_t first = inside.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return inside.substr(first, inside.find_last_not_of(' ') - first + 1);
    }
    bool messageShown() const { return session_.rowText(10).find("MESSAGE") != std::string::npos; }

    TempDir dir_;
    pc::Machine machine_;
    pc::HeadlessSession session_{machine_};
};

} // namespace marvolt::testing
