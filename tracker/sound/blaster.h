// The OPL port from the BLASTER environment variable's "A" field.
#pragma once
#include <optional>
#include <string>

#include "tracker/sound/opl_port.h"

namespace marvolt {

// The port a BLASTER value names; the default 388h when it is absent, empty or has no "A".
OplPort portFromBlaster(const std::optional<std::string>& blaster);
// Sets the tracker's OplPort from the machine's environment.
void parseBlaster();

} // namespace marvolt
