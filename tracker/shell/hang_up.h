// The tracker's way out when no one can answer any more (its input ended, or a quit signal
// came): no questions, the unsaved song kept in backup.mvt, and the normal shutdown after.
#pragma once

namespace pc {
struct ProgramHangUp;
}

namespace marvolt {

struct TrackerApp;

inline constexpr const char* kHangUpBackupFile = "backup.mvt";

// A modified Song goes to backup.mvt in the current directory; standard error says so, or
// why it could not be written.
void keepUnsavedSong(TrackerApp& app, const pc::ProgramHangUp& hangUp);

} // namespace marvolt
