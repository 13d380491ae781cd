// The bounded queue of writes for the line.
#include "platform/serial/board_write_queue.h"

#include "platform/opl/opl_registers.h"
#include "platform/serial/register_change_rule.h"

namespace pc {

namespace {

constexpr int kNoChannel = -1;

// The channel (0..8 of its bank) that operator or channel register `reg` belongs to.
int channelOf(uint8_t reg) {
    for (uint8_t group : {opl::kFrequencyLow, opl::kKeyOnBlock, opl::kFeedbackConnection})
        if (reg >= group && reg < group + opl::kChannelsPerBank) return reg - group;
    for (uint8_t group : opl::kOperatorRegisters) {
        if (reg < group || reg > group + 0x15) continue;
        const int offset = reg - group;
        const int withinRow = offset % 8;
        if (withinRow >= 6) return kNoChannel;
        return offset / 8 * 3 + withinRow % 3;
    }
    return kNoChannel;
}

// Channels 0-2 and 3-5 of each bank join for four operators.
int fourOperatorPartner(int channel) {
    if (channel < 3) return channel + 3;
    if (channel < 6) return channel - 3;
    return kNoChannel;
}

} // namespace

bool BoardWriteQueue::waiting(size_t slot, uint64_t& position) const {
    if (latest_[slot] <= front_) return false;
    position = latest_[slot] - 1;
    return true;
}

bool BoardWriteQueue::replaceable(const BoardWrite& write, uint64_t& position) const {
    if (alwaysSent(write.bank, write.reg) || !waiting(slot(write), position)) return false;
    const int channel = channelOf(write.reg);
    if (channel == kNoChannel) return latestKey_ <= position + 1;
    const auto keyedLater = [&](size_t keySlot) {
        uint64_t key = 0;
        return waiting(keySlot, key) && key > position;
    };
    const size_t bankBase = size_t{write.bank} << 8;
    if (keyedLater(bankBase | (opl::kKeyOnBlock + channel))) return false;
    const int partner = fourOperatorPartner(channel);
    if (partner != kNoChannel && keyedLater(bankBase | (opl::kKeyOnBlock + partner))) return false;
    const bool drum = write.bank == 0 && channel >= 6;
    return !(drum && keyedLater(opl::kRhythm));
}

bool BoardWriteQueue::push(const QueuedWrite& write) {
    uint64_t position = 0;
    if (writes_.size() >= capacity_ && replaceable(write.write, position)) {
        writes_[position - front_] = write;
        return true;
    }
    const uint64_t end = front_ + writes_.size();
    writes_.push_back(write);
    latest_[slot(write.write)] = end + 1;
    if (alwaysSent(write.write.bank, write.write.reg)) latestKey_ = end + 1;
    return false;
}

void BoardWriteQueue::takeFront(size_t most, std::vector<QueuedWrite>& out) {
    out.clear();
    while (!writes_.empty() && out.size() < most) {
        out.push_back(writes_.front());
        writes_.pop_front();
        ++front_;
    }
}

} // namespace pc
