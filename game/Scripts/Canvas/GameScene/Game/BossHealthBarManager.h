#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"

namespace selvane::keldwyn::ui {

// The wave progress slider and a health bar for every boss the waves spawn.
class BossHealthBarManager : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::ui::Slider> waveSlider;
    eng::TemplateRef pfHealthBar;

    void Start() override;
    void Update() override;
};

}  // namespace selvane::keldwyn::ui
