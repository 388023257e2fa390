#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A stretch of text in one style. An unset colour or size is the text's own.
struct TextRun {
    std::string text;
    std::optional<glm::vec4> color;
    bool bold = false;
    bool italic = false;
    std::optional<float> size;  // in the units of the text's own size

    bool operator==(const TextRun&) const = default;
};

// Splits text with inline tags into runs: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> (red, green, blue, white, black, yellow, orange, cyan, magenta, grey), <size=N>,
// each ended by its closing tag. Tag names ignore case and values may be quoted. Tags nest; a
// closing tag ends the latest open tag of its kind, and one that ends nothing stays text, as does
// every tag that is unknown or has a bad value. Neighbouring runs of one style are joined.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text without its tags.
std::string StripRichText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA" or a colour name.
std::optional<glm::vec4> ParseColor(std::string_view text);

}  // namespace eng
