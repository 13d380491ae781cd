// Starting and stopping the replay from the foreground: the five play keys' operations and the
// play-start state of the Tracks.
#pragma once

namespace marvolt {

void playSong();      // F5: from order entry 0 unless already playing; shows the player screen
void restartSong();   // Shift+F5: stop, then the song from order entry 0
void playFromOrder(); // Shift+F6: stop, then the song from the order-list cursor
void playPattern();   // F6: stop, then loop the pattern editor's current Pattern
void stopPlay();      // F8: stop, every channel keyed off with a fast release
// Every TrackState to its play-start values (outputBits and triggered stay).
void resetTrackStates();

} // namespace marvolt
