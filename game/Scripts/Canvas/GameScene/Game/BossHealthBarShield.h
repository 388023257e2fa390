#pragma once

#include "game/Scripts/Canvas/Widgets/SmoothSlider.h"
#include "game/Scripts/SliderSystem/SliderSystem.h"

namespace selvane::keldwyn::ui {

// One shield layer of a boss bar; it follows its shield bar and goes once the shield is broken.
class BossHealthBarShield : public SmoothHealthSlider {
public:
    void SetArmorSystem(SliderSystem& armorSystem);
    // Removes the shield bar's object.
    void AutodDestroy();
};

}  // namespace selvane::keldwyn::ui
