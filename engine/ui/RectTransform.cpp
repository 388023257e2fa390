/*
 * Works out an element's rectangle, transform and corners from its anchors, pivot and size
 * whenever they are asked for. Nothing is cached, so a change to a parent shows at once, at the
 * price of walking up the tree on each query. Place solves one step from parent to child; GetRect
 * and LocalToCanvas chain such steps up to a root canvas, and the corner and screen conversions
 * build on those two.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace eng::ui {

namespace {

// A nested canvas gives null here and is placed by its anchors like any other element.
const Canvas* RootCanvasOn(const Object& o) {
    const auto* c = o.Get<Canvas>();
    return c && c->IsRootCanvas() ? c : nullptr;
}

// The root of a canvas: sized by the canvas, its pivot at the pivot's place in it.
Rect RootRect(const Canvas& c, const RectTransform& rt) {
    const glm::vec2 size = c.CanvasSize();
    return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

}  // namespace

// In a parent spanning -100 to 100, anchors 0 and 1 with a size delta of -20 and a centred pivot
// give a width of 180, the pivot at 0 and a rectangle from -90. The rectangle is relative to the
// pivot, so scale and rotation turn about it.
void RectTransform::Place(const Rect& parentRect, Rect& rect, glm::mat3& toParent) const {
    const glm::vec2 lo = parentRect.Min() + parentRect.Size() * anchorMin;
    const glm::vec2 hi = parentRect.Min() + parentRect.Size() * anchorMax;
    const glm::vec2 size = hi - lo + sizeDelta;
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Object& o = Owner();
    const glm::quat& q = o.LocalRotation();
    const glm::vec2 scale(o.LocalScale());
    if (q.x == 0 && q.y == 0 && q.z == 0) {  // the common case: no trigonometry
        toParent = glm::mat3(1.0f);
        toParent[0][0] = scale.x;
        toParent[1][1] = scale.y;
        toParent[2] = glm::vec3(pivotAt, 1.0f);
        return;
    }
    toParent = Translation(pivotAt) * RotationScale(glm::roll(q), scale);
}

// Ancestors without a rectangle are skipped, and their local transforms play no part in the
// placement.
RectTransform* RectTransform::ParentRect() const {
    for (Object* p = Owner().Parent(); p; p = p->Parent())
        if (auto* rt = p->Get<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    // Keeps overwriting the result on the way up, so the topmost canvas wins over nested ones.
    for (const Object* o = &Owner(); o; o = o->Parent())
        if (auto* c = o->Get<Canvas>()) found = c;
    return found;
}

Rect RectTransform::GetRect() const {
    if (const Canvas* c = RootCanvasOn(Owner())) {
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) return RootRect(*c, *this);
        // In the other modes the root's size delta is its size, with no parent for the anchors to
        // refer to.
        return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    }
    const RectTransform* parent = ParentRect();
    Rect rect;
    glm::mat3 m;
    Place(parent ? parent->GetRect() : Rect{}, rect, m);
    return rect;
}

glm::mat3 RectTransform::LocalToCanvas() const {
    if (const Canvas* c = RootCanvasOn(Owner())) {
        // The overlay canvas has its origin at the lower left, so a centred pivot in 1920 x 1080
        // sits at (960, 540). In the other modes the origin is the root's own pivot.
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) return Translation(pivot * c->CanvasSize());
        return glm::mat3(1.0f);
    }
    const RectTransform* parent = ParentRect();
    Rect rect;
    glm::mat3 toParent;
    Place(parent ? parent->GetRect() : Rect{}, rect, toParent);
    // The right-hand factor applies first: local to parent, then parent to canvas.
    return parent ? parent->LocalToCanvas() * toParent : toParent;
}

Quad RectTransform::ScreenCorners() const {
    const Canvas* canvas = GetCanvas();
    const Quad local = Corners(LocalToCanvas(), GetRect());
    if (!canvas || canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
        const float s = canvas ? canvas->ScaleFactor() : 1.0f;
        return {local[0] * s, local[1] * s, local[2] * s, local[3] * s};
    }
    Quad out{};
    const auto* events = GetWorld().Find<EventSystem>();
    // Other modes go through the scene and the event system's projection; a corner without a
    // projected point becomes 0, 0.
    const auto world = WorldCorners();
    for (int i = 0; i < 4; ++i) {
        std::optional<glm::vec2> p;
        if (events && events->worldToScreen) p = events->worldToScreen(world[i]);
        out[i] = p.value_or(glm::vec2(0.0f));
    }
    return out;
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Canvas* canvas = GetCanvas();
    const Quad local = Corners(LocalToCanvas(), GetRect());
    std::array<glm::vec3, 4> out{};
    // Only a world-space canvas adds its object's transform; overlay corners come out in pixels
    // instead.
    const glm::mat4 toWorld = canvas && canvas->renderMode == RenderMode::WorldSpace
                                  ? canvas->Owner().LocalToWorld()
                                  : glm::mat4(1.0f);
    const float s =
        canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay ? canvas->ScaleFactor() : 1.0f;
    for (int i = 0; i < 4; ++i)
        out[i] = glm::vec3(toWorld * glm::vec4(local[i] * s, 0.0f, 1.0f));
    return out;
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screen) const {
    const Canvas* canvas = GetCanvas();
    const float s = canvas ? canvas->ScaleFactor() : 1.0f;
    const glm::mat3 m = LocalToCanvas();
    // A zero scale on the element or a parent rectangle makes the matrix singular, and s is
    // divided by next.
    if (std::abs(glm::determinant(m)) < 1e-12f || s == 0) return std::nullopt;
    return Apply(glm::inverse(m), screen / s);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->GetRect().Size() : glm::vec2(0.0f);
    // With a parent of 400 and anchors at 0.25 and 0.75, a size of 300 needs a delta of 300 - 200
    // = 100. The pivot stays in place and the edges move around it.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

}  // namespace eng::ui
