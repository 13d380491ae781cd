// libFuzzer target for the song inspector: the bytes become a file that SONGINFO inspects,
// with its report thrown away. It must end with exit code 0 or 1 and leave no file open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/scratch_dir.h"
#include "platform/dos/dos.h"
#include "songinfo/console_output.h"
#include "songinfo/song_inspector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static marvolt::fuzzing::ScratchDir scratch("songinfo_fuzz");
    scratch.write("FUZZ.MVT", data, size);
    marvolt::songinfo::NullOutput sink;
    // 0 for a report, 1 for a refusal; 2 (a usage error) cannot come from one file name.
    if (marvolt::songinfo::runSongInspector({"FUZZ.MVT"}, scratch.dos(), sink) > 1) std::abort();
    if (scratch.dos().openFileCount() != 0) std::abort();
    return 0;
}
