// SONGINFO: checks a song file without loading it and prints its header, its track setup and
// a plausibility check of its instrument and pattern pointers.
#pragma once
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "songinfo/console_output.h"

namespace marvolt::songinfo {

// `args` are the command-line parameters without the program's name; the path, used whole as
// given, is looked up through `dos`. Returns the exit code: 0 for a report (pointer problems
// are part of it), 1 for "No such file", "Hardly an .MVT-file", "Second signature fails!" and
// a file that ends before a field, 2 for a parameter count other than 1; --help and --version
// answer with 0.
int runSongInspector(const std::vector<std::string>& args, pc::Dos& dos, ConsoleOutput& out);

} // namespace marvolt::songinfo
