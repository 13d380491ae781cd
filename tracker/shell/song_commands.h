// The song operations of the running tracker that coordinate the Song with the chip, the replay,
// the editor state, the status panel and the status line: loading, saving and clearing.
#pragma once
#include <cstdint>
#include <string>

namespace marvolt {

class StatusLine;
struct TrackerApp;

// Replaces the Song with the file's; the outcome is shown on the status line. A song with a
// message takes the next screen to the help screen's message page. False when the file could
// not be read or is no song: then nothing in memory has changed. A damaged song loads as far
// as it goes and counts as loaded.
bool loadSong(TrackerApp& app, const std::string& path);
// Writes the Song; on success `modified` is cleared and "Song saved as " + path is shown. A
// failed save keeps the file that was there and reports through showFileError. Returns 0, or
// the DOS code of the failure, for callers that report it where the status line is off.
uint16_t saveSong(TrackerApp& app, const std::string& path);

// Every Cell empty; currentPattern 0 and songFileName blank; the status panel refreshed.
void clearPatterns(TrackerApp& app);
// Slots 1..100 empty; the registers of editInstrument 0 (its names stay); the panel refreshed.
void clearInstruments(TrackerApp& app);
// Track setup, settings, order list, texts and message as in a new song; registers 104h and
// BDh written; the replay speed 6 and every TrackState at its play-start values.
void resetSongSetup(TrackerApp& app);

// fileErrorText's line on the status line in colour 15 on 2.
void showFileError(StatusLine& status, uint16_t code, const std::string& text);

} // namespace marvolt
