// The Replay's construction.
#include "tracker/sound/replay.h"

namespace marvolt {

Replay::Replay(pc::Machine& machine, Song& song) : machine_(machine), song_(song) {}

} // namespace marvolt
