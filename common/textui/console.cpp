// Console output and line input through the text screen and the hardware cursor.
#include "common/textui/console.h"

#include "common/textui/key.h"
#include "platform/machine.h"

namespace marvolt {

namespace {
constexpr int kCols = 80;
constexpr uint8_t kDelete = 127;
constexpr uint8_t kBlank = 0x20;

bool printable(const Key& key) {
    return !key.isExtended() && key.ch() >= 0x20 && key.ch() != kDelete;
}
} // namespace

int Console::rows() const {
    return screen_.machine().video().rows();
}

void Console::moveTo(int col, int row) {
    screen_.machine().video().setCursor(col - 1, row - 1);
}

int Console::col() const {
    return screen_.machine().video().cursor().col + 1;
}

int Console::row() const {
    return screen_.machine().video().cursor().row + 1;
}

void Console::scrollUp() {
    pc::TextMemory& memory = screen_.machine().text();
    for (int r = 2; r <= rows(); ++r)
        for (int c = 1; c <= kCols; ++c)
            screen_.putCell(c, r - 1, memory.charAt(c - 1, r - 1), memory.attrAt(c - 1, r - 1));
    for (int c = 1; c <= kCols; ++c) screen_.putCell(c, rows(), kBlank, attribute_);
}

void Console::newLine() {
    if (row() >= rows()) {
        scrollUp();
        moveTo(1, rows());
    } else {
        moveTo(1, row() + 1);
    }
}

void Console::put(uint8_t ch) {
    screen_.putCell(col(), row(), ch, attribute_);
    if (col() >= kCols)
        newLine();
    else
        moveTo(col() + 1, row());
}

void Console::write(const Text& text) {
    for (unsigned char ch : text) put(ch);
}

void Console::writeLine(const Text& text) {
    write(text);
    newLine();
}

void Console::clearScreen() {
    for (int r = 1; r <= rows(); ++r)
        for (int c = 1; c <= kCols; ++c) screen_.putCell(c, r, kBlank, attribute_);
    moveTo(1, 1);
}

Text Console::readLine(size_t maxLength) {
    Text line;
    for (;;) {
        const Key key = readKey(screen_.machine());
        if (key == keys::kEnter) {
            newLine();
            return line;
        }
        if (key == keys::kBackspace) {
            if (line.empty()) continue;
            line.pop_back();
            const int cell = (row() - 1) * kCols + col() - 2; // one back, over a row end too
            moveTo(cell % kCols + 1, cell / kCols + 1);
            screen_.putCell(col(), row(), kBlank, attribute_);
            continue;
        }
        if (printable(key) && line.size() < maxLength) {
            line += static_cast<char>(key.ch());
            put(key.ch());
        }
    }
}

} // namespace marvolt
