// SONGINFO: checks a song file without loading it and prints its header, its track setup and
// a plausibility check of its instrument and pattern pointers.
#pragma once
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "songinfo/console_output.h"

namespace marvolt::songinfo {

// `args` are the command-line parameters without the program's name; the path is looked up
// through `dos`. Returns the exit code, 0 in every case.
int runSongInspector(const std::vector<std::string>& args, pc::Dos& dos, ConsoleOutput& out);

} // namespace marvolt::songinfo
