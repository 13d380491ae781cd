// DOS paths to host paths: case-insensitive lookup of each component, and FExpand.
#include "platform/dos/dos.h"

#include "platform/dos/dos_names.h"
#include "platform/dos/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

namespace pc {

namespace {

bool entryExists(const std::string& hostPath) {
    struct stat st {};
    return ::lstat(hostPath.c_str(), &st) == 0;
}

// The entry of `directory` whose name equals `name` apart from case; the bytewise smallest when
// several do, so the answer does not depend on the directory's order.
std::optional<std::string> findIgnoringCase(const std::string& directory, const std::string& name) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (equalsIgnoreCase(candidate, name) && (!found || candidate < *found)) found = candidate;
    }
    ::closedir(dir);
    return found;
}

std::vector<std::string> absoluteParts(const std::string& currentDirectory,
                                       const std::string& dosPath) {
    const ParsedPath parsed = parsePath(dosPath);
    std::vector<std::string> parts;
    if (!parsed.absolute) parts = parsePath(currentDirectory).parts;
    parts.insert(parts.end(), parsed.parts.begin(), parsed.parts.end());
    return normalizeParts(parts);
}

} // namespace

std::string Dos::hostPath(const std::string& dosPath) const {
    std::vector<std::string> resolved;
    for (const std::string& part : absoluteParts(currentDirectory_, dosPath)) {
        const std::string parent = joinHostPath(resolved);
        const std::string exact = parent == "/" ? "/" + part : parent + "/" + part;
        if (entryExists(exact)) {
            resolved.push_back(part);
            continue;
        }
        resolved.push_back(findIgnoringCase(parent, part).value_or(part));
    }
    return joinHostPath(resolved);
}

std::string Dos::fullPath(const std::string& dosPath) const {
    const std::string path = joinHostPath(absoluteParts(currentDirectory_, dosPath));
    const bool wantsSeparator = parsePath(dosPath).trailingSeparator && path != "/";
    return wantsSeparator ? path + "/" : path;
}

} // namespace pc
