#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace app {

// A whole number of the whole text: an empty text, trailing characters or a value beyond T's range
// are refused (never clamped).
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// A window size written WIDTHxHEIGHT (1280x720): two whole numbers from 320 by 200 up to
// 16384 by 16384; anything else is refused.
struct WindowSize {
    int width = 0;
    int height = 0;
};

inline std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    WindowSize size;
    if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), size.width) ||
        !ParseNumber(text.substr(x + 1), size.height))
        return std::nullopt;
    if (size.width < 320 || size.height < 200 || size.width > 16384 || size.height > 16384)
        return std::nullopt;
    return size;
}

}  // namespace app
