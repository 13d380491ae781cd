// measureSong: a rig without a card, ticked until its gate says the song is over.
#include "mvtplay/song_length.h"

namespace marvolt::mvtplay {

SongLength measureSong(std::span<const uint8_t> songFile, RigSettings settings) {
    settings.withCard = false;
    settings.logWrites = false;
    PlaybackRig rig(songFile, settings);
    SongLength length;
    length.ticksPerSecond = rig.ticksPerSecond();
    length.playable = rig.start();
    if (!length.playable) return length;
    while (rig.tick()) {
    }
    const EndRule rule = rig.rule();
    length.ticks = rule.ticks();
    length.samples = rig.sampleOfTick(length.ticks);
    length.end = rule.end();
    length.returnOrder = rule.returnOrder();
    return length;
}

} // namespace marvolt::mvtplay
