#pragma once

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::ui {

// One star of the victory page; it bursts into view each time it is shown.
class VictoryStar : public eng::Component {
public:
    // Set in the template: the star's rank, 1 to 3.
    int id = 1;
    eng::Ref<eng::ui::Image> starImg;
    eng::Ref<eng::ParticleSystem> createPS;

    // Shown exactly when starCount reaches this star's rank.
    void SetStarCount(int starCount);

    void OnEnable() override;
};

}  // namespace selvane::keldwyn::ui
