#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"

namespace selvane::keldwyn::ui {

// One gift of gems in a numbered row: each is given once, in order of id from 1.
class FreeGemSlot : public eng::Component {
public:
    // Set in the template.
    int id = 1;
    int gemReward = 0;
    eng::Ref<eng::ui::Button> btn;
    eng::Ref<eng::ui::Text> amountText;
    // Shown once claimed; shown while claimable.
    eng::Ref<eng::Object> claimGroup;
    eng::Ref<eng::Object> validGroup;
    eng::Ref<NotificationWidget> notificationWidget;
    eng::Event<> OnRewardClaimed;

    void Start() override;

    // The next one to claim.
    bool IsValid() const;
    bool IsClaimed() const;
    // Claimed, claimable or still to come.
    void OnSaveUpdated();
    // What the slot's trigger calls (its button, or the reward of an ad on it): pays once, and only
    // the next slot in order.
    void OnClicked();
};

}  // namespace selvane::keldwyn::ui
