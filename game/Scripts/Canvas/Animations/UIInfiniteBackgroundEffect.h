#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::ui {

// Scrolls an image's texture rectangle by moveVector texture units per second of game time.
class UIInfiniteBackgroundEffect : public eng::Component {
public:
    void Update() override;

    eng::Ref<eng::ui::RawImage> rawImage;
    glm::vec2 moveVector{0.0f};
};

}  // namespace selvane::keldwyn::ui
