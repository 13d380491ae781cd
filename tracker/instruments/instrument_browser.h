// The instrument browser ("Retrieve instrument"), opened from the instrument editor's DOS-name
// column: the instrument directory's files and banks in two columns, a bank's instruments
// inside it, and the load of one of them into the working copy.
#pragma once

namespace marvolt {

struct TrackerApp;

// Runs until an instrument is loaded into editInstrument (true), another screen is chosen (it
// stays in ScreenId), or a failure was reported; otherwise ScreenId gets back its value.
bool browseInstruments(TrackerApp& app);

} // namespace marvolt
