// What the palette editor shows through the console: the sixteen role names each in its own
// colour, the four lines of keys, the marker with the selected role's values, and a save that
// failed.
#pragma once
#include "common/textui/console.h"
#include "common/textui/screen_font.h"
#include "platform/dos/dos_error.h"

namespace marvolt::paledit {

inline constexpr const char* kBanner = "Marvolt palette-editor 0.5 - the sixteen screen colours";

void drawRoleNames(Console& console);
void drawKeyLines(Console& console);
// "<-- " and the red, green and blue of the role at column 26 of its row: erased in 0 on 0
// (ending the line), or shown in 12 on 1 (not ending it).
void eraseMarker(Console& console, const ScreenPalette& palette, int selectedRole);
void showMarker(Console& console, const ScreenPalette& palette, int selectedRole);
// Below the roles, in 15 on 0: that the file was not written, and DOS's code for why.
void showSaveFailure(Console& console, pc::DosError error);

} // namespace marvolt::paledit
