#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A stretch of text in one colour and weight.
struct TextRun {
    std::string text;
    glm::vec4 color{1};
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

// Splits text with inline tags into runs: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>
// (red, green, blue, white, black, yellow, orange, cyan, magenta, grey), </color>, <b>, </b>.
// Tags nest. Anything that is not a known tag stays as text.
std::vector<TextRun> ParseRichText(std::string_view text, const glm::vec4& baseColor);
// The text without its tags.
std::string StripRichText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA" or a colour name.
std::optional<glm::vec4> ParseColor(std::string_view text);

}  // namespace eng
