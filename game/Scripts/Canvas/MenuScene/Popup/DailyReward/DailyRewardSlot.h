#pragma once

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace selvane::keldwyn::core {

class SaveController;

// One day of the daily calendar: claimable once the day counter has reached it, once. A gold day
// pays its factor times the gold of a victory at the last stage won.
class DailyRewardSlot : public eng::Component {
public:
    // Set in the template.
    int id = 0;
    RewardData baseReward;
    // Takes the day number as its variable "0".
    eng::Ref<eng::loc::LocalizedText> dayLSE;
    eng::Ref<eng::ui::Text> amountTxt;
    eng::Ref<eng::Object> clearGroup;
    eng::Ref<eng::Object> validGroup;
    eng::Ref<eng::ui::Button> btn;
    eng::Ref<ui::NotificationWidget> notification;
    // After a claim, once it is saved.
    eng::Event<> OnClaimedEvent;

    // The button off, the amount and the day's name.
    void Awake() override;

    int GetAmount() const;
    bool IsUnlocked() const;
    bool IsClaimed() const;
    // Reached and not yet claimed.
    bool IsActif() const;

    void OnSaveUpdate(const SaveController& save);
    // Bound to the claim button: the day's reward into the save, saved, then its icons fly.
    void OnClaimBtnClicked();
};

}  // namespace selvane::keldwyn::core
