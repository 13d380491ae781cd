// The songtext command: song file to text and text to song file, for the build (the demo song)
// and for people who want to read or diff a song.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace marvolt {

// `args` without the program's name: "to-text IN.MVT OUT.txt" or "to-song IN.txt OUT.MVT".
// Returns 0, or 1 with a one-line message on `err`; a failed run leaves any existing output
// file as it was and creates none.
int runSongTextTool(const std::vector<std::string>& args, std::ostream& err);

} // namespace marvolt
