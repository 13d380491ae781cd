// A fresh temporary directory per test, with a Dos whose current directory it is.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"

namespace pc::testing {

class ScratchDirTest : public ::testing::Test {
  protected:
    ScratchDirTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marvolt_dos_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        dos_.setCurrentDirectory(root_);
    }
    ~ScratchDirTest() override {
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }

    // Writes a host file (creating its directories) below the scratch directory.
    void makeFile(const std::string& relative, const std::string& content = "") {
        const std::filesystem::path path = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    void makeDir(const std::string& relative) {
        std::filesystem::create_directories(std::filesystem::path(root_) / relative);
    }
    bool hostExists(const std::string& relative) const {
        return std::filesystem::exists(std::filesystem::path(root_) / relative);
    }
    std::string at(const std::string& relative) const { return root_ + "/" + relative; }

    std::string root_;
    Dos dos_;
};

} // namespace pc::testing
