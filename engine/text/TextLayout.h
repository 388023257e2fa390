#pragma once

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/text/RichText.h"

namespace eng {

// Text laid out into lines of styled runs, in the pixels of the size it was laid out at.
struct TextLayout {
    struct Run {
        std::string text;
        glm::vec4 color{1};
        bool bold = false;
        bool italic = false;
        float size = 0;  // the font's pixel height
        float x = 0;
        float y = 0;  // from the line's top to the run's, so that every run of a line shares one baseline
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
        float height = 0;
    };
    std::vector<Line> lines;
    float lineHeight = 0;  // of a line in the text's own size
    glm::vec2 Size() const;
};

// Lays rich text (or runs already parsed) out with the DejaVu fonts: a run's unset colour and
// size are the style's. maxWidth > 0 wraps at spaces (a word longer than a line gets a line of its
// own). Without the fonts it estimates, and logs once.
TextLayout LayoutText(std::span<const TextRun> runs, const TextStyle& style, float maxWidth = 0);
TextLayout LayoutText(std::string_view richText, const TextStyle& style, float maxWidth = 0);
// The size the text takes in logical pixels.
glm::vec2 MeasureText(std::span<const TextRun> runs, const TextStyle& style, float maxWidth = 0);
glm::vec2 MeasureText(std::string_view richText, const TextStyle& style, float maxWidth = 0);

}  // namespace eng
