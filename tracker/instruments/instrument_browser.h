// The instrument browser ("Retrieve instrument"), opened from the instrument editor's DOS-name
// column: the instrument directory's files and banks in two columns, a bank's instruments
// inside it, and the load of one of them into the working copy.
#pragma once

namespace marvolt {

struct TrackerApp;

// How the browser ended.
enum class BrowserEnd {
    Loaded,       // an instrument is in editInstrument
    Failed,       // a failure was reported
    ScreenChosen, // a key chose a screen, perhaps the caller's own: it stays in ScreenId
};

// Runs until an instrument is loaded, a screen is chosen or a failure was reported. Except for a
// chosen screen, ScreenId gets back its value.
BrowserEnd browseInstruments(TrackerApp& app);

} // namespace marvolt
