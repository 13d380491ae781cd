// Standard output for the song inspector, with terminal colour codes on a terminal only.
#include "songinfo/console_output.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/cli/terminal_text.h"

namespace marvolt::songinfo {

namespace {
constexpr const char* kGreyCode = "\x1b[37m";
constexpr const char* kWhiteCode = "\x1b[97m";
constexpr const char* kDefaultColour = "\x1b[39m";
} // namespace

StdoutOutput::StdoutOutput() : terminal_(::isatty(STDOUT_FILENO) == 1) {}

// The colour is reset only if setColour wrote a code, so a run that never set one leaves no escape
// bytes behind; the flush comes last so that the reset goes out with the text.
StdoutOutput::~StdoutOutput() {
    if (terminal_ && coloured_) std::fputs(kDefaultColour, stdout);
    std::fflush(stdout);
}

void StdoutOutput::write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void StdoutOutput::writeField(std::string_view text) {
    if (!terminal_) return write(text);
    const std::string shown = terminalSafe(text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
}

// Every colour but kConsoleWhite comes out grey, so 12 looks the same as 7; coloured_ tells the
// destructor that there is a colour to undo.
void StdoutOutput::setColour(uint8_t colour) {
    if (!terminal_) return;
    std::fputs(colour == kConsoleWhite ? kWhiteCode : kGreyCode, stdout);
    coloured_ = true;
}

} // namespace marvolt::songinfo
