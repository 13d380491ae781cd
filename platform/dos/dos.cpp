// The DOS machine state: current directory, environment and command line.
#include "platform/dos/dos.h"

#include "platform/dos/dos_names.h"

#include <filesystem>

extern char** environ;

namespace pc {

namespace {

std::string processWorkingDirectory() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::string("/") : cwd.string();
}

} // namespace

Dos::Dos() : currentDirectory_(processWorkingDirectory()) {}

Dos::~Dos() = default;

void Dos::setCurrentDirectory(const std::string& hostPath) {
    currentDirectory_ = hostPath;
}

void Dos::loadHostEnvironment() {
    environment_.clear();
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const size_t eq = text.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        const std::string name = text.substr(0, eq);
        const std::string key = upperCase(name);
        // Host names may differ only in case; the upper-case spelling is the DOS one.
        if (name == key || !environment_.contains(key)) environment_[key] = text.substr(eq + 1);
    }
}

void Dos::setEnv(const std::string& name, const std::string& value) {
    environment_[upperCase(name)] = value;
}

void Dos::unsetEnv(const std::string& name) {
    environment_.erase(upperCase(name));
}

std::optional<std::string> Dos::getEnv(const std::string& name) const {
    const auto it = environment_.find(upperCase(name));
    if (it == environment_.end()) return std::nullopt;
    return it->second;
}

std::string Dos::paramStr(int index) const {
    if (index == 0) return programName_;
    if (index < 0 || index > paramCount()) return {};
    return params_[static_cast<size_t>(index - 1)];
}

} // namespace pc
