#pragma once

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/RichText.h"

namespace eng {

// A rectangle in the 2D layer's logical pixels: origin at the top left, y down.
struct Rect2D {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    bool operator==(const Rect2D&) const = default;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;  // pixel height of the font
    glm::vec4 color{1};
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = true;  // break lines at spaces to fit the rectangle's width
    bool bold = false;
};

// How much of a sprite shows: the whole of it, a share along an axis, or a clockwise sweep from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct SpriteStyle {
    glm::vec4 tint{1};
    // Part of the texture to show, in texture pixels (x, y from the top left, width, height);
    // all zero means the whole texture.
    Rect2D textureRect;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool fillFromEnd = false;  // right-to-left, top-to-bottom, or counter-clockwise
    float rotation = 0;        // degrees clockwise around the rectangle's centre
};

struct Draw2DCommand {
    enum class Kind { Rect, Sprite, Text };
    Kind kind = Kind::Rect;
    Rect2D rect;
    glm::vec4 color{1};
    float cornerRadius = 0;
    TextureRef texture;
    SpriteStyle sprite;
    std::vector<TextRun> runs;
    TextStyle textStyle;
    bool clipped = false;
    Rect2D clip;
};

// The 2D layer, drawn over the world in a fixed logical resolution (letterboxed into the window).
// Callers record draws each frame in back-to-front order, before the window's Render hook (a
// system's LateUpdate or EndFrame); the window draws them and the list is cleared when the
// next frame begins. Headless runs keep the list for inspection.
class Draw2D {
public:
    static constexpr float kWidth = 1920;
    static constexpr float kHeight = 1080;

    void FillRect(const Rect2D& rect, const glm::vec4& color, float cornerRadius = 0);
    void Sprite(const Rect2D& rect, TextureRef texture, const SpriteStyle& style = {});
    // Rich text: its tags style the runs (engine/text/RichText.h).
    void Text(const Rect2D& rect, std::string_view text, const TextStyle& style = {});
    // Runs already styled; their sizes are logical pixels like the style's.
    void Text(const Rect2D& rect, std::vector<TextRun> runs, const TextStyle& style = {});
    // Later draws show only inside the intersection of every pushed rectangle.
    void PushClip(const Rect2D& rect);
    void PopClip();

    std::span<const Draw2DCommand> Commands() const { return commands; }
    void Clear();

private:
    Draw2DCommand& Add(Draw2DCommand::Kind kind, const Rect2D& rect);
    std::vector<Draw2DCommand> commands;
    std::vector<Rect2D> clips;
};

// The logical rectangle of the window when the logical resolution is fitted into it.
struct Letterbox {
    float scale = 1;
    glm::vec2 offset{0};  // window pixels from the top left to the logical origin

    static Letterbox Fit(glm::vec2 windowPixels);
    glm::vec2 ToLogical(glm::vec2 windowPixel) const { return (windowPixel - offset) / scale; }
    glm::vec2 ToWindow(glm::vec2 logical) const { return logical * scale + offset; }
};

}  // namespace eng
