// A stream in front of a terminal for a program whose lines mix its own text with names from
// outside: each line is passed through terminalSafe on its way out, its line end kept.
#pragma once
#include <ostream>
#include <streambuf>
#include <string>

namespace marvolt {

class TerminalSafeBuffer : public std::streambuf {
  public:
    explicit TerminalSafeBuffer(std::streambuf& target) : target_(target) {}
    ~TerminalSafeBuffer() override { sync(); }

  protected:
    int_type overflow(int_type c) override;
    int sync() override; // writes out a line begun but not ended

  private:
    std::streambuf& target_;
    std::string line_;
};

// `terminal` selects the filtered form; otherwise the bytes go to `target` as they are.
class TerminalSafeStream : public std::ostream {
  public:
    TerminalSafeStream(std::ostream& target, bool terminal)
        : std::ostream(terminal ? &buffer_ : target.rdbuf()), buffer_(*target.rdbuf()) {}

  private:
    TerminalSafeBuffer buffer_;
};

} // namespace marvolt
