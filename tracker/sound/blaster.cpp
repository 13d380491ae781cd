// BLASTER parsing: the three characters after the last "A" or "a" are the port, read once as
// hexadecimal for the port and once as decimal for the messages.
#include "tracker/sound/blaster.h"

#include <string_view>

#include "platform/machine.h"
#include "tracker/sound/replay.h"

namespace marvolt {

namespace {
constexpr size_t kPortDigits = 3;

int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    return v >= 0 && v < base ? v : 0; // a character that is no digit counts nothing
}

// The last character counts 1, the one before it `base`, the first base²; a text shorter than
// three characters (the variable ends early) counts only the characters present.
uint16_t positional(std::string_view text, int base) {
    int value = 0, weight = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it, weight *= base)
        value += digitValue(*it, base) * weight;
    return static_cast<uint16_t>(value);
}

std::optional<std::string_view> portText(std::string_view blaster) {
    std::optional<std::string_view> text;
    for (size_t i = 0; i < blaster.size(); ++i)
        if (blaster[i] == 'A' || blaster[i] == 'a') text = blaster.substr(i + 1, kPortDigits);
    return text;
}
} // namespace

OplPort portFromBlaster(const std::optional<std::string>& blaster) {
    if (!blaster || blaster->empty()) return OplPort{};
    const auto text = portText(*blaster);
    if (!text) return OplPort{};
    OplPort port;
    port.portLabel = positional(*text, 10);
    port.indexPort = positional(*text, 16);
    port.dataPort = static_cast<uint16_t>(port.indexPort + 1);
    return port;
}

void Replay::parseBlaster() {
    const OplPort blaster = portFromBlaster(machine_.dos().getEnv("BLASTER"));
    pc::InterruptsOff lock(machine_);
    port = blaster;
}

} // namespace marvolt
