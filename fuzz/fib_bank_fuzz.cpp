// libFuzzer target for the FIB bank reader. The bytes are a bank file: the check over bytes and
// the file operations agree on it, what loads also probes, a bank written from the loaded
// entries loads back equal, and an append or replace reads back as written (or changes
// nothing when refused).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "common/instruments/fib_file.h"
#include "common/instruments/fib_layout.h"
#include "fuzz/invariant.h"
#include "fuzz/scratch_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

using marvolt::fuzzing::require;

using Scratch = marvolt::fuzzing::ScratchDir;

void put(Scratch& s, const Bytes& bytes) {
    s.write("FUZZ.FIB", bytes.data(), bytes.size());
}

marvolt::DiskInstrument recordFrom(const Bytes& bytes) {
    marvolt::DiskInstrument r{};
    for (size_t i = 0; i < r.size(); ++i) r[i] = bytes.empty() ? 0 : bytes[i % bytes.size()] ^ 0x5A;
    return r;
}

void checkReading(Scratch& s, const Bytes& bytes) {
    using namespace marvolt;
    for (FibSizeRule rule : {FibSizeRule::Tracker, FibSizeRule::BankEditor}) {
        const std::optional<FibHeader> pure = checkFib(bytes, rule);
        const FibProbe probe = probeFib(s.dos(), "FUZZ.FIB", rule);
        require(probe.result.ok(), "a readable file probes without an error");
        require(probe.bank == pure, "probing the file agrees with the check over its bytes");
        const FibContents loaded = loadFib(s.dos(), "fuzz.fib", rule);
        require(loaded.result.ok() == pure.has_value(), "a file loads exactly when it probes");
        if (!pure) continue;
        require(pure->present <= pure->count, "no more entries than the count");
        require(fibFileSize(pure->present) <= bytes.size(), "every entry lies inside the file");
        require(loaded.entries ==
                    decodeFibEntries(std::span(bytes).subspan(kFibHeaderBytes), pure->present),
                "the loaded entries are the bytes at 50 x i - 44");
        require(loaded.note.empty() == pure->complete(), "a bank cut short says so");
        if (pure->present > 0)
            require(readFibEntry(s.dos(), "FUZZ.FIB", pure->present).record ==
                        loaded.entries.back(),
                    "readFibEntry reads the last entry that is there");

        const Bytes written = encodeFib(loaded.entries);
        // Under the bank editor's rule: a bank of no entries is 10 bytes.
        const std::optional<FibHeader> again = checkFib(written, FibSizeRule::BankEditor);
        require(again && again->complete() && again->count == pure->present,
                "a written bank is complete");
        require(decodeFibEntries(std::span(written).subspan(kFibHeaderBytes), again->count) ==
                    loaded.entries,
                "a written bank loads back equal");
    }
}

// One change on disk leaves exactly the bytes of the same change in memory.
template <typename FileChange, typename MemoryChange>
void checkChange(Scratch& s, const Bytes& bytes, FileChange onDisk, MemoryChange inMemory) {
    using namespace marvolt;
    put(s, bytes);
    Bytes expected = bytes;
    const FibEditRefusal why = inMemory(expected);
    const FileResult result = onDisk();
    require(result.ok() == (why == FibEditRefusal::None), "disk and memory refuse alike");
    require(s.read("FUZZ.FIB") == expected, "the file holds the bytes of the in-place writes");
    require(s.files() == 1, "no temporary file is left behind");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace marvolt;
    static Scratch scratch("fib_bank_fuzz");
    const Bytes bytes(data, data + size);
    put(scratch, bytes);
    checkReading(scratch, bytes);

    const DiskInstrument record = recordFrom(bytes);
    checkChange(
        scratch, bytes, [&] { return appendFibEntry(scratch.dos(), "FUZZ.FIB", record); },
        [&](Bytes& b) { return appendToFib(b, record); });
    const uint32_t entry = size > 4 ? data[4] % 4u : 1u;
    checkChange(
        scratch, bytes, [&] { return replaceFibEntry(scratch.dos(), "FUZZ.FIB", entry, record); },
        [&](Bytes& b) { return replaceInFib(b, entry, record); });
    require(scratch.dos().openFileCount() == 0, "no file is left open");
    return 0;
}
