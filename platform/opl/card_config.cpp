// BLASTER parsing for the card's configuration.
#include "platform/opl/card_config.h"

#include <algorithm>
#include <cctype>

namespace pc {

namespace {
constexpr size_t kPortDigits = 3;
constexpr unsigned kLastOpl2Type = 3;
constexpr unsigned kTypeCap = 1000; // keeps absurdly long numbers from overflowing

unsigned hexValue(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isdigit(u)) return static_cast<unsigned>(u - '0');
    const int lower = std::tolower(u);
    if (lower >= 'a' && lower <= 'f') return static_cast<unsigned>(lower - 'a' + 10);
    return 0;
}

std::optional<uint16_t> portField(const std::string& s) {
    const size_t at = s.find_last_of("Aa");
    if (at == std::string::npos) return std::nullopt;
    const std::string text = s.substr(at + 1, kPortDigits);
    unsigned port = 0;
    for (char c : text) port = port * 16 + hexValue(c);
    return static_cast<uint16_t>(port);
}

// The card type: the number of the last whitespace-separated field that starts with T.
std::optional<unsigned> typeField(const std::string& s) {
    std::optional<unsigned> type;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool fieldStart = i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1]));
        if (!fieldStart || std::toupper(static_cast<unsigned char>(s[i])) != 'T') continue;
        size_t j = i + 1;
        unsigned value = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            value = std::min(kTypeCap, value * 10 + static_cast<unsigned>(s[j] - '0'));
            ++j;
        }
        if (j > i + 1) type = value;
    }
    return type;
}
} // namespace

CardConfig cardConfigFromBlaster(const std::optional<std::string>& blaster) {
    CardConfig config;
    if (!blaster) return config;
    if (auto port = portField(*blaster)) config.extraBase = *port;
    if (auto type = typeField(*blaster); type && *type >= 1 && *type <= kLastOpl2Type)
        config.type = OplChipType::Opl2;
    return config;
}

} // namespace pc
