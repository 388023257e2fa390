#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace selvane::keldwyn::ui {

// A numeric badge: the frame shows only above 0; counts above the limit read "9+".
class NotificationWidget : public eng::Component {
public:
    void Awake() override { SetCount(count); }
    int Count() const { return count; }
    void SetCount(int v);

    int limitDisplay = 9;
    eng::Ref<eng::ui::Text> text;
    eng::Ref<eng::Object> frame;
    int count = 0;
};

// A reward line of the result pages.
class RewardSlot : public eng::Component {
public:
    core::RewardType RewardType() const { return rewardType; }
    int Amount() const { return amount; }
    void SetAmount(int v);
    void DoubleAmount();

    core::RewardType rewardType = core::RewardType::Gold;
    eng::Ref<eng::ui::Text> amountText;
    eng::Event<> OnDoubleEvent;

private:
    int amount = 0;
};

}  // namespace selvane::keldwyn::ui
