#include "fibtool/patch_selection.h"

#include "common/cli/number_list.h"

namespace marvolt::fibtool {

namespace {
std::string refusal(const NumberListError& e, size_t count) {
    switch (e.kind) {
    case NumberListError::NotANumber: return "'" + e.item + "' is not a number or a range like 3-7";
    case NumberListError::Downward: return "'" + e.item + "': numbers start at 1, ranges go upward";
    case NumberListError::PastLast:
        return std::to_string(e.number) + " is past the last patch (" + std::to_string(count) + ")";
    }
    return e.item;
}
} // namespace

std::optional<std::vector<size_t>> parseSelection(std::string_view list, size_t count,
                                                  std::string& error) {
    NumberListError failed;
    std::optional<std::vector<size_t>> numbers = parseNumberList(list, count, failed);
    if (!numbers) {
        error = "--select: " + refusal(failed, count);
        return std::nullopt;
    }
    for (size_t& n : *numbers) --n; // 0-based indexes
    return numbers;
}

} // namespace marvolt::fibtool
