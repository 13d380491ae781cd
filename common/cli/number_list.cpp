// parseNumberList: items split at commas, each a number or an upward range.
#include "common/cli/number_list.h"

#include <charconv>

namespace marvolt {

namespace {
std::optional<size_t> number(std::string_view text) {
    size_t n = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc{} || p != end || text.empty()) return std::nullopt;
    return n;
}

bool refuse(NumberListError& error, NumberListError::Kind kind, std::string_view item,
            size_t n = 0) {
    error = {kind, std::string(item), n};
    return false;
}

// One item: "N" or "A-B" with 1 <= A <= B <= highest.
bool addItem(std::string_view item, size_t highest, std::vector<size_t>& out,
             NumberListError& error) {
    const size_t dash = item.find('-');
    const std::optional<size_t> first = number(item.substr(0, dash));
    const std::optional<size_t> last =
        dash == std::string_view::npos ? first : number(item.substr(dash + 1));
    if (!first || !last) return refuse(error, NumberListError::NotANumber, item);
    if (*first == 0 || *first > *last) return refuse(error, NumberListError::Downward, item);
    if (*last > highest) return refuse(error, NumberListError::PastLast, item, *last);
    for (size_t n = *first; n <= *last; ++n) out.push_back(n);
    return true;
}
} // namespace

std::optional<std::vector<size_t>> parseNumberList(std::string_view list, size_t highest,
                                                   NumberListError& error) {
    std::vector<size_t> numbers;
    for (;;) {
        const size_t comma = list.find(',');
        if (!addItem(list.substr(0, comma), highest, numbers, error)) return std::nullopt;
        if (comma == std::string_view::npos) return numbers;
        list.remove_prefix(comma + 1);
    }
}

} // namespace marvolt
