// The palette editor's rows.
#include "paledit/palette_screen.h"

#include <array>

#include "common/textui/colour_roles.h"
#include "paledit/palette_colours.h"
#include "paledit/palette_editing.h"

namespace marvolt::paledit {

namespace {
constexpr int kKeyLinesRow = 20;
constexpr std::array<const char*, 3> kKeyLines = {
    "Move up down using arrows, change r,g,b using QW,AS,ZX",
    "Save and exit : 'T'",
    "Exit without saving : ESC",
};
constexpr int kMarkerCol = 26;
constexpr int kMessageRow = 18; // between the roles and the key lines
constexpr size_t kMessageWidth = 79;

Text markerText(const ScreenPalette& palette, int selectedRole) {
    const int role = selectedRole - 1;
    return "<-- " + decimal(component(palette, role, Component::Red)) + "  " +
           decimal(component(palette, role, Component::Green)) + "  " +
           decimal(component(palette, role, Component::Blue));
}
} // namespace

void drawRoleNames(Console& console) {
    console.moveTo(1, 1);
    for (int i = 0; i < colour::kRoleCount; ++i) {
        console.setTextColour(static_cast<uint8_t>(i));
        console.setTextBackground(kBackground);
        console.writeLine(colour::kRoleLabels[static_cast<size_t>(i)]);
    }
}

void drawKeyLines(Console& console) {
    console.moveTo(1, kKeyLinesRow);
    console.writeLine(kBanner);
    for (const char* line : kKeyLines) console.writeLine(line);
}

void eraseMarker(Console& console, const ScreenPalette& palette, int selectedRole) {
    console.moveTo(kMarkerCol, selectedRole);
    console.setTextColour(kBackground);
    console.setTextBackground(kBackground);
    console.writeLine(markerText(palette, selectedRole));
}

void showSaveFailure(Console& console, pc::DosError error) {
    console.moveTo(1, kMessageRow);
    console.setTextColour(kPlainText);
    console.setTextBackground(kBackground);
    const Text text = "marvol.pal could not be saved (DOS error " + decimal(error) +
                      "). T: try again, ESC: leave.";
    console.write(text + Text(kMessageWidth - text.size(), ' ')); // over a longer one before
}

void showMarker(Console& console, const ScreenPalette& palette, int selectedRole) {
    console.moveTo(kMarkerCol, selectedRole);
    console.setTextColour(kMarkerText);
    console.setTextBackground(kMarkerBackground);
    console.write(markerText(palette, selectedRole));
}

} // namespace marvolt::paledit
