#pragma once

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Geometry.h"

namespace eng {

namespace ui {
class EventSystem;
}

// The one mapping between screen pixels (input, cameras and the interface toolkit: origin at the
// bottom left, y up, over the whole drawable) and the 2D layer's logical pixels (top left, y down,
// 1920 x 1080 letterboxed into the same drawable).
struct ScreenToLayer {
    glm::vec2 screen{Draw2D::kWidth, Draw2D::kHeight};
    Letterbox box = Letterbox::Fit(screen);

    explicit ScreenToLayer(glm::vec2 screenPixels)
        : screen(screenPixels), box(Letterbox::Fit(screenPixels)) {}
    glm::vec2 Point(glm::vec2 p) const { return box.ToLogical({p.x, screen.y - p.y}); }
    Rect2D Rect(const ui::Rect& r) const;
    // Logical pixels per screen pixel.
    float Scale() const { return box.scale > 0 ? 1.0f / box.scale : 1.0f; }
};

// Wires the interface toolkit to the rest of the engine: world-space canvases project through
// the main camera (so they can be drawn and hit), the icons are known sprites with their native
// size, and text is measured with the real font metrics. Call it once the EventSystem is
// installed, outside the frame's hooks.
void ConnectInterface(World& world);

// Records the toolkit's current draw list into the 2D layer, back to front: images (plain,
// sprites, fills, texture rectangles), raw images and rich text, each clipped by its masks.
void DrawInterface(const ui::EventSystem& events, Draw2D& layer);

}  // namespace eng
