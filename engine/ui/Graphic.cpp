/*
 * Works out how images and text fill their element's rectangle: the part of an image to draw with
 * its matching texture coordinates, and the size text needs. Images look up their sprite's native
 * size in a registry held by the world, and an unknown sprite leaves the rectangle's shape alone.
 * Text is measured by one process-wide function when it is set, otherwise by a rough estimate, and
 * best fit repeats that measurement at falling font sizes.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

RectTransform* Graphic::GetRectTransform() const {
    return Owner().Get<RectTransform>();
}

// Creates the registry on first request; the const lookups in Image use Find instead, so they
// never add one and treat a missing registry as an unknown size.
SpriteRegistry& SpriteRegistry::Of(World& world) {
    if (auto* r = world.Find<SpriteRegistry>()) return *r;
    return world.Provide(std::make_unique<SpriteRegistry>());
}

bool Image::SetNativeSize() {
    auto* rt = GetRectTransform();
    const auto* registry = GetWorld().Find<SpriteRegistry>();
    const auto size = registry ? registry->NativeSize(sprite) : std::nullopt;
    if (!rt || !size) return false;
    // Both anchors must meet at one point for sizeDelta to be the element's full size rather than
    // an offset from a stretched one.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = *size;
    return true;
}

// Aspect fitting comes first, so the fill cuts the fitted area. A square sprite in a 200 by 100
// rectangle gets width 100 with x moved by 50; a horizontal fill of 0.25 from origin 1 then moves
// x by 75 more and leaves width 25.
Rect Image::DrawRect(const Rect& rect) const {
    Rect r = rect;
    if (preserveAspect) {
        const auto* registry = GetWorld().Find<SpriteRegistry>();
        if (const auto size = registry ? registry->NativeSize(sprite) : std::nullopt;
            size && size->x > 0 && size->y > 0 && r.width > 0 && r.height > 0) {
            const float aspect = size->x / size->y;
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) / 2;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) / 2;
                r.height = h;
            }
        }
    }
    if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return r;
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) r.x += r.width * (1 - f);
        r.width *= f;
    } else {
        if (fillOrigin == 1) r.y += r.height * (1 - f);
        r.height *= f;
    }
    return r;
}

// Uses the same clamp and origin rule as DrawRect, so a partial fill crops the texture instead of
// squeezing it; change the two together.
Rect Image::DrawUv() const {
    Rect uv{0, 0, 1, 1};
    if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return uv;
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) uv.x = 1 - f;
        uv.width = f;
    } else {
        if (fillOrigin == 1) uv.y = 1 - f;
        uv.height = f;
    }
    return uv;
}

std::string Text::DisplayedText() const {
    return richText ? StripRichText(text) : text;
}

std::vector<TextRun> Text::Runs() const {
    if (richText) return ParseRichText(text);
    if (text.empty()) return {};
    TextRun plain;
    plain.text = text;
    return {plain};
}

namespace {
TextMeasure& Measurer() {
    static TextMeasure m;
    return m;
}
}  // namespace

void SetTextMeasure(TextMeasure measure) {
    Measurer() = std::move(measure);
}

glm::vec2 ApproximateTextSize(std::string_view text, int size, float lineSpacing) {
    int lines = 1, widest = 0, current = 0;
    for (const char ch : text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) widest = std::max(widest, ++current);
    }
    const float s = static_cast<float>(size);
    // Two lines at size 10 with spacing 1.5 give (2.4 + 0.6) * 10 = 30 high; empty text still
    // takes one line.
    return {widest * s * 0.55f, (lines * 1.2f + (lines - 1) * (lineSpacing - 1) * 1.2f) * s};
}

glm::vec2 Text::Measure(int size) const {
    if (const auto& m = Measurer()) return m(Runs(), font, size);
    return ApproximateTextSize(DisplayedText(), size, lineSpacing);
}

int Text::ResolvedFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    const auto* rt = GetRectTransform();
    if (!rt) return fontSize;
    const glm::vec2 box = rt->GetRect().Size();
    for (int s = resizeTextMaxSize; s > resizeTextMinSize; --s) {
        const glm::vec2 need = Measure(s);
        if (need.x <= box.x && need.y <= box.y) return s;
    }
    // The minimum is returned unmeasured, so text may still overflow at this size.
    return resizeTextMinSize;
}

}  // namespace eng::ui
