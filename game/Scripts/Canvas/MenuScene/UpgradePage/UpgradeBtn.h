#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace selvane::keldwyn::ui {
class UpgradePage;
}

namespace selvane::keldwyn::core {

// The upgrade page's button: the focused unit's next level for gold.
class UpgradeBtn : public eng::Component {
public:
    // The price shown when the focused unit has no card in the catalogue.
    static constexpr int NoUnitGoldCost = 999999;

    // Set in the scene.
    eng::Ref<eng::ui::Text> costText;
    eng::Ref<eng::ui::Button> btn;
    // Set by the page at its creation.
    eng::Ref<ui::UpgradePage> upgradePage;

    void Init(ui::UpgradePage& page) { upgradePage = &page; }

    int GetGoldCost() const;
    bool HaveGoldCondition() const;
    int GetLevel() const;

    // The price, white when affordable and red otherwise; the button works only with a unit
    // focused, the gold for it and a level below the cap.
    void UpdateUI();
    // Bound to the button: one level for its price, then the save.
    void OnClick();
};

}  // namespace selvane::keldwyn::core
