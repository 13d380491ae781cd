// "Retrieve instrument": which files are listed, the selection's scrolling, opening a bank and
// loading from a file or from inside it, a bank that ends early, one made by adlconv, and the
// two failure reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/instruments/fib_layout.h"
#include "platform/dos/dos.h"
#include "platform/dos/heap.h"
#include "tests/adlconv/bnk_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/tracker/instruments/instrument_screen_fixture.h"
#include "tracker/instruments/instrument_browser_list.h"
#include "tracker/instruments/instrument_browser_view.h"

namespace marvolt {
namespace {

using namespace pc::keys;

namespace fs = std::filesystem;

template <size_t N> std::string fixedText(const FixedText<N>& t) {
    return {t.begin(), t.end()};
}

DiskInstrument namedRecord(const std::string& dosName, const std::string& longName,
                           uint8_t registers) {
    Instrument in{};
    std::copy(dosName.begin(), dosName.end(), in.dosName.begin());
    std::copy(longName.begin(), longName.end(), in.longName.begin());
    in.mod20 = in.car60 = in.fbConnection = registers;
    return toDisk(in);
}

std::string bank(uint16_t count, const std::vector<DiskInstrument>& entries) {
    std::vector<uint8_t> b = encodeFib(entries);
    b[4] = static_cast<uint8_t>(count);
    b[5] = static_cast<uint8_t>(count >> 8);
    return {b.begin(), b.end()};
}

std::vector<DiskInstrument> numbered(int n) {
    std::vector<DiskInstrument> entries;
    for (int i = 1; i <= n; ++i)
        entries.push_back(namedRecord("E" + std::to_string(i), "Entry " + std::to_string(i),
                                      static_cast<uint8_t>(i)));
    return entries;
}

struct MoveCase {
    int count, start;
    char key; // d(own), u(p), r(ight), l(eft)
    int times;
    int selected, first;
};

TEST(InstrumentBrowserViewTest, TheViewFollowsTheSelectionByItsSteps) {
    const MoveCase cases[] = {
        {60, 1, 'd', 54, 55, 2},   // one past the view: it moves by one
        {50, 40, 'r', 1, 50, 1},   // Right stops at the last entry; 50 is still on view
        {50, 10, 'l', 1, 1, 1},    // Left stops at the first
        {100, 30, 'r', 1, 57, 28}, // a column's step past the view moves it as far
        {100, 57, 'l', 3, 1, 1},   // back before the first shown entry, and no further
        {60, 1, 'u', 1, 1, 1},     {0, 0, 'd', 1, 0, 1}, // an empty listing has no selection
    };
    for (const MoveCase& c : cases) {
        ColumnListView view = instrumentBrowserView(c.count);
        for (int i = 1; i < c.start; ++i) view.down();
        for (int i = 0; i < c.times; ++i) {
            if (c.key == 'd') view.down();
            if (c.key == 'u') view.up();
            if (c.key == 'r') view.right();
            if (c.key == 'l') view.left();
        }
        EXPECT_EQ(view.cursor(), c.selected) << c.count << " " << c.start << c.key;
        EXPECT_EQ(view.firstShown(), c.first) << c.count << " " << c.start << c.key;
    }
    ColumnListView view = instrumentBrowserView(60);
    EXPECT_EQ(view.entryInSlot(53), 54);
    EXPECT_EQ(instrumentSlotPlace(26).row, 45);
    EXPECT_EQ(instrumentSlotPlace(27).col, 42);
}

TEST(InstrumentDirectoryScanTest, ListsInstrumentFilesAndBanksOnly) {
    testing::TempDir dir;
    const DiskInstrument fifty = namedRecord("FIFTY", "Fifty bytes", 1);
    dir.write("a49.ins", std::string(49, 'x'));
    dir.write("b50.ins", std::string(fifty.begin(), fifty.end()));
    dir.write("c51.ins", std::string(51, 'x'));
    dir.write("d12.fib", bank(12, numbered(12)));
    dir.write("e0.fib", bank(0, {}));                                 // 10 bytes
    dir.write("f.fib", bank(3, numbered(3)).substr(0, 100) + "xxxx"); // no trailer
    dir.write("a long instrument file name.ins", std::string(fifty.begin(), fifty.end()));
    fs::create_directory(dir.file("sub.fib"));
    pc::Dos dos;
    pc::DosHeap heap;
    const BrowserScan scan = scanInstrumentDirectory(dos, heap, dir.path() + "/");
    ASSERT_EQ(scan.errorCode, 0);
    ASSERT_EQ(scan.list.size(), 3);
    const BrowserEntry& longName = scan.list.entry(1);
    EXPECT_EQ(longName.hostName, "a long instrument file name.ins");
    EXPECT_EQ(fixedText(longName.dosName), "a long instr");
    EXPECT_EQ(fixedText(longName.longName), "Fifty bytes" + std::string(16, ' '));
    EXPECT_EQ(scan.list.entry(2).kind, BrowserEntryKind::InstrumentFile);
    EXPECT_EQ(fixedText(scan.list.entry(2).dosName), "b50.ins     ");
    const BrowserEntry& bankEntry = scan.list.entry(3);
    EXPECT_EQ(bankEntry.kind, BrowserEntryKind::Bank);
    EXPECT_EQ(fixedText(bankEntry.longName), "FIB with 12 instruments    ");
    EXPECT_EQ(bankEntry.entryNumber, 12);
    EXPECT_EQ(heap.memAvail(), heap.budget() - 3 * 64); // one block per entry
}

using testing::InstrumentBrowserScreenTest;

TEST_F(InstrumentBrowserScreenTest, ABankIsOpenedLeftAndLoadedFrom) {
    dir_.write("INST/SET.FIB", bank(30, numbered(30)));
    openBrowser();
    EXPECT_EQ(cells(2, 17, 13 + instDir().size()), "Directory of " + instDir());
    EXPECT_EQ(slotText(0), "FIB with 30 instruments    SET.FIB     ");
    EXPECT_EQ(session_.attrAt(1, 19), attr(15, 8));
    EXPECT_EQ(slotText(1), std::string(39, ' '));
    EXPECT_EQ(session_.attrAt(42, 19), attr(15, 2));
    EXPECT_EQ(session_.charAt(40, 30), 0xC8);
    EXPECT_EQ(session_.charAt(41, 30), 0xB5);
    EXPECT_EQ(cells(2, 12, 36), "Come out from FIB pressing backspace");

    typeKeys({kEnter});
    EXPECT_EQ(cells(2, 17, 16 + instDir().size() + 12),
              "The interior of " + instDir() + "SET.FIB     ");
    EXPECT_EQ(slotText(0), "Entry 1                    E1          ");
    EXPECT_EQ(slotText(27), "Entry 28                   E28         "); // the second column
    EXPECT_EQ(session_.attrAt(42, 19), attr(13, 2));
    EXPECT_EQ(session_.attrAt(69, 19), attr(1, 2));
    EXPECT_EQ(slotText(30), std::string(39, ' '));

    typeKeys({kBackspace});
    EXPECT_EQ(slotText(0), "FIB with 30 instruments    SET.FIB     ");
    EXPECT_EQ(cells(2, 17, 13), "Directory of ");

    typeKeys({kEnter, kRight, kDown, kEnter}); // entry 29
    EXPECT_EQ(app_.screenId, kScreenInstrumentEditor);
    EXPECT_EQ(toDisk(slot(1)), numbered(29).back()); // names and registers from the entry
    EXPECT_EQ(status().substr(2, 18), "Instrument loaded.");
}

TEST_F(InstrumentBrowserScreenTest, ABankThatEndsEarlyListsWhatIsThere) {
    dir_.write("INST/CUT.FIB", bank(65535, numbered(3)));
    openBrowser();
    EXPECT_EQ(slotText(0), "FIB with 65535 instruments CUT.FIB     ");
    typeKeys({kEnter});
    EXPECT_EQ(status().substr(2, 29), "bank ends after 3 instruments");
    EXPECT_EQ(slotText(2), "Entry 3                    E3          ");
    EXPECT_EQ(slotText(3), std::string(39, ' '));
    typeKeys({kDown, kDown, kDown, kEnter});
    EXPECT_EQ(toDisk(slot(1)), numbered(3).back());
}

TEST_F(InstrumentBrowserScreenTest, AFileIsLoadedByItsWholeHostName) {
    const DiskInstrument record = namedRecord("ORGAN.INS", "Church organ", 0x2A);
    dir_.write("INST/church organ, full stops.ins", std::string(record.begin(), record.end()));
    openBrowser();
    EXPECT_EQ(slotText(0), "Church organ               church organ");
    typeKeys({kEnter});
    EXPECT_EQ(toDisk(slot(1)), record); // the dosName from inside the file
}

TEST_F(InstrumentBrowserScreenTest, AConvertedAdlibBankOpensAndLoads) {
    const adlconv::testing::Bytes bank = adlconv::testing::usedBelowTotalBank().bytes;
    dir_.write("INST/std.bnk", std::string(bank.begin(), bank.end()));
    const std::string fib = convertStdBank();
    ASSERT_FALSE(HasFailure());
    openBrowser();
    EXPECT_EQ(slotText(0), "FIB with 96 instruments    std.fib     ");
    typeKeys({kEnter, kRight, kRight, kRight, kEnter}); // entry 82
    const size_t at = fibEntryOffset(82);
    EXPECT_EQ(fixedText(slot(1).dosName), fib.substr(at, 12));
    const DiskInstrument loaded = toDisk(slot(1));
    EXPECT_EQ(std::string(loaded.begin(), loaded.end()), fib.substr(at, 50));
}

TEST_F(InstrumentBrowserScreenTest, FailuresAreReportedAndTheEditorGoesOn) {
    openBrowser(); // nothing in the directory
    EXPECT_EQ(app_.screenId, kScreenInstrumentEditor);
    const std::string nothing = "No files found (Couldn't load " + instDir() + "*.*)";
    EXPECT_EQ(status().substr(2, nothing.size()), nothing);
    EXPECT_EQ(text(15).substr(33, 13), " Instruments ");

    fs::remove(instDir());
    typeKeys({kEnter});
    EXPECT_EQ(status().substr(2, 16), "Path not found (");

    fs::create_directory(instDir());
    dir_.write("INST/HUGE.FIB", bank(4000, numbered(4000))); // more nodes than the heap holds
    const size_t freeBefore = machine_.heap().memAvail();
    typeKeys({kEnter, kEnter});
    EXPECT_EQ(status().substr(2, 31), "Not enough conventional memory.");
    EXPECT_EQ(app_.screenId, kScreenInstrumentEditor);
    EXPECT_EQ(machine_.heap().memAvail(), freeBefore); // the list went with the browser

    typeKeys({kEnter, kF10, kBackspace}); // F10 and Backspace do nothing
    EXPECT_EQ(text(15).substr(29, 21), " Retrieve instrument ");
    typeKeys({kEsc});
    EXPECT_EQ(app_.screenId, kScreenExit);
}

} // namespace
} // namespace marvolt
