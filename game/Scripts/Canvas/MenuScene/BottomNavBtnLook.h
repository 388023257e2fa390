#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBtn.h"

namespace selvane::keldwyn::ui {

// Plays a tab's animations: once selected its plate lights up and its icon rises and grows, back
// again once unselected; a locked tab's icon and label dim.
class BottomNavBtnLook : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::Animator> animator;
    eng::Ref<BottomNavBtn> button;
    eng::Ref<eng::ui::Image> plate;
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::ui::Text> label;
    glm::vec4 plateColour{0, 0, 0, 0};
    glm::vec4 selectedPlateColour{1, 1, 1, 0.2f};
    glm::vec4 labelColour{1, 1, 1, 1};
    glm::vec4 selectedLabelColour{1, 1, 1, 1};
    float selectedScale = 1.2f;
    float selectedRise = 16;
    // Share of the way to the target state covered per second of game time.
    float speed = 12;

    void Start() override;
    void LateUpdate() override;

private:
    float shown = 0;  // 0 unselected, 1 selected
    glm::vec2 iconHome{0};
};

}  // namespace selvane::keldwyn::ui
