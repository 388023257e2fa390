#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Draw2D.h"

namespace eng {

// Text laid out into lines of coloured runs, in the pixels of the size it was laid out at.
struct TextLayout {
    struct Run {
        std::string text;
        glm::vec4 color{1};
        bool bold = false;
        float x = 0;
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };
    std::vector<Line> lines;
    float lineHeight = 0;
    glm::vec2 Size() const;
};

// Lays rich text out with the DejaVu fonts. maxWidth > 0 wraps at spaces (a word longer than a
// line gets a line of its own). Without the fonts it estimates, and logs once.
TextLayout LayoutText(std::string_view richText, const TextStyle& style, float maxWidth = 0);
// The size the text takes in logical pixels.
glm::vec2 MeasureText(std::string_view richText, const TextStyle& style, float maxWidth = 0);

}  // namespace eng
