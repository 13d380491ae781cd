// MARVOL.INI: read or create it at start-up, rewrite it at exit.
#pragma once
#include <optional>
#include <string>

#include "tracker/shell/configuration.h"

namespace pc {
class Dos;
}

namespace marvolt {

inline constexpr size_t kMaxDirectoryLength = 79;

// The result of reading or writing the file: nothing on success, else the report to show.
using IniError = std::optional<std::string>;

// Splits a file's text into its first three lines as the reader takes them (each cut to 79).
Configuration parseConfiguration(const std::string& contents);
std::string formatConfiguration(const Configuration& config);

// Reads MARVOL.INI from the current directory, or creates it with the default directories.
IniError readOrCreateConfiguration(pc::Dos& dos, Configuration& config);
IniError writeConfiguration(pc::Dos& dos, const Configuration& config);

} // namespace marvolt
