// A directory of its own for one fuzz process, removed at exit, with a DOS whose current
// directory it is. It lies in memory where the host has /dev/shm, so the flushes of every safe
// save cost nothing and the targets run at full speed.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace marvolt::fuzzing {

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name) {
        std::error_code ec;
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(memory, ec)
                                               ? memory
                                               : std::filesystem::temp_directory_path();
        path_ = base / (name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
        dos_.setCurrentDirectory(path_.string());
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    pc::Dos& dos() { return dos_; }

    void write(const std::string& name, const uint8_t* data, size_t size) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<uint8_t> read(const std::filesystem::path& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    size_t files(const std::filesystem::path& relative = {}) const {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(path_ / relative), {}));
    }

  private:
    std::filesystem::path path_;
    pc::Dos dos_;
};

} // namespace marvolt::fuzzing
