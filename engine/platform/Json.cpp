#include "engine/platform/Json.h"

namespace eng {

namespace {

// Whether arrays and objects nest deeper than `limit` anywhere in the text (brackets within strings
// do not count). Up to the first syntax error, where the parser stops, this is the parser's nesting.
bool NestsDeeperThan(std::string_view text, int limit) {
    int open = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++open > limit) return true;
        } else if ((c == ']' || c == '}') && open > 0) {
            --open;
        }
    }
    return false;
}

}  // namespace

JsonParseResult ParseJson(std::string_view text, int maxDepth) {
    JsonParseResult result;
    // Checked before parsing, so a hostile depth costs no memory and no recursion. (The library's
    // parser with a callback would do it too, but costs time in the square of a long array's length.)
    if (NestsDeeperThan(text, maxDepth)) {
        result.error = "nesting deeper than " + std::to_string(maxDepth) + " levels";
        return result;
    }
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
