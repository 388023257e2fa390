#include "engine/ui/InterfaceDrawing.h"

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Icons.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Widgets.h"

namespace eng {

Rect2D ScreenToLayer::Rect(const ui::Rect& r) const {
    const glm::vec2 topLeft = Point({r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * Scale(), r.height * Scale()};
}

namespace {

// A sprite or texture id: one of the icons drawn by code; anything else draws plain (logged once).
TextureRef TextureFor(const std::string& id) {
    if (id.empty()) return nullptr;
    if (TextureRef t = IconTexture(id)) return t;
    static std::set<std::string> reported;
    if (reported.insert(id).second)
        Log::Error("Interface: no texture \"" + id + "\"; its images are drawn in their plain colour");
    return nullptr;
}

// An element's quad in the layer as a rectangle turned about its centre.
struct Placed {
    Rect2D rect;
    float rotation = 0;  // degrees clockwise
};

Placed Place(const ScreenToLayer& map, const ui::Quad& screen) {
    std::array<glm::vec2, 4> p;
    for (int i = 0; i < 4; ++i)
        p[i] = map.Point(screen[i]);
    const glm::vec2 center = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
    const glm::vec2 across = p[3] - p[0];
    const float w = glm::length(across), h = glm::length(p[1] - p[0]);
    Placed placed{{center.x - w / 2, center.y - h / 2, w, h}, 0};
    if (w > 0) {
        placed.rotation = glm::degrees(std::atan2(across.y, across.x));
        if (std::abs(placed.rotation) < 0.01f) placed.rotation = 0;
    }
    return placed;
}

// The part of a quad that a sub-rectangle of its element's local rectangle covers.
ui::Quad SubQuad(const ui::Quad& q, const ui::Rect& local, const ui::Rect& part) {
    const auto at = [&](glm::vec2 p) {
        const glm::vec2 t((p.x - local.x) / std::max(local.width, 1e-6f),
                          (p.y - local.y) / std::max(local.height, 1e-6f));
        return glm::mix(glm::mix(q[0], q[3], t.x), glm::mix(q[1], q[2], t.x), t.y);
    };
    return {at(part.Min()), at({part.x, part.y + part.height}), at(part.Max()),
            at({part.x + part.width, part.y})};
}

// Texture coordinates (0..1, y up) as a texture rectangle in pixels from the top left.
Rect2D TextureRect(const TextureRef& texture, const ui::Rect& uv) {
    if (!texture || uv == ui::Rect{0, 0, 1, 1}) return {};
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    return {uv.x * w, (1 - uv.y - uv.height) * h, uv.width * w, uv.height * h};
}

// A radial fill from any of the four origins, either way round: the 2D layer sweeps clockwise or
// counter-clockwise from twelve o'clock only, so the sweep is cut into quarter pieces, each drawn
// as a sweep from twelve that ends (or starts) in its quarter and clipped to that quarter.
void RadialFill(Draw2D& layer, const ScreenToLayer& map, const Placed& at, TextureRef texture,
                SpriteStyle style, int origin, bool clockwise) {
    const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
    style.fill = FillMethod::Radial360;
    if (origin == 2 || at.rotation != 0 || amount >= 1) {
        style.fillFromEnd = !clockwise;
        layer.Sprite(at.rect, std::move(texture), style);
        return;
    }
    static constexpr std::array<float, 4> kOriginAngle{180, 90, 0, 270};  // bottom, right, top, left
    const float start = kOriginAngle[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
    // Quarter edges on whole window pixels, so neighbouring pieces neither overlap nor gap.
    const auto snap = [&](glm::vec2 p) { return map.box.ToLogical(glm::round(map.box.ToWindow(p))); };
    const Rect2D& r = at.rect;
    const glm::vec2 c = snap({r.x + r.width / 2, r.y + r.height / 2});
    const float margin = 4;
    const glm::vec2 lo(r.x - margin, r.y - margin), hi(r.x + r.width + margin, r.y + r.height + margin);
    const auto quarter = [&](int q) {  // 0 upper right, 1 lower right, 2 lower left, 3 upper left
        const bool right = q < 2, upper = q == 0 || q == 3;
        const float x0 = right ? c.x : lo.x, x1 = right ? hi.x : c.x;
        const float y0 = upper ? lo.y : c.y, y1 = upper ? c.y : hi.y;
        return Rect2D{x0, y0, x1 - x0, y1 - y0};
    };
    float remaining = 360 * amount;
    float edge = start;  // the quarter boundary the next piece starts (clockwise) or ends at
    while (remaining > 1e-3f) {
        const float span = std::min(remaining, 90.0f);
        const int q = static_cast<int>(std::fmod(clockwise ? edge : edge - 90 + 360, 360.0f) / 90.0f) % 4;
        const float q0 = static_cast<float>(q) * 90;
        SpriteStyle piece = style;
        piece.fillFromEnd = !clockwise;
        piece.fillAmount = clockwise ? (q0 + span) / 360 : 1 - (q0 + 90 - span) / 360;
        layer.PushClip(quarter(q));
        layer.Sprite(at.rect, texture, piece);
        layer.PopClip();
        remaining -= span;
        edge = std::fmod(clockwise ? edge + 90 : edge - 90 + 360, 360.0f);
    }
}

void DrawImage(Draw2D& layer, const ScreenToLayer& map, const ui::DrawItem& item, const ui::Image& image) {
    const TextureRef texture = TextureFor(image.sprite);
    SpriteStyle style;
    style.tint = item.color;
    if (image.type == ui::ImageType::Filled && image.fillAmount <= 0) return;
    const ui::Rect part = image.DrawRect(item.localRect);
    // An element squeezed below nothing (a band inside an empty fill) draws nothing.
    if (part.width <= 0 || part.height <= 0) return;
    const Placed at = Place(map, SubQuad(item.screenQuad, item.localRect, part));
    style.rotation = at.rotation;
    style.textureRect = TextureRect(texture, image.DrawUv());
    if (image.type == ui::ImageType::Filled && image.fillMethod == ui::FillMethod::Radial360) {
        style.fillAmount = image.fillAmount;
        RadialFill(layer, map, at, texture, style, image.fillOrigin, image.fillClockwise);
        return;
    }
    if (!texture && image.cornerRadius > 0 && at.rotation == 0 && part.width > 0) {
        // Layer pixels per canvas unit, from the drawn part of the element.
        const float perUnit = at.rect.width / part.width;
        layer.FillRect(at.rect, item.color, image.cornerRadius * perUnit);
        return;
    }
    layer.Sprite(at.rect, texture, style);
}

void DrawRawImage(Draw2D& layer, const ScreenToLayer& map, const ui::DrawItem& item,
                  const ui::RawImage& raw) {
    const TextureRef texture = TextureFor(raw.texture);
    SpriteStyle style;
    style.tint = item.color;
    const Placed at = Place(map, item.screenQuad);
    style.rotation = at.rotation;
    style.textureRect = TextureRect(texture, raw.uvRect);
    layer.Sprite(at.rect, texture, style);
}

void DrawText(Draw2D& layer, const ScreenToLayer& map, const ui::DrawItem& item, const ui::Text& text) {
    const Placed at = Place(map, item.screenQuad);
    const ui::Rect& local = item.localRect;
    // Layer pixels per canvas unit, along whichever side the element has.
    const float perUnit = local.width > 0    ? at.rect.width / local.width
                          : local.height > 0 ? at.rect.height / local.height
                                             : 0;
    const int size = text.ResolvedFontSize();
    if (perUnit <= 0 || size <= 0) return;
    TextStyle style;
    style.size = static_cast<float>(size) * perUnit;
    style.color = item.color;
    const glm::vec2 align = ui::AnchorFraction(text.alignment);
    style.horizontal = align.x < 0.25f   ? HorizontalAlign::Left
                       : align.x > 0.75f ? HorizontalAlign::Right
                                         : HorizontalAlign::Center;
    style.vertical = align.y > 0.75f   ? VerticalAlign::Top
                     : align.y < 0.25f ? VerticalAlign::Bottom
                                       : VerticalAlign::Middle;
    // Wrap only where the toolkit's own measure says the line does not fit, so a label sized to
    // its text never breaks over rounding at another pixel size.
    std::vector<TextRun> runs = text.Runs();
    TextStyle canvasStyle;
    canvasStyle.size = static_cast<float>(size);
    style.wrap = MeasureText(runs, canvasStyle).x > local.width + 0.5f;
    // Into the layer: colours faded with the element's groups, sizes from canvas units to pixels.
    const float groupAlpha = ui::ResolveGroups(text.Owner()).alpha;
    for (TextRun& run : runs) {
        if (run.color) run.color->a *= groupAlpha;
        if (run.size) *run.size *= perUnit;
    }
    layer.Text(at.rect, std::move(runs), style);
}

// A button under a held pointer: its whole element shrinks a little toward its centre, sinks by a
// few pixels and darkens, so a tap shows before it is let go.
struct PressedButton {
    const Object* object = nullptr;
    glm::vec2 centre{0};
};

std::vector<PressedButton> PressedButtons(const ui::EventSystem& events) {
    std::vector<PressedButton> out;
    for (const Object* o : events.PressedTargets()) {
        const auto* button = o ? o->Get<ui::Button>() : nullptr;
        const auto* rect = o ? o->Get<ui::RectTransform>() : nullptr;
        if (!button || !rect || !button->IsInteractable()) continue;
        const ui::Rect r = rect->ScreenRect();
        out.push_back({o, {r.x + r.width / 2, r.y + r.height / 2}});
    }
    return out;
}

const PressedButton* PressedOwner(const std::vector<PressedButton>& pressed, const Object* o) {
    if (pressed.empty()) return nullptr;
    for (; o; o = o->Parent())
        for (const PressedButton& p : pressed)
            if (p.object == o) return &p;
    return nullptr;
}

ui::DrawItem Pressed(ui::DrawItem item, const PressedButton& button, float screenHeight) {
    const float sink = std::max(2.0f, screenHeight * 0.004f);
    for (glm::vec2& corner : item.screenQuad)
        corner = button.centre + (corner - button.centre) * ui::kPressedScale - glm::vec2(0, sink);
    item.color = glm::vec4(glm::vec3(item.color) * ui::kPressedShade, item.color.a);
    return item;
}

}  // namespace

void ConnectInterface(World& world) {
    auto& events = ui::EventSystem::Of(world);
    // The main camera is looked up once a frame, not once per corner, and its matrices are kept
    // while it stays where it is: every corner of a frame's world-space elements projects through
    // the same pair, in the camera's own order of products, so the pixels come out the same.
    struct Projector {
        std::int64_t frame = -1;
        Ref<Camera> camera;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec2 size{0};
        float lens = 0, nearPlane = 0, farPlane = 0;
        glm::mat4 view{1}, projection{1};
        bool valid = false;

        const Camera* Current(World& w) {
            if (frame != w.GetTime().frameCount || !camera || !camera->IsActive()) {
                frame = w.GetTime().frameCount;
                if (Camera* main = Camera::Main(w); main != camera.Get()) {
                    camera = main;
                    valid = false;
                }
            }
            const Camera* c = camera.Get();
            if (!c) return nullptr;
            const glm::vec3 p = c->Owner().Position();
            const glm::quat r = c->Owner().Rotation();
            const glm::vec2 s = c->PixelSize();
            if (!valid || p != position || r != rotation || s != size || c->orthographicSize != lens ||
                c->nearClipPlane != nearPlane || c->farClipPlane != farPlane) {
                position = p;
                rotation = r;
                size = s;
                lens = c->orthographicSize;
                nearPlane = c->nearClipPlane;
                farPlane = c->farClipPlane;
                view = c->ViewMatrix();
                projection = c->ProjectionMatrix();
                valid = true;
            }
            return c;
        }
    };
    events.worldToScreen = [&world,
                            projector = Projector{}](const glm::vec3& p) mutable -> std::optional<glm::vec2> {
        if (!projector.Current(world)) return std::nullopt;
        // As Camera::WorldToScreenPoint works it out.
        const glm::vec4 view = projector.view * glm::vec4(p, 1);
        const glm::vec4 clip = projector.projection * view;
        if (-view.z < 0) return std::nullopt;  // behind the camera
        return glm::vec2((clip.x * 0.5f + 0.5f) * projector.size.x,
                         (clip.y * 0.5f + 0.5f) * projector.size.y);
    };
    auto& sprites = ui::SpriteRegistry::Of(world);
    for (const IconInfo& icon : IconCatalogue())
        sprites.Register(std::string(icon.name), glm::vec2(static_cast<float>(icon.size)));
    ui::SetTextMeasure([](std::span<const TextRun> runs, std::string_view, int size) {
        TextStyle style;
        style.size = static_cast<float>(size);
        return MeasureText(runs, style);
    });
}

void DrawInterface(const ui::EventSystem& events, Draw2D& layer) {
    const ScreenToLayer map(events.ScreenSize());
    const std::vector<PressedButton> pressed = PressedButtons(events);
    for (const ui::DrawItem& listed : events.DrawList()) {
        if (!listed.graphic || !listed.onScreen || listed.color.a <= 0) continue;
        const PressedButton* under =
            listed.worldSpace ? nullptr : PressedOwner(pressed, &listed.graphic->Owner());
        const ui::DrawItem& item = under ? Pressed(listed, *under, events.ScreenSize().y) : listed;
        if (item.clip) {
            const Rect2D clip = map.Rect(*item.clip);
            if (clip.width <= 0 || clip.height <= 0) continue;
            layer.PushClip(clip);
        }
        switch (item.graphic->Kind()) {
            case ui::GraphicKind::Image:
                DrawImage(layer, map, item, static_cast<const ui::Image&>(*item.graphic));
                break;
            case ui::GraphicKind::RawImage:
                DrawRawImage(layer, map, item, static_cast<const ui::RawImage&>(*item.graphic));
                break;
            case ui::GraphicKind::Text:
                DrawText(layer, map, item, static_cast<const ui::Text&>(*item.graphic));
                break;
        }
        if (item.clip) layer.PopClip();
    }
}

}  // namespace eng
