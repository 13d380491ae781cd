// The exit prompt and the question about an unsaved song.
#pragma once

namespace marvolt {

struct TrackerApp;

// "Really exit to dos?": Y or y leaves ScreenId 99, any other key sets 0.
void runExitPrompt(TrackerApp& app);
// Asked at exit when the song has unsaved changes.
void askToSaveBeforeExit(TrackerApp& app);

} // namespace marvolt
