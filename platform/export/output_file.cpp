// OutputFile: stdio underneath, errno kept from the first failure.
#include "platform/export/output_file.h"

#include <cerrno>
#include <cstring>

namespace pc {

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, f));
}

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
    if (!committed_) std::remove(path_.c_str());
}

void OutputFile::noteError() {
    if (firstErrno_ == 0) firstErrno_ = errno != 0 ? errno : EIO;
}

void OutputFile::write(std::span<const uint8_t> bytes) {
    if (!file_ || firstErrno_ != 0 || bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) noteError();
}

void OutputFile::write(std::span<const std::byte> bytes) {
    write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void OutputFile::writeAt(uint64_t offset, std::span<const uint8_t> bytes) {
    if (!file_ || firstErrno_ != 0) return;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return noteError();
    write(bytes);
    if (std::fseek(file_, 0, SEEK_END) != 0) noteError();
}

bool OutputFile::commit(std::string& error) {
    if (file_ && std::fflush(file_) != 0) noteError();
    if (file_ && std::fclose(file_) != 0) noteError();
    file_ = nullptr;
    if (firstErrno_ != 0) {
        error = path_ + ": " + std::strerror(firstErrno_);
        return false;
    }
    committed_ = true;
    return true;
}

} // namespace pc
