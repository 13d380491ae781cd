// Overwrite-mode editing of a fixed-length line of text, shared by the song message lines, the
// song name, the composer and the two directory fields. The cursor c runs 1..n.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

namespace marvolt {

// Every character from 20h upwards can be typed.
inline constexpr bool isLineCharacter(uint8_t ch) {
    return ch >= 0x20;
}

inline void lineCursorLeft(int& cursor) {
    cursor = std::max(cursor - 1, 1);
}

inline void lineCursorRight(int& cursor, int length) {
    cursor = std::min(cursor + 1, length);
}

// The character goes under the cursor, which then moves right unless it is on the last place.
template <typename Char> void typeInLine(std::span<Char> line, int& cursor, uint8_t ch) {
    line[static_cast<size_t>(cursor - 1)] = static_cast<Char>(ch);
    lineCursorRight(cursor, static_cast<int>(line.size()));
}

// Characters from the cursor on move one place left; the last place becomes a blank.
template <typename Char> void deleteInLine(std::span<Char> line, int cursor) {
    auto at = line.begin() + (cursor - 1);
    std::move(at + 1, line.end(), at);
    line.back() = static_cast<Char>(' ');
}

// Deletes the character left of the cursor; nothing at the first place.
template <typename Char> void backspaceInLine(std::span<Char> line, int& cursor) {
    if (cursor <= 1) return;
    --cursor;
    deleteInLine(line, cursor);
}

// Characters from the cursor on move one place right (the last one is lost); a blank goes under
// the cursor.
template <typename Char> void insertInLine(std::span<Char> line, int cursor) {
    auto at = line.begin() + (cursor - 1);
    std::move_backward(at, line.end() - 1, line.end());
    *at = static_cast<Char>(' ');
}

} // namespace marvolt
