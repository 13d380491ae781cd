// ADLCONV: converts an AdLib BNK bank into a FIB bank beside it, telling on standard output
// how it went.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace marvolt::adlconv {

inline constexpr int kExitConverted = 0; // also for --help and --version
inline constexpr int kExitFailed = 1;    // no file, no BNK, a damaged BNK, no output written
inline constexpr int kExitUsage = 2;     // not exactly one argument

// The output path: the extension of the last path component replaced by ".fib", or ".fib"
// appended when it has none; the directories stay as given.
std::string fibPathFor(const std::string& bnkPath);

// `args` are the parameters without the program's name; paths are DOS paths found through
// `dos`. The output is written whole or not at all.
int runBnkConverter(const std::vector<std::string>& args, pc::Dos& dos, std::ostream& out);

} // namespace marvolt::adlconv
