#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBtn.h"

namespace selvane::keldwyn::core {

// The top bar's counters of gems, gold and lucky tickets. A tap on gold or gems opens the shop on
// that group.
class Consumables : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::ui::Text> gemText;
    eng::Ref<eng::ui::Text> goldText;
    eng::Ref<eng::ui::Text> luckyTicketText;
    eng::Ref<ui::BottomNavBtn> shopNav;

    // Follows the save from its first frame for as long as it lives.
    void Start() override;
    void OnSaveTriggered();

    // Bound to the counters. The shop's group is kept even while the shop tab is locked.
    void GoldClicked();
    void GemClicked();
};

}  // namespace selvane::keldwyn::core
