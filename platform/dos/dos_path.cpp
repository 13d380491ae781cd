// Lexical handling of DOS paths: parsing, normalising and splitting.
#include "platform/dos/dos_path.h"

#include "platform/dos/dos_names.h"

#include <cctype>

namespace pc {

namespace {

// Works on path text alone and never asks the disk. A path is cut into names by parsePath, cleared
// of dot parts by normalizeParts and put together again by joinHostPath; splitPath stands apart
// and cuts the original text without normalising it. Both parsePath and splitPath use this drive
// test, so they agree on what a drive prefix is.
bool hasDriveLetter(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(path[0])) != 0;
}

} // namespace

bool isPathSeparator(char c) {
    return c == '/' || c == '\\';
}

ParsedPath parsePath(const std::string& dosPath) {
    // Dropping the drive first lets the next test see what follows it: "C:\X" becomes absolute,
    // "C:X" stays relative.
    const std::string path = hasDriveLetter(dosPath) ? dosPath.substr(2) : dosPath;
    ParsedPath parsed;
    parsed.absolute = !path.empty() && isPathSeparator(path.front());
    parsed.trailingSeparator = !path.empty() && isPathSeparator(path.back());
    std::string part;
    for (char c : path) {
        if (!isPathSeparator(c)) {
            part += c;
            continue;
        }
        if (!part.empty()) parsed.parts.push_back(part);
        part.clear();
    }
    // The loop stores a name only on meeting a separator, so a last name without one is still
    // waiting here.
    if (!part.empty()) parsed.parts.push_back(part);
    return parsed;
}

std::vector<std::string> normalizeParts(const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const std::string& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            // pop_back on an empty vector is undefined, so a surplus ".." is simply dropped.
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(part);
    }
    return out;
}

std::string joinHostPath(const std::vector<std::string>& parts) {
    if (parts.empty()) return "/";
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out;
}

void splitPath(const std::string& path, std::string& dir, std::string& name, std::string& ext) {
    // Starting behind the drive makes "C:X" split into "C:" and "X" even though it has no
    // separator.
    size_t nameStart = hasDriveLetter(path) ? 2 : 0;
    for (size_t i = nameStart; i < path.size(); ++i)
        if (isPathSeparator(path[i])) nameStart = i + 1;
    dir = path.substr(0, nameStart);
    const std::string fileName = path.substr(nameStart);
    const size_t dot = extensionDot(fileName);
    // With dot at npos, substr takes the whole file name.
    name = fileName.substr(0, dot);
    ext = dot == std::string::npos ? std::string() : fileName.substr(dot);
}

} // namespace pc
