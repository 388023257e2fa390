#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Member order is kept as written, so records read back in declaration order.
using Json = nlohmann::ordered_json;

// Deep enough for any of our own documents, far below the depth at which dump, copy and == overflow the
// stack.
inline constexpr int kJsonMaxDepth = 64;

struct JsonParseResult {
    std::optional<Json> value;
    std::string error;  // why the text was rejected; empty on success

    explicit operator bool() const { return value.has_value(); }
};

// Strict parse (RFC 8259, UTF-8) that never throws: malformed text, invalid UTF-8 and arrays or
// objects nested deeper than maxDepth come back as an error.
JsonParseResult ParseJson(std::string_view text, int maxDepth = kJsonMaxDepth);

// Compact text (no spaces, no line breaks). Invalid UTF-8 in strings becomes U+FFFD instead of throwing.
std::string DumpJson(const Json& value);

}  // namespace eng
