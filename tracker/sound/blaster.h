// The OPL port from the BLASTER environment variable's "A" field.
#pragma once
#include <optional>
#include <string>

#include "tracker/sound/opl_port.h"

namespace marvolt {

// The port a BLASTER value names; the default 388h when it is absent, empty or has no "A".
// Replay::parseBlaster takes it from the machine's environment.
OplPort portFromBlaster(const std::optional<std::string>& blaster);

} // namespace marvolt
