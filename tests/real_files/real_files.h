// The third-party files the real-file checks read, from the folder MARVOLT_REAL_FILES names:
// their licences keep most of them out of the repository. Without the variable every check is
// skipped, which ctest reports as not run.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace marvolt::testing {

inline std::string realFilesFolder() {
    const char* folder = std::getenv("MARVOLT_REAL_FILES");
    return folder ? folder : "";
}

// For SetUp: skips the test when no folder is named, fails it when the one named is missing.
inline void requireRealFiles() {
    const std::string folder = realFilesFolder();
    if (folder.empty()) GTEST_SKIP() << "MARVOLT_REAL_FILES is not set";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "MARVOLT_REAL_FILES=" << folder;
}

// A file of the folder, by its path inside it. A missing one throws, which fails the test
// before anything reads past the end of an empty file.
inline std::string realFile(const std::string& name) {
    const std::string path = realFilesFolder() + "/" + name;
    if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("no file " + path);
    return path;
}

class RealFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { requireRealFiles(); }
};

} // namespace marvolt::testing
