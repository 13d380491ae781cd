// Where the song inspector's report goes: text with the DOS console's text colours.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace marvolt::songinfo {

// The DOS console colours the report is written in: grey text, white for a track's kind.
inline constexpr uint8_t kConsoleGrey = 7, kConsoleWhite = 15;

class ConsoleOutput {
  public:
    virtual ~ConsoleOutput() = default;
    virtual void write(std::string_view text) = 0;
    // A text from the file or the command line (a path, a song's name), which may hold bytes
    // that a terminal would take as commands.
    virtual void writeField(std::string_view text) { write(text); }
    virtual void setColour(uint8_t colour) = 0; // DOS text colour 0..15
};

// Standard output. Grey and white become terminal colour codes only when standard output is
// a terminal; there, the control bytes of fields (C0, DEL, C1 and C1 in UTF-8) are shown as "?"
// so that a song name or a path cannot drive the terminal. Otherwise the bytes go out as they
// are.
class StdoutOutput final : public ConsoleOutput {
  public:
    StdoutOutput();
    ~StdoutOutput() override; // a terminal gets its own colour back
    StdoutOutput(const StdoutOutput&) = delete;
    StdoutOutput& operator=(const StdoutOutput&) = delete;

    void write(std::string_view text) override;
    void writeField(std::string_view text) override;
    void setColour(uint8_t colour) override;

  private:
    bool terminal_ = false;
    bool coloured_ = false;
};

// Collects the text; with `markColours`, a colour change is written as "{15}".
class StringOutput final : public ConsoleOutput {
  public:
    explicit StringOutput(bool markColours = false) : markColours_(markColours) {}
    void write(std::string_view text) override { text_ += text; }
    void setColour(uint8_t colour) override {
        if (markColours_) text_ += "{" + std::to_string(colour) + "}";
    }
    const std::string& text() const { return text_; }

  private:
    bool markColours_ = false;
    std::string text_;
};

// Throws everything away.
class NullOutput final : public ConsoleOutput {
  public:
    void write(std::string_view) override {}
    void setColour(uint8_t) override {}
};

} // namespace marvolt::songinfo
