// The palette editor's colours by what they show. They index the palette being edited, which is
// in the adapter the whole time, so each looks as the tracker's colour of that index does.
#pragma once
#include <cstdint>

namespace marvolt::paledit {

// Behind every row; a marker drawn in it on itself is gone.
inline constexpr uint8_t kBackground = 0;
// The message of a failed save, and the screen cleared at the end.
inline constexpr uint8_t kPlainText = 15;
// The marker with the selected role's values.
inline constexpr uint8_t kMarkerText = 12, kMarkerBackground = 1;

} // namespace marvolt::paledit
