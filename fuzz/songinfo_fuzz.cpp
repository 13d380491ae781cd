// libFuzzer target for the song inspector: the bytes become a file that SONGINFO inspects,
// with its report thrown away. It must end with exit code 0 or 1 and leave no file open.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "songinfo/console_output.h"
#include "songinfo/song_inspector.h"

namespace {

struct Scratch {
    Scratch() {
        directory = std::filesystem::temp_directory_path() /
                    ("songinfo_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        dos.setCurrentDirectory(directory.string());
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    std::filesystem::path directory;
    pc::Dos dos;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    {
        std::ofstream out(scratch.directory / "FUZZ.MVT", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    marvolt::songinfo::NullOutput sink;
    // 0 for a report, 1 for a refusal; 2 (a usage error) cannot come from one file name.
    if (marvolt::songinfo::runSongInspector({"FUZZ.MVT"}, scratch.dos, sink) > 1) std::abort();
    if (scratch.dos.openFileCount() != 0) std::abort();
    return 0;
}
