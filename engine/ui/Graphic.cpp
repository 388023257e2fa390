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

SpriteRegistry& SpriteRegistry::Of(World& world) {
    if (auto* r = world.Find<SpriteRegistry>()) return *r;
    return world.Provide(std::make_unique<SpriteRegistry>());
}

bool Image::SetNativeSize() {
    auto* rt = GetRectTransform();
    const auto* registry = GetWorld().Find<SpriteRegistry>();
    const auto size = registry ? registry->NativeSize(sprite) : std::nullopt;
    if (!rt || !size) return false;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = *size;
    return true;
}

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
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) widest = std::max(widest, ++current);
    }
    const float s = static_cast<float>(size);
    return {widest * s * 0.55f, (lines * 1.2f + (lines - 1) * (lineSpacing - 1) * 1.2f) * s};
}

glm::vec2 Text::Measure(int size) const {
    const std::string shown = DisplayedText();
    if (const auto& m = Measurer()) return m(shown, font, size);
    return ApproximateTextSize(shown, size, lineSpacing);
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
    return resizeTextMinSize;
}

std::optional<glm::vec4> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    glm::vec4 c{1.0f};
    for (std::size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
        int v = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[j])));
            const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        c[static_cast<int>(k)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    struct Style {
        std::optional<glm::vec4> color;
        bool bold = false, italic = false;
        std::optional<int> size;
    };
    std::vector<Style> stack{Style{}};
    std::vector<std::string> open;  // tag names, matching the stack above its base
    std::vector<TextRun> runs;
    std::string current;
    const auto flush = [&] {
        if (current.empty()) return;
        const Style& s = stack.back();
        runs.push_back({std::move(current), s.color, s.bold, s.italic, s.size});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                std::optional<Style> next;
                std::string name;
                Style s = stack.back();
                if (tag == "b") {
                    s.bold = true;
                    next = s, name = "b";
                } else if (tag == "i") {
                    s.italic = true;
                    next = s, name = "i";
                } else if (tag.starts_with("color=")) {
                    if (auto c = ParseHexColor(tag.substr(6))) s.color = c, next = s, name = "color";
                } else if (tag.starts_with("size=")) {
                    int v = 0;
                    bool ok = tag.size() > 5;
                    for (char ch : tag.substr(5))
                        ok = ok && std::isdigit(static_cast<unsigned char>(ch)), v = v * 10 + (ch - '0');
                    if (ok) s.size = v, next = s, name = "size";
                }
                if (next) {
                    flush();
                    stack.push_back(*next);
                    open.push_back(name);
                    i = close + 1;
                    continue;
                }
                if (tag.starts_with('/') && !open.empty() && open.back() == tag.substr(1)) {
                    flush();
                    stack.pop_back();
                    open.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text))
        out += run.text;
    return out;
}

}  // namespace eng::ui
