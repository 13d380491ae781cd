// A text placed on the screen with its colours: what the screens' pure drawing functions return
// and the screen writes with writeAt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/textui/colour_roles.h"

namespace marvolt {

struct TextSpan {
    int col = 1; // 1-based, as writeAt counts
    int row = 1;
    std::string text; // bytes in the screen font's code page
    uint8_t fg = colour::kWhite;
    uint8_t bg = colour::kBackgroundDark;

    bool operator==(const TextSpan&) const = default;
};

using TextSpans = std::vector<TextSpan>;

} // namespace marvolt
