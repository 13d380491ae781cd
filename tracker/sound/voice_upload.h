// Sounding instruments from the foreground: uploading a slot into a channel and the pattern
// editor's note preview.
#pragma once
#include <cstdint>

namespace marvolt {

// Writes slot 1..100's register images into channel 1..18; C0h gets Track 1..18's output bits.
void loadInstrument(int slot, int channel, int track);
// Sounds the current instrument on the channel at the volume of the Cell under the cursor.
void previewNote(uint8_t note, int channel, int track);

} // namespace marvolt
