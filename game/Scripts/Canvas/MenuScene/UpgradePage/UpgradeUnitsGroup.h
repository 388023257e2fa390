#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"

namespace selvane::keldwyn::ui {
class UpgradePage;
}

namespace selvane::keldwyn::core {

// One group of unit cards on the upgrade page (soldiers or towers). It keeps its own focused card,
// so showing the group again refocuses the card last chosen in it.
class UpgradeUnitsGroup : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::Object> unitsParent;
    // Set by the page at its creation.
    eng::Ref<ui::UpgradePage> upgradePage;

    const std::vector<eng::Ref<ui::UnitCard>>& UnitCards() const { return unitCards; }
    ui::UnitCard* SelectedCard() const { return selectedCard.Get(); }
    void Init(ui::UpgradePage& page) { upgradePage = &page; }

    // The active cards under the units parent, in hierarchy order; the first is focused.
    void Awake() override;
    // Focuses the group's card and refreshes every shown screen (this is how the upgrade page
    // refreshes when its tab is shown again).
    void OnEnable() override;
    // Starts listening to the cards' taps.
    void Start() override;

    // Level, upgrade icon, selection frame and base price of every card.
    void UpdateUI();

private:
    void Focus(ui::UnitCard& card);

    std::vector<eng::Ref<ui::UnitCard>> unitCards;
    eng::Ref<ui::UnitCard> selectedCard;
    bool isStarted = false;
};

}  // namespace selvane::keldwyn::core
