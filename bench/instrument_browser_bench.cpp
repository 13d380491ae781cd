// Speed of the instrument browser's listings: the directory scan of an instrument directory with
// 1000 instrument files and one 5000-entry bank, and opening that bank. Medians of repeated
// runs; each run builds and releases its list as the browser does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/instruments/fib_layout.h"
#include "platform/dos/dos.h"
#include "platform/dos/heap.h"
#include "tracker/instruments/instrument_browser_list.h"

namespace {

using namespace marvolt;

constexpr int kRepetitions = 15;
constexpr int kInstrumentFiles = 1000;
constexpr int kBankEntries = 5000;
// The bank's 5000 nodes do not fit beside the tracker's patterns; the benchmark measures time.
constexpr size_t kRoomyHeap = 4 * 1024 * 1024;

DiskInstrument record(int n) {
    Instrument in{};
    const std::string name = "I" + std::to_string(n) + ".INS";
    std::copy(name.begin(), name.end(), in.dosName.begin());
    const std::string longName = "Instrument number " + std::to_string(n);
    std::copy(longName.begin(), longName.end(), in.longName.begin());
    in.mod20 = static_cast<uint8_t>(n);
    return toDisk(in);
}

// A directory of its own under the temporary directory, removed at the end.
class InstrumentDirectory {
  public:
    InstrumentDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marvolt-bench-XXXXXX");
        path_ = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string{};
        for (int i = 0; i < kInstrumentFiles; ++i)
            write("I" + std::to_string(i) + ".INS", record(i));
        std::vector<DiskInstrument> entries;
        for (int i = 0; i < kBankEntries; ++i) entries.push_back(record(i));
        const std::vector<uint8_t> fib = encodeFib(entries);
        std::ofstream(path_ + "BIG.FIB", std::ios::binary)
            .write(reinterpret_cast<const char*>(fib.data()),
                   static_cast<std::streamsize>(fib.size()));
    }
    ~InstrumentDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    void write(const std::string& name, const DiskInstrument& r) {
        std::ofstream(path_ + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
    std::string path_;
};

const InstrumentDirectory& directory() {
    static const InstrumentDirectory kDirectory;
    return kDirectory;
}

void BM_ScanInstrumentDirectory(benchmark::State& state) {
    pc::Dos dos;
    pc::DosHeap heap(kRoomyHeap);
    int listed = 0;
    for (auto _ : state) {
        const BrowserScan scan = scanInstrumentDirectory(dos, heap, directory().path());
        listed = scan.list.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = listed;
}
BENCHMARK(BM_ScanInstrumentDirectory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_OpenBankOf5000(benchmark::State& state) {
    pc::Dos dos;
    pc::DosHeap heap(kRoomyHeap);
    BrowserEntry bank{.kind = BrowserEntryKind::Bank,
                      .hostName = "BIG.FIB",
                      .dosName = blankText<12>(),
                      .longName = bankLongName(kBankEntries),
                      .entryNumber = kBankEntries};
    int listed = 0;
    for (auto _ : state) {
        const BrowserScan scan = openBank(dos, heap, directory().path(), bank);
        listed = scan.list.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = listed;
}
BENCHMARK(BM_OpenBankOf5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace
