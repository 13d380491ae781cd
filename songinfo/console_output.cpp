// Standard output for the song inspector, with terminal colour codes on a terminal only.
#include "songinfo/console_output.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace marvolt::songinfo {

namespace {
constexpr const char* kGrey = "\x1b[37m";  // DOS colour 7
constexpr const char* kWhite = "\x1b[97m"; // DOS colour 15
constexpr const char* kDefaultColour = "\x1b[39m";
constexpr char kShownForControl = '?';

bool isControl(unsigned char c) {
    return (c < 0x20 && c != '\n') || c == 0x7F;
}
} // namespace

StdoutOutput::StdoutOutput() : terminal_(::isatty(STDOUT_FILENO) == 1) {}

StdoutOutput::~StdoutOutput() {
    if (terminal_ && coloured_) std::fputs(kDefaultColour, stdout);
    std::fflush(stdout);
}

void StdoutOutput::write(std::string_view text) {
    if (!terminal_) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    std::string shown(text);
    for (char& c : shown)
        if (isControl(static_cast<unsigned char>(c))) c = kShownForControl;
    std::fwrite(shown.data(), 1, shown.size(), stdout);
}

void StdoutOutput::setColour(uint8_t colour) {
    if (!terminal_) return;
    std::fputs(colour == 15 ? kWhite : kGrey, stdout);
    coloured_ = true;
}

} // namespace marvolt::songinfo
