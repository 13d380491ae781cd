// ADLCONV run in a scratch directory: banks put there, the run's output kept, and the FIB it
// wrote read back entry by entry; also the checks every converted bank must pass.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "adlconv/bnk_converter.h"
#include "common/instruments/fib_layout.h"
#include "tests/adlconv/bnk_bytes.h"
#include "tests/support/temp_dir.h"

namespace marvolt::adlconv::testing {

// What ADLCONV prints before its verdict.
inline std::string bnkReport(const std::string& path, int used, int total) {
    return "\n" + path + "\nBNK signature ok.\nUsed instruments in bank : " + std::to_string(used) +
           "\nTotal instrument in bank : " + std::to_string(total) + "\n";
}

class BnkConverterTest : public ::testing::Test {
  protected:
    BnkConverterTest() { dos_.setCurrentDirectory(dir_.path()); }

    int run(const std::vector<std::string>& args) {
        std::ostringstream out;
        const int code = runBnkConverter(args, dos_, out);
        output_ = out.str();
        return code;
    }
    void put(const std::string& name, const Bytes& bytes) {
        dir_.write(name, std::string(bytes.begin(), bytes.end()));
    }
    Bytes fib(const std::string& name) {
        const std::string s = dir_.read(name);
        return {s.begin(), s.end()};
    }
    // Entry e (1-based) of a FIB: bytes 39..49 are the eleven register images.
    static Bytes registers(const Bytes& file, uint32_t e) {
        const auto at = file.begin() + fibEntryOffset(e);
        return {at + 39, at + 50};
    }
    static std::string name(const Bytes& file, uint32_t e, size_t offset, size_t length) {
        const auto at = file.begin() + fibEntryOffset(e) + static_cast<std::ptrdiff_t>(offset);
        return {at, at + static_cast<std::ptrdiff_t>(length)};
    }
    size_t entries() const {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(dir_.path()), {}));
    }

    // `bank` in the directory converts to a FIB of `used` entries, each register byte inside
    // its fields.
    void expectConverts(const std::string& bank, int used, int total) {
        ASSERT_EQ(run({bank}), kExitConverted) << bank << output_;
        EXPECT_EQ(output_, bnkReport(bank, used, total) + "Converted.\n\n");
        const Bytes file = fib(fibPathFor(bank));
        ASSERT_EQ(file.size(), fibFileSize(static_cast<uint32_t>(used))) << bank;
        const auto header = checkFib(file, FibSizeRule::Tracker);
        ASSERT_TRUE(header) << bank;
        EXPECT_EQ(header->count, static_cast<uint32_t>(used));
        for (uint32_t e = 1; e <= header->count; ++e) {
            const Bytes r = registers(file, e);
            ASSERT_LE(r[8], 7) << bank << " entry " << e;     // modE0
            ASSERT_LE(r[9], 7) << bank << " entry " << e;     // carE0
            ASSERT_LE(r[10], 0x0F) << bank << " entry " << e; // C0h: no output bits
        }
    }

    marvolt::testing::TempDir dir_;
    pc::Dos dos_;
    std::string output_;
};

} // namespace marvolt::adlconv::testing
