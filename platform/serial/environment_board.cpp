// EnvironmentBoard: the variables read, the link opened and attached, the card silenced, and
// the reporter's findings posted.
#include "platform/serial/environment_board.h"

#include <charconv>
#include <optional>

#include "platform/machine.h"

namespace pc {

namespace {
constexpr double kFirstTickSeconds = 1.0 / 50; // until the program sets the timer

const char* const kEmulatorPlays = "; the emulator plays";

std::optional<uint32_t> baudRate(const std::string& text) {
    uint32_t baud = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, baud);
    if (text.empty() || error != std::errc() || stop != end || baud == 0) return std::nullopt;
    return baud;
}

std::string lostMessage(const std::string& reason) {
    return "Serial board lost: " + reason + kEmulatorPlays;
}

BoardWatch watchFor(Machine& machine, OplCard& card) {
    BoardWatch watch;
    watch.behind = [&machine](const BoardBacklog& backlog) {
        machine.hostMessages().post("Serial board: writes up to " +
                                    std::to_string(lateMilliseconds(backlog)) + " ms late");
    };
    watch.lost = [&machine, &card](const std::string& reason) {
        card.setSilenced(false);
        machine.hostMessages().post(lostMessage(reason));
    };
    watch.tickSeconds = [&machine] { return 1.0 / machine.interrupts().tickHz(); };
    return watch;
}
} // namespace

std::unique_ptr<EnvironmentBoard> EnvironmentBoard::attach(Machine& machine, OplCard& card) {
    const std::string port = machine.dos().getEnv(kSerialVariable).value_or("");
    if (port.empty()) return nullptr;
    BoardLinkSettings settings{.port = port, .chip = card.type()};
    if (const std::string baud = machine.dos().getEnv(kSerialBaudVariable).value_or("");
        !baud.empty()) {
        const std::optional<uint32_t> rate = baudRate(baud);
        if (!rate) {
            machine.hostMessages().post(std::string(kSerialBaudVariable) + "=" + baud +
                                        " is not a baud rate" + kEmulatorPlays);
            return nullptr;
        }
        settings.baud = *rate;
    }
    std::string error;
    std::unique_ptr<BoardLink> link = BoardLink::open(settings, error);
    if (!link) {
        machine.hostMessages().post("Serial board not used: " + error + kEmulatorPlays);
        return nullptr;
    }
    link->setTickSeconds(kFirstTickSeconds);
    link->attach(card);
    if (!link->waitUntilSent()) {
        machine.hostMessages().post(lostMessage(link->lossReason()));
        return nullptr;
    }
    card.setSilenced(true);
    return std::unique_ptr<EnvironmentBoard>(new EnvironmentBoard(machine, card, std::move(link)));
}

EnvironmentBoard::EnvironmentBoard(Machine& machine, OplCard& card, std::unique_ptr<BoardLink> link)
    : link_(std::move(link)), reporter_(*link_, watchFor(machine, card)) {}

} // namespace pc
