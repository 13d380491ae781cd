// The songtext command: song file to text and text to song file, for the build (the demo song)
// and for people who want to read or diff a song.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace marvolt {

struct ToolStreams {
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false; // names in messages get their control bytes shown as "?"
};

// `args` without the program's name: "to-text IN.MVT OUT.txt" or "to-song IN.txt OUT.MVT",
// or --help or --version. Returns 0; 1 with a one-line message on `err` when a file cannot be
// read, converted or written (an existing output file is then as it was, and none is created);
// 2 with the usage line for a command line it does not know.
int runSongTextTool(const std::vector<std::string>& args, const ToolStreams& io);

} // namespace marvolt
