#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/RichText.h"
#include "engine/ui/Geometry.h"

namespace eng::ui {

class RectTransform;

enum class GraphicKind { Image, RawImage, Text };

// Something the renderer draws in its element's rectangle. Disabled graphics are not drawn; a
// graphic that is a raycast target is what pointer hits find.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    virtual GraphicKind Kind() const = 0;
    RectTransform* GetRectTransform() const;
};

// Native sizes of sprites by id, in pixels. The renderer fills it as it loads textures; tests fill it by
// hand.
class SpriteRegistry {
public:
    void Register(std::string spriteId, glm::vec2 nativeSize) { sizes[std::move(spriteId)] = nativeSize; }
    std::optional<glm::vec2> NativeSize(std::string_view spriteId) const {
        auto it = sizes.find(spriteId);
        return it == sizes.end() ? std::nullopt : std::optional(it->second);
    }
    static SpriteRegistry& Of(World& world);

private:
    std::map<std::string, glm::vec2, std::less<>> sizes;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // resolved by the renderer; empty draws a plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Rounds the corners of a plain image (no sprite), in its canvas units; 0 keeps them square.
    float cornerRadius = 0;

    GraphicKind Kind() const override { return GraphicKind::Image; }
    // Sizes the element to the sprite's native size (from the sprite registry); false when unknown.
    bool SetNativeSize();
    // The part of `rect` to draw: the sprite's aspect kept when asked, and for horizontal and
    // vertical fills the filled part. Radial fills draw the whole rect and cut by fillAmount.
    Rect DrawRect(const Rect& rect) const;
    // The texture coordinates matching DrawRect (0..1, y up).
    Rect DrawUv() const;
};

// A texture drawn through a movable texture rectangle.
class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};
    GraphicKind Kind() const override { return GraphicKind::RawImage; }
};

enum class HorizontalWrap { Wrap, Overflow };

// A line of text; with rich text on, inline tags (<b>, <i>, <color=...>, <size=N> in font-size
// units) stay in the string and the renderer styles the runs that ParseRichText gives.
class Text : public Graphic {
public:
    std::string text;
    std::string font;  // resolved by the renderer; empty is its default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    // Best fit: the largest size in [min, max] whose text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    GraphicKind Kind() const override { return GraphicKind::Text; }
    // The text as displayed (tags removed when rich text is on).
    std::string DisplayedText() const;
    // The styled runs to draw: the rich text's, or the whole text as one plain run.
    std::vector<TextRun> Runs() const;
    // The size the text needs at its font size, on one line per line break.
    glm::vec2 PreferredSize() const { return Measure(fontSize); }
    float PreferredWidth() const { return PreferredSize().x; }
    float PreferredHeight() const { return PreferredSize().y; }
    // The font size to draw with: fontSize, or the best fit for the current rectangle.
    int ResolvedFontSize() const;

    glm::vec2 Measure(int size) const;
};

// Measures styled runs: (runs, font, size) -> size in canvas units. The renderer installs one from
// its font metrics; without it, every code point of the displayed text is 0.55 font sizes wide and a
// line 1.2 font sizes high.
using TextMeasure = std::function<glm::vec2(std::span<const TextRun> runs, std::string_view font, int size)>;
void SetTextMeasure(TextMeasure measure);
glm::vec2 ApproximateTextSize(std::string_view text, int size, float lineSpacing = 1);

}  // namespace eng::ui
