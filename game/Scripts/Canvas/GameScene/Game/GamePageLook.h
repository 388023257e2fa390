#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"

namespace selvane::keldwyn::ui {

// Plays the battle page's two animations: a hit flashes the health bar, the end of the match dims
// the page.
class GamePageLook : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::ui::InputGroup> group;
    eng::Ref<eng::ui::Image> healthFill;
    glm::vec4 healthColour{1, 1, 1, 1};

    void LateUpdate() override;
};

}  // namespace selvane::keldwyn::ui
