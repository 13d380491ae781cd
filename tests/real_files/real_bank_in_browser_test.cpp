// The instrument browser on a FIB that ADLCONV made from the standard AdLib bank.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/instruments/fib_layout.h"
#include "tests/real_files/real_files.h"
#include "tests/tracker/instruments/instrument_screen_fixture.h"
#include "tracker/instruments/instrument_browser_view.h"

namespace marvolt {
namespace {

using namespace pc::keys;

namespace fs = std::filesystem;

class RealBankBrowserTest : public testing::InstrumentBrowserScreenTest {
  protected:
    void SetUp() override { testing::requireRealFiles(); }
};

TEST_F(RealBankBrowserTest, TheConvertedStandardBankOpensAndLoads) {
    fs::copy_file(testing::realFile("bnk/standard.bnk"), instDir() + "std.bnk");
    const std::string fib = convertStdBank();
    ASSERT_FALSE(HasFailure());
    openBrowser();
    EXPECT_EQ(slotText(0), "FIB with 669 instruments   std.fib     ");
    typeKeys({kEnter, kRight, kRight, kRight, kEnter}); // entry 82
    const size_t at = fibEntryOffset(82);
    const DiskInstrument loaded = toDisk(slot(1));
    EXPECT_EQ(std::string(loaded.begin(), loaded.end()), fib.substr(at, 50));
}

} // namespace
} // namespace marvolt
