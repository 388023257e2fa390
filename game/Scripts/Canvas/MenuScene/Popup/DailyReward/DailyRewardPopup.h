#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/MenuScene/Popup/DailyReward/DailyRewardSlot.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Canvas/Widgets/INotificationCount.h"

namespace selvane::keldwyn::ui {

// The daily calendar: the day counter grows by one on each new day (of the game clock, in UTC) on
// which the home screen is seen, and every day reached can be claimed once, in any order.
class DailyRewardPopup : public Popup, public INotificationCount {
public:
    // Set in the template.
    eng::Ref<eng::Object> slotParent;

    // One more day once the game clock has passed the midnight after the last advance, however
    // many days were skipped; stored without a refresh.
    void InitData();
    std::vector<core::DailyRewardSlot*> GetRewardSlots() const;
    // Advances the counter, then counts the days to claim, every slot counted, shown or not.
    int GetNotificationCount() override;

protected:
    void OnSaveTriggered() override;
};

}  // namespace selvane::keldwyn::ui
