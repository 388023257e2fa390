#pragma once

#include <charconv>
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

}  // namespace app
