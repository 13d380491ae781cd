// What a terminal shows after the bytes a program wrote to it: a grid of characters kept from
// cursor moves, clears and text, with colours and modes ignored. A frontend redraws only the
// cells that changed, so a text on the screen need not stand whole in the byte stream; tests
// look for it here instead.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt::testing {

class TerminalScreen {
  public:
    TerminalScreen(int cols, int rows)
        : cols_(cols), rows_(rows), cells_(static_cast<size_t>(cols * rows), " ") {}

    void feed(std::string_view bytes) {
        for (const char c : bytes) take(static_cast<unsigned char>(c));
    }

    // Row `row` (0-based) as UTF-8 text, trailing blanks kept.
    std::string row(int row) const {
        std::string text;
        for (int col = 0; col < cols_; ++col) text += cells_[index(col, row)];
        return text;
    }
    std::string text() const {
        std::string all;
        for (int r = 0; r < rows_; ++r) all += row(r) + "\n";
        return all;
    }
    bool shows(const std::string& text) const {
        for (int r = 0; r < rows_; ++r)
            if (row(r).find(text) != std::string::npos) return true;
        return false;
    }

  private:
    enum class State { Text, Escape, Csi, Osc, OscEscape };

    size_t index(int col, int row) const { return static_cast<size_t>(row * cols_ + col); }

    void take(unsigned char c) {
        switch (state_) {
        case State::Text: text(c); return;
        case State::Escape: escape(c); return;
        case State::Csi: csi(c); return;
        case State::Osc:
            if (c == 0x07) state_ = State::Text;
            if (c == 0x1B) state_ = State::OscEscape;
            return;
        case State::OscEscape: state_ = c == '\\' ? State::Text : State::Osc; return;
        }
    }

    void text(unsigned char c) {
        if (pendingUtf8_ > 0 && (c & 0xC0) == 0x80) {
            glyph_ += static_cast<char>(c);
            if (--pendingUtf8_ == 0) put(glyph_);
            return;
        }
        pendingUtf8_ = 0;
        if (c == 0x1B) {
            state_ = State::Escape;
        } else if (c == '\r') {
            col_ = 0;
        } else if (c == '\n') {
            if (row_ + 1 < rows_) ++row_;
        } else if (c == '\b') {
            if (col_ > 0) --col_;
        } else if (c >= 0xC0) {
            glyph_ = std::string(1, static_cast<char>(c));
            pendingUtf8_ = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        } else if (c >= 0x20 && c < 0x80) {
            put(std::string(1, static_cast<char>(c)));
        }
    }

    void put(const std::string& glyph) {
        cells_[index(col_, row_)] = glyph;
        if (col_ + 1 < cols_) ++col_; // no wrap: the last column takes what follows
    }

    void escape(unsigned char c) {
        params_.clear();
        state_ = c == '[' ? State::Csi : c == ']' ? State::Osc : State::Text;
    }

    void csi(unsigned char c) {
        if (c >= 0x20 && c < 0x40) {
            params_ += static_cast<char>(c);
            return;
        }
        state_ = State::Text;
        if (!params_.empty() && params_[0] == '?') return; // private modes show nothing
        const std::vector<int> n = numbers();
        const auto arg = [&](size_t i, int fallback) {
            return i < n.size() && n[i] > 0 ? n[i] : fallback;
        };
        if (c == 'H' || c == 'f') {
            row_ = clamp(arg(0, 1) - 1, rows_);
            col_ = clamp(arg(1, 1) - 1, cols_);
        } else if (c == 'J' && arg(0, 0) == 2) {
            cells_.assign(cells_.size(), " ");
        } else if (c == 'K') {
            for (int col = col_; col < cols_; ++col) cells_[index(col, row_)] = " ";
        }
    }

    std::vector<int> numbers() const {
        std::vector<int> n{0};
        for (const char c : params_) {
            if (c == ';')
                n.push_back(0);
            else if (c >= '0' && c <= '9')
                n.back() = n.back() * 10 + (c - '0');
        }
        return n;
    }

    static int clamp(int v, int size) { return v < 0 ? 0 : v >= size ? size - 1 : v; }

    int cols_, rows_;
    std::vector<std::string> cells_;
    int col_ = 0, row_ = 0;
    State state_ = State::Text;
    std::string params_;
    std::string glyph_;
    int pendingUtf8_ = 0;
};

} // namespace marvolt::testing
