/*
 * Tries a name as Escape, then as one letter, then as a decimal number.
 */
#include "platform/keys.h"

#include <charconv>

namespace vaskar {

std::optional<int> KeyFromName(std::string_view name) {
    if (name == "Escape") return vk::kEscape;
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return vk::kA + (c - 'A');
        if (c >= 'a' && c <= 'z') return vk::kA + (c - 'a');
    }
    int code = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // The number must fill the whole name: "65" gives 65, "65x" and "256" nothing. "7" gives code
    // 7, not the digit key's 55.
    if (error != std::errc() || end != name.data() + name.size() || code < 0 || code > 255) return std::nullopt;
    return code;
}

}  // namespace vaskar
