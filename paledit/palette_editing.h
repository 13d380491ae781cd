// The palette editor's state and its steps: the selected role and the six letter steps that
// change one component of it by one.
#pragma once
#include <cstdint>
#include <optional>

#include "common/textui/screen_font.h"

namespace marvolt::paledit {

inline constexpr int kRoles = 16;
inline constexpr uint8_t kLargestComponent = 63;

enum class Component : uint8_t { Red, Green, Blue };

struct ComponentStep {
    Component component = Component::Red;
    int delta = 0; // -1 or +1
};

// Q/W red, A/S green, Z/X blue, down and up; `upper` is the upper-cased plain key.
std::optional<ComponentStep> stepForLetter(char upper);

// A step stops at 0 and 63; a file value above 63 is kept until it is lowered.
void applyStep(ScreenPalette& palette, int roleIndex, ComponentStep step);

inline uint8_t component(const ScreenPalette& palette, int roleIndex, Component c) {
    return palette[static_cast<size_t>(3 * roleIndex + static_cast<int>(c))];
}

// Up and Down over the rows 1 to 16, stopping at both ends.
int moveSelection(int selectedRole, int delta);

} // namespace marvolt::paledit
