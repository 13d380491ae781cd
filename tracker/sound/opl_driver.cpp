// The register write routines. The chip needs time after the index and after the data write;
// the delays are counted status reads, never timer waits.
#include "tracker/sound/opl_driver.h"

#include "platform/machine.h"
#include "platform/opl/opl_registers.h"
#include "tracker/sound/replay.h"

namespace marvolt {

namespace {
constexpr uint16_t kSecondBankDistance = 2;

// Channel 1..18's index within its bank.
size_t bankIndex(int channel) {
    return static_cast<size_t>((channel - 1) % opl::kChannelsPerBank);
}

void readPort(pc::Machine& m, uint16_t port, int times) {
    for (int i = 0; i < times; ++i) (void)m.in(port);
}

struct WritePacing {
    int beforeIndex;   // reads of the index port before the index write
    int afterIndex;    // reads of the index port between index and data
    int afterData;     // reads after the data write
    bool afterOnIndex; // the reads after the data write go to the index port (else the data port)
};

constexpr WritePacing kWriteRegPacing = {6, 12, 12, false};
constexpr WritePacing kBank0Pacing = {0, 6, 35, true};
constexpr WritePacing kBank1Pacing = {0, 46, 75, true};

// The whole index/data pair runs with the tick held off, so that the tick's own writes cannot
// land between our index and our data.
void writePair(pc::Machine& m, uint16_t indexPort, uint8_t reg, uint8_t value,
               const WritePacing& pacing) {
    pc::InterruptsOff lock(m);
    const auto dataPort = static_cast<uint16_t>(indexPort + 1);
    readPort(m, indexPort, pacing.beforeIndex);
    m.out(indexPort, reg);
    readPort(m, indexPort, pacing.afterIndex);
    m.out(dataPort, value);
    readPort(m, pacing.afterOnIndex ? indexPort : dataPort, pacing.afterData);
}
} // namespace

uint16_t Replay::configuredIndexPort() const {
    pc::InterruptsOff lock(machine_); // the detection may move the port while the tick writes
    return port.indexPort;
}

uint8_t operatorOffset(int channel) {
    if (channel < 1 || channel > kOplChannels) return 0;
    return opl::kOperatorOffsets[bankIndex(channel)];
}

void Replay::writeReg(uint8_t reg, uint8_t value, int channel) {
    if (channel < 0 || channel > kOplChannels) return;
    pc::InterruptsOff lock(machine_);
    const bool secondBank = channel > opl::kChannelsPerBank;
    uint8_t offset = 0;
    if (channel != 0)
        offset = opl::isChannelRegister(reg) ? static_cast<uint8_t>(bankIndex(channel))
                                             : operatorOffset(channel);
    const auto indexPort =
        static_cast<uint16_t>(configuredIndexPort() + (secondBank ? kSecondBankDistance : 0));
    writePair(machine_, indexPort, static_cast<uint8_t>(reg + offset), value, kWriteRegPacing);
    if (channel != 0 && reg == opl::kKeyOnBlock) ++keyOnBlockWrites[static_cast<size_t>(channel)];
}

void Replay::writeBank0(uint8_t reg, uint8_t value) {
    writePair(machine_, configuredIndexPort(), reg, value, kBank0Pacing);
}

void Replay::writeBank1(uint8_t reg, uint8_t value) {
    const auto indexPort = static_cast<uint16_t>(configuredIndexPort() + kSecondBankDistance);
    writePair(machine_, indexPort, reg, value, kBank1Pacing);
}

void Replay::writeFixed(uint8_t reg, uint8_t value) {
    writePair(machine_, kFixedOplPort, reg, value, kBank0Pacing);
}

} // namespace marvolt
