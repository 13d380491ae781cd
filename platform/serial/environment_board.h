// The serial board a program's card also plays on when MARVOLT_SERIAL names its port
// (MARVOLT_SERIAL_BAUD its rate, 115200 when unset). While the board lasts the card's own sound
// is silenced, the card still pacing the program as ever; when the board is lost the card's
// sound comes back. What the user should know goes to the machine's host messages.
#pragma once
#include <memory>

#include "platform/serial/board_link.h"
#include "platform/serial/board_reporter.h"

namespace pc {

class Machine;

inline constexpr const char* kSerialVariable = "MARVOLT_SERIAL";
inline constexpr const char* kSerialBaudVariable = "MARVOLT_SERIAL_BAUD";

class EnvironmentBoard {
  public:
    // Nothing when MARVOLT_SERIAL is unset. A port that cannot be had, or a baud rate that is no
    // number, is said as a host message, and the card plays on by itself. Returns once the
    // board has taken the chip's set-up.
    static std::unique_ptr<EnvironmentBoard> attach(Machine& machine, OplCard& card);
    // The reporter stops, then the link resets the chip and closes; before the card goes.
    ~EnvironmentBoard() = default;

  private:
    EnvironmentBoard(Machine& machine, OplCard& card, std::unique_ptr<BoardLink> link);

    std::unique_ptr<BoardLink> link_;
    BoardReporter reporter_; // after the link: it goes first
};

} // namespace pc
