#include "engine/platform/Json.h"

namespace eng {

JsonParseResult ParseJson(std::string_view text, int maxDepth) {
    bool tooDeep = false;
    // Returning false drops the subtree unbuilt, so a hostile depth costs no memory and no recursion.
    const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    JsonParseResult result;
    try {
        Json value = Json::parse(text.begin(), text.end(), limit);
        if (tooDeep) {
            result.error = "nesting deeper than " + std::to_string(maxDepth) + " levels";
        } else {
            result.value = std::move(value);
        }
    } catch (const Json::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
