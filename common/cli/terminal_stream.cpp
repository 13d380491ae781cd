// TerminalSafeBuffer: a line is held until its end, so that a UTF-8 sequence split across two
// writes is judged whole.
#include "common/cli/terminal_stream.h"

#include "common/cli/terminal_text.h"

namespace marvolt {

std::streambuf::int_type TerminalSafeBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) != '\n') {
        line_ += traits_type::to_char_type(c);
        return c;
    }
    const std::string shown = terminalSafe(line_) + "\n";
    line_.clear();
    if (target_.sputn(shown.data(), static_cast<std::streamsize>(shown.size())) !=
        static_cast<std::streamsize>(shown.size()))
        return traits_type::eof();
    return c;
}

int TerminalSafeBuffer::sync() {
    if (!line_.empty()) {
        const std::string shown = terminalSafe(line_);
        line_.clear();
        target_.sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
    }
    return target_.pubsync();
}

} // namespace marvolt
