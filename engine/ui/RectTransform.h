#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace eng::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

// The rectangle of an interface element, placed in its parent's rectangle by anchors (fractions of
// the parent), a pivot (a fraction of its own size), a size delta (its size beyond the anchors'
// span) and an anchored position (the pivot's offset from the anchors' reference point). Scale and
// rotation (about z) come from the object's local transform. Units are the canvas's.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};

    // Its rectangle relative to its pivot, in its own units.
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    // Local units to the canvas's units (the screen canvas's lower-left corner is 0, 0).
    glm::mat3 LocalToCanvas() const;
    // Corners in screen pixels (screen-space canvases; y up from the bottom of the screen).
    Quad ScreenCorners() const;
    Rect ScreenRect() const { return Bounds(ScreenCorners()); }
    // Corners in the scene (world-space canvases: the canvas object's transform applied).
    std::array<glm::vec3, 4> WorldCorners() const;
    // A screen point in this element's local units (nothing when the transform cannot be inverted).
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screen) const;

    // Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both at one point (a fraction of the parent), keeping nothing else.
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent.
    void Stretch() {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        sizeDelta = glm::vec2(0.0f);
        anchoredPosition = glm::vec2(0.0f);
    }

    RectTransform* ParentRect() const;
    // The root canvas this element is drawn in.
    Canvas* GetCanvas() const;

    // Where this element sits in its parent given the parent's rectangle: the element's rectangle
    // and its transform into the parent's local units.
    void Place(const Rect& parentRect, Rect& rect, glm::mat3& toParent) const;
};

}  // namespace eng::ui
