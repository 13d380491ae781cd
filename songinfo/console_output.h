// Where the song inspector's report goes: text with the DOS console's text colours.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace marvolt::songinfo {

class ConsoleOutput {
  public:
    virtual ~ConsoleOutput() = default;
    virtual void write(std::string_view text) = 0;
    virtual void setColour(uint8_t colour) = 0; // DOS text colour 0..15
};

// Standard output. Colours 7 and 15 become terminal colour codes only when standard output is
// a terminal; there, control bytes from the file are shown as "?" so that a song name cannot
// drive the terminal. Otherwise the bytes go out as they are.
class StdoutOutput final : public ConsoleOutput {
  public:
    StdoutOutput();
    ~StdoutOutput() override; // a terminal gets its own colour back
    StdoutOutput(const StdoutOutput&) = delete;
    StdoutOutput& operator=(const StdoutOutput&) = delete;

    void write(std::string_view text) override;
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
