// The MPU-401's two ports: 330h data, 331h status and commands.
#include "tracker/shell/midi_port.h"

#include "platform/machine.h"

namespace marvolt {

namespace {
constexpr uint8_t kNothingWaiting = 0x80; // status bit 7
constexpr uint8_t kResetCommand = 0xFF, kUartCommand = 0x3F, kAcknowledge = 0xFE;
// Status reads an answer may take: a card answers within microseconds, an empty bus never.
constexpr int kAnswerReads = 2000;

bool byteWaiting(pc::Machine& m) {
    return (m.in(kMidiStatusPort)&kNothingWaiting) == 0;
}

bool commandAnswered(pc::Machine& m, uint8_t command) {
    m.out(kMidiStatusPort, command);
    for (int i = 0; i < kAnswerReads; ++i)
        if (byteWaiting(m)) return m.in(kMidiDataPort) == kAcknowledge;
    return false;
}
} // namespace

bool probeMidiPort(pc::Machine& machine) {
    return commandAnswered(machine, kResetCommand) && commandAnswered(machine, kUartCommand);
}

std::vector<uint8_t> readMidiBytes(pc::Machine& machine, size_t most) {
    std::vector<uint8_t> bytes;
    while (bytes.size() < most && byteWaiting(machine)) bytes.push_back(machine.in(kMidiDataPort));
    return bytes;
}

} // namespace marvolt
