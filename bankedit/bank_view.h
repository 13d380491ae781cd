// What the bank editor draws on its page: the frame of the main screen, the three windows
// with their rows, counts and scroll indicators, the help lines and the memory line.
#pragma once
#include <cstdint>
#include <optional>

#include "bankedit/bank_editor_state.h"

namespace marvolt::bankedit {

// Row 50, the outer box and the three window boxes.
void drawMainFrame(ScreenPage& page);
// A window's box drawn again (its interior cleared), with its frame as an inactive window's.
void drawWindowBox(ScreenPage& page, Window window);
// The frame alone, in the active or inactive colour, the title in kListTitle.
void drawWindowFrame(ScreenPage& page, Window window, bool active);
void drawHelpLines(ScreenPage& page, Window window);
void drawMemoryLine(BankEditor& editor);
void drawWindows(BankEditor& editor);
// The outer box's fill on the prompt row, which takes back a question.
void clearPromptRow(ScreenPage& page);

// The background of a row that is not the cursor row: it shows which rows sound like the
// selected bank entry or the selected instrument file.
uint8_t matchBackground(Window window, uint16_t rowSum, std::optional<uint16_t> entrySum,
                        std::optional<uint16_t> fileSum);

inline constexpr int kPromptRow = 48;

} // namespace marvolt::bankedit
