#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Widgets/SmoothSlider.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"

namespace selvane::keldwyn::ui {

// The health of one boss with a bar per shield layer, the top layer first.
class BossHealthBar : public SmoothHealthSlider {
public:
    // Set in the template.
    eng::Ref<eng::Object> shieldParent;
    eng::TemplateRef pfShield;

    void SetBoss(core::SoldierController& boss);
};

}  // namespace selvane::keldwyn::ui
