// Reading keys: a 0 from the BIOS means the scan code of an extended key follows.
#include "common/textui/key.h"

#include "platform/machine.h"

namespace marvolt {

std::optional<Key> pollKey(pc::Machine& machine) {
    if (!machine.keyPressed()) return std::nullopt;
    return readKey(machine);
}

Key readKey(pc::Machine& machine) {
    const uint8_t ch = machine.readChar();
    if (ch != 0) return Key::character(ch);
    return Key::extended(machine.readChar());
}

} // namespace marvolt
