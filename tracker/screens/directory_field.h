// A directory edit field: 30 cells on the screen over up to 79 characters (MARVOL.INI's line
// length), scrolled sideways so that the cursor stays in view. A Linux directory is often longer
// than 30 characters and may hold blanks; leaving keeps all of it but its trailing blanks.
#pragma once
#include <array>
#include <span>
#include <string>

namespace marvolt {

inline constexpr int kDirectoryLength = 79;
inline constexpr int kDirectoryCells = 30;

class DirectoryField {
  public:
    DirectoryField() : DirectoryField(std::string{}) {}
    // The directory, cut to 79 characters, followed by blanks.
    explicit DirectoryField(const std::string& directory);

    std::span<char> text() { return text_; }
    // The directory the field holds: its text without the trailing blanks.
    std::string directory() const;

    // Scrolls so that cursor column c (1..79) lies in the 30 cells shown.
    void showCursor(int cursor);
    // The 30 characters shown and the cell (1..30) under cursor column c.
    std::string shownText() const;
    int cursorCell(int cursor) const { return cursor - firstShown_; }
    int firstShown() const { return firstShown_; }

  private:
    std::array<char, kDirectoryLength> text_{};
    int firstShown_ = 0; // characters scrolled out on the left
};

} // namespace marvolt
