#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::ui {
class EvolveSlot;
}

namespace selvane::keldwyn::core {

// The small tip over an evolve slot: the slot's price, white when the gems pay for it and red
// otherwise, and the unlock button on the next slot to buy. A tap anywhere outside its frame
// closes it.
class BoostUnlockTip : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::Object> unlockBtn;
    eng::Ref<eng::ui::Text> costText;
    eng::Ref<eng::ui::Image> frame;

    ui::EvolveSlot* BoostSlotParent() const { return boostSlotParent.Get(); }
    void SetBoostSlotParent(ui::EvolveSlot* slot) { boostSlotParent = slot; }

    // Follows the save from now on, and shows it once.
    void Start() override;
    void OnEnable() override;
    // Closes the tip on a release outside its frame.
    void Update() override;

    void UpdateUI();
    // Hides the tip unless a raycast target under the screen position is its frame.
    void HandleClick(glm::vec2 position);
    // Bound to the unlock button.
    void UpgradeClick();

private:
    eng::Ref<ui::EvolveSlot> boostSlotParent;
    // The release of the tap that showed the tip is not a tap outside it.
    std::int64_t shownFrame = -1;
};

}  // namespace selvane::keldwyn::core
