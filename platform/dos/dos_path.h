// DOS path syntax on the host: both '/' and '\' separate directories, a drive letter is the
// host root. Programs build paths such as D + "SONG\" + name and pass them straight back.
#pragma once
#include <string>
#include <vector>

namespace pc {

bool isPathSeparator(char c);

// A DOS path taken apart without touching the disk.
struct ParsedPath {
    bool absolute = false;          // began at the root (a separator, or "C:" and a separator)
    std::vector<std::string> parts; // the names between separators, empty ones dropped
    bool trailingSeparator = false; // "SONG\" names a directory
};

// "C:\X" and "\X" are both the host's "/X"; "C:X" is X in the current directory, as DOS reads
// a drive letter without a separator. Every drive letter means the one host file system.
ParsedPath parsePath(const std::string& dosPath);

// Removes "." and resolves ".." against the parts before it; ".." at the root stays there.
std::vector<std::string> normalizeParts(const std::vector<std::string>& parts);

// The host path "/a/b" of absolute parts.
std::string joinHostPath(const std::vector<std::string>& parts);

// FSplit: dir keeps its trailing separator (or a bare drive "C:"), ext keeps its dot.
// Either separator is recognised, so host paths and program-built DOS paths split alike.
void splitPath(const std::string& path, std::string& dir, std::string& name, std::string& ext);

} // namespace pc
