// The letter table and the clamped steps.
#include "paledit/palette_editing.h"

#include <algorithm>
#include <array>

namespace marvolt::paledit {

namespace {
struct LetterStep {
    char letter;
    ComponentStep step;
};

constexpr std::array<LetterStep, 6> kLetterSteps = {{
    {'Q', {Component::Red, -1}},
    {'W', {Component::Red, +1}},
    {'A', {Component::Green, -1}},
    {'S', {Component::Green, +1}},
    {'Z', {Component::Blue, -1}},
    {'X', {Component::Blue, +1}},
}};
} // namespace

std::optional<ComponentStep> stepForLetter(char upper) {
    for (const LetterStep& entry : kLetterSteps)
        if (entry.letter == upper) return entry.step;
    return std::nullopt;
}

void applyStep(ScreenPalette& palette, int roleIndex, ComponentStep step) {
    uint8_t& value = palette[static_cast<size_t>(3 * roleIndex + static_cast<int>(step.component))];
    if (step.delta < 0 && value > 0) --value;
    if (step.delta > 0 && value < kLargestComponent) ++value;
}

int moveSelection(int selectedRole, int delta) {
    return std::clamp(selectedRole + delta, 1, kRoles);
}

} // namespace marvolt::paledit
