// Where a render goes. A regular file (or a name not yet taken) gets a new version beside it
// that replaces it only once commit succeeds: a failed, interrupted or killed render leaves the
// old file byte for byte. Anything else - standard output ("-"), a FIFO, a terminal or another
// device, a name under /dev or /proc - is written directly as the bytes come, never replaced.
// Every write error is kept for the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/unique_fd.h"

namespace pc {

class ReplacementFile;

class OutputFile {
  public:
    static constexpr const char* kStandardOutput = "-";

    // Opens `path` at once, so that a bad path is reported before any work; nullptr with
    // `error` ("PATH: reason") when that fails. A FIFO that nobody reads yet blocks the open
    // until someone does, as any writer of a FIFO would; `beforeWaiting` is called first.
    static std::unique_ptr<OutputFile> create(const std::string& path, std::string& error,
                                              const std::function<void()>& beforeWaiting = {});
    ~OutputFile(); // an uncommitted new version of a regular file is dropped
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False for a pipe, a FIFO or a terminal: writeAt would not reach the bytes written. A
    // writer whose header is completed last then calls holdUntilCommit.
    bool seekable() const { return seekable_; }
    // From now on the bytes are collected in an unnamed temporary file and go out at commit.
    void holdUntilCommit();
    // A regular file or a held stream, where the bytes are not seen before commit.
    bool replacesWhole() const { return replacement_ != nullptr || held_.valid(); }

    void write(std::span<const uint8_t> bytes);
    void write(std::span<const std::byte> bytes);
    // Rewrites bytes at `offset` from the start of this output, for headers completed last.
    void writeAt(uint64_t offset, std::span<const uint8_t> bytes);
    // Writes what is buffered and completes the output (the rename of a regular file's new
    // version). False, with `error`, when any write or the completion failed.
    bool commit(std::string& error);

    // The descriptor for a writer that does its own writing (libsndfile): it may seek it when
    // seekable. Use either this or write, not both.
    int fd() const;
    const std::string& path() const { return path_; }
    // How the output is named in messages: the path, or "standard output".
    std::string shownName() const;

  private:
    OutputFile(std::string path, std::unique_ptr<ReplacementFile> replacement);
    OutputFile(std::string path, UniqueFd stream);
    void flushBuffer();
    int target() const; // where write puts the bytes now
    void noteError(int error);
    int copyHeldOut();

    std::string path_;
    std::unique_ptr<ReplacementFile> replacement_;
    UniqueFd stream_;
    UniqueFd held_;
    uint64_t base_ = 0; // where this output starts in a seekable stream
    bool seekable_ = false;
    std::vector<uint8_t> buffer_;
    int firstErrno_ = 0; // the first failure, reported by commit
};

} // namespace pc
