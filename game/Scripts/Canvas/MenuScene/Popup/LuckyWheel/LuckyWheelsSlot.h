#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace selvane::keldwyn::ui {

// One segment of the lucky wheel, turned to its place about the wheel's centre: its weight in
// percent and its reward. A gold segment pays its multiplier times the gold of a victory at the
// last stage won.
class LuckyWheelsSlot : public eng::Component {
public:
    // Set in the template.
    float chance = 0;
    core::RewardData reward;
    float goldMultiplicator = 1;
    // Where the segment's reward icons start.
    eng::Ref<eng::Object> icon;
    eng::Ref<eng::ui::Text> amountTxt;

    // Shows the amount.
    void Start() override;

    // The slot's own reward record; a gold one gets its amount from the last stage won first.
    const core::RewardData& GetReward();
    int GetGoldReward() const;
    // The segment's angle about the wheel's centre, in degrees.
    float GetRotation() const;
    // In the canvas units of the interface.
    glm::vec2 IconPosition() const;
    float Chance() const { return chance; }
};

}  // namespace selvane::keldwyn::ui
