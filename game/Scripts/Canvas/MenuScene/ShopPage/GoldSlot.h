#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::core {
class SaveController;
}

namespace selvane::keldwyn::ui {

// A pack of gold sold for gems. Its gold grows with progress: so many victories' worth at the last
// stage won.
class GoldSlot : public eng::Component {
public:
    static constexpr glm::vec4 AffordableColour{1, 1, 1, 1};
    static constexpr glm::vec4 TooDearColour{1, 0, 0, 1};

    // Set in the template.
    int gemCost = 0;
    float goldMultiplicator = 1;
    eng::Ref<eng::ui::Text> priceText;
    eng::Ref<eng::ui::Text> rewardAmountText;

    void Start() override;

    // The gold, white when the gems pay for it and red otherwise.
    void OnSaveUpdated(const core::SaveController& saveController);
    int GetGoldReward() const;
    // Bound to the pack's button: short of gems, the gem-required toast and nothing else.
    void Clicked();
};

}  // namespace selvane::keldwyn::ui
