// An output file being written: opened at once (so that a bad path is reported before any work),
// removed again unless it was completed, and every write error kept for the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace pc {

class OutputFile {
  public:
    // Creates or truncates `path`; nullptr with `error` ("PATH: reason") when that fails.
    static std::unique_ptr<OutputFile> create(const std::string& path, std::string& error);
    ~OutputFile(); // removes the file unless commit succeeded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::span<const uint8_t> bytes);
    void write(std::span<const std::byte> bytes);
    // Rewrites bytes at `offset` and returns to the end, for headers completed last.
    void writeAt(uint64_t offset, std::span<const uint8_t> bytes);
    // Flushes and closes. False, with `error`, when any write, the flush or the close failed;
    // the file is then removed.
    bool commit(std::string& error);

    const std::string& path() const { return path_; }

  private:
    OutputFile(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}
    void noteError();

    std::string path_;
    std::FILE* file_ = nullptr;
    int firstErrno_ = 0; // the first failure, reported by commit
    bool committed_ = false;
};

} // namespace pc
