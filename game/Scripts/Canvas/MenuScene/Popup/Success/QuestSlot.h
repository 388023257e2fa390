#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"
#include "game/Scripts/Session/Save/PlayerData.h"

namespace selvane::keldwyn::ui {

// A quest with levels: each level has a higher target on one counter and pays gems, claimed by hand
// one level at a time. Where its progress is kept is the subclass's business.
class QuestSlot : public eng::Component {
public:
    // How the target grows with the level. Static and Linear give the same targets; Sequence sums
    // the linear steps (10, 25, 45... for a base of 10 and a growth of 5).
    enum class UpgradeValueType { Static = 0, Linear = 1, Sequence = 2 };

    // Set in the template.
    int id = 0;
    int maxLevel = 1;
    int baseTargetValue = 1;
    int upgradeTargetValue = 0;
    UpgradeValueType upgradeTargetValueType = UpgradeValueType::Linear;
    int baseReward = 0;
    int upgradeReward = 0;
    eng::Ref<eng::ui::Image> frame;
    std::string defaultFrameSprite;
    std::string finishedFrameSprite;
    // Its string takes the current target as "0".
    eng::Ref<eng::loc::LocalizedText> descriptionLSE;
    eng::Ref<eng::Object> validIcon;
    eng::Ref<eng::ui::Button> btn;
    eng::Ref<eng::ui::Slider> progressSlider;
    eng::Ref<eng::ui::Text> progressText;
    eng::Ref<eng::ui::Text> rewardAmount1Txt;
    // Where the claimed gems fly from.
    eng::Ref<eng::ui::RectTransform> rewardGroup;
    eng::Ref<NotificationWidget> notificationWidget;
    eng::Event<> OnRewardClaimedEvent;

    // The counter's value at the last redraw, less the quest's start.
    int objectiveAmount = 0;

    int Id() const { return id; }
    int MaxLevel() const { return maxLevel; }

    // A level above the last counts as the last.
    int GetTargetValue(int level) const;
    // 1 + the levels whose targets the value reaches, at most maxLevel + 1.
    int GetCurrentLevel(int currentValue) const;
    int GetRewardValue(int level) const;
    // The levels reached and not claimed yet; never below 0.
    int GetNotificationCount(int totalAmount);
    int GetMaxClaimedLevel() { return GetData().level - 1; }

    // Redraws the slot for the counter's value.
    void UpdateUI(int totalAmount);
    // Bound to the claim button: pays the next unclaimed level once, if it is reached.
    void OnClaimBtnClicked();

    // The slot's saved progress.
    virtual core::PlayerData::HomeFeatures::Quest GetData() = 0;

protected:
    // The counter this quest follows, read at the claim.
    virtual int CounterValue() const = 0;
    // The subclass's part of the redraw.
    virtual void UpdateUI() = 0;
    // Records one claimed level and saves.
    virtual void RewardClaimed() = 0;
};

}  // namespace selvane::keldwyn::ui
