// Number lists as command lines take them: "1-10,12", 1-based, in the order given, a number
// named twice kept twice. Each program words the refusal for its own option.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt {

struct NumberListError {
    enum Kind : unsigned char {
        NotANumber, // an item neither "N" nor "A-B" (an empty one too)
        Downward,   // 0, or a range whose end is below its start
        PastLast,   // a number above the highest allowed
    };
    Kind kind = NotANumber;
    std::string item;  // the item refused
    size_t number = 0; // PastLast: the number past the end
};

// The numbers 1..highest the list names; nullopt with `error` for anything else.
std::optional<std::vector<size_t>> parseNumberList(std::string_view list, size_t highest,
                                                   NumberListError& error);

} // namespace marvolt
