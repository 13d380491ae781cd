// An edited instrument sent again to every track the replay plays it on, so that a playing
// song sounds with the change at once.
#pragma once

namespace marvolt {

class Replay;

// Tracks 1..18 whose replay state holds `slot` get it uploaded into their channel.
void uploadToTracksPlaying(Replay& replay, int slot);

} // namespace marvolt
