/*
 * Records the frame's 2D draws as self-contained commands. Each public draw goes through Add,
 * which stamps it with the clip in force at that moment, so later pushes and pops leave recorded
 * commands alone. Clear ends the cycle by dropping both the commands and the clips.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {

Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet get zero size instead of a negative one: x from 0 to 100 against
    // 150 to 200 gives x0 150, x1 100 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Draw2DCommand& Draw2D::Add(Draw2DCommand::Kind kind, const Rect2D& rect) {
    // The returned reference lasts only until the next Add, which may move the vector's storage.
    Draw2DCommand& c = commands.emplace_back();
    c.kind = kind;
    c.rect = rect;
    if (!clips.empty()) {
        c.clipped = true;
        c.clip = clips.back();
    }
    return c;
}

void Draw2D::FillRect(const Rect2D& rect, const glm::vec4& color, float cornerRadius) {
    Draw2DCommand& c = Add(Draw2DCommand::Kind::Rect, rect);
    c.color = color;
    c.cornerRadius = std::max(0.0f, cornerRadius);
}

void Draw2D::Sprite(const Rect2D& rect, TextureRef texture, const SpriteStyle& style) {
    Draw2DCommand& c = Add(Draw2DCommand::Kind::Sprite, rect);
    // Without a texture the sprite becomes a plain rectangle in its tint.
    c.texture = texture ? std::move(texture) : WhiteTexture();
    c.sprite = style;
    c.sprite.fillAmount = std::clamp(style.fillAmount, 0.0f, 1.0f);
    c.color = style.tint;
}

void Draw2D::Text(const Rect2D& rect, std::string_view text, const TextStyle& style) {
    Text(rect, ParseRichText(text), style);
}

void Draw2D::Text(const Rect2D& rect, std::vector<TextRun> runs, const TextStyle& style) {
    if (runs.empty()) return;
    Draw2DCommand& c = Add(Draw2DCommand::Kind::Text, rect);
    c.runs = std::move(runs);
    c.textStyle = style;
    c.color = style.color;
}

void Draw2D::PushClip(const Rect2D& rect) {
    // The top of the stack is already the intersection of all the pushed rectangles, so one step
    // is enough and a nested clip can't widen its parent.
    clips.push_back(clips.empty() ? rect : Intersect(clips.back(), rect));
}

void Draw2D::PopClip() {
    if (clips.empty()) {
        Log::Error("Draw2D: PopClip without a matching PushClip");
        return;
    }
    clips.pop_back();
}

void Draw2D::Clear() {
    if (!clips.empty())
        Log::Error("Draw2D: a frame ended with " + std::to_string(clips.size()) + " open clips");
    commands.clear();
    clips.clear();
}

Letterbox Letterbox::Fit(glm::vec2 windowPixels) {
    Letterbox l;
    if (windowPixels.x <= 0 || windowPixels.y <= 0) return l;
    // The smaller ratio makes both sides fit: 1600x1200 gives min(0.833, 1.111), a picture 900
    // pixels high and an offset of 150 above it.
    l.scale = std::min(windowPixels.x / Draw2D::kWidth, windowPixels.y / Draw2D::kHeight);
    l.offset = (windowPixels - glm::vec2(Draw2D::kWidth, Draw2D::kHeight) * l.scale) * 0.5f;
    return l;
}

}  // namespace eng
