/*
 * Moves the day counter on when a new day has begun and hands the save to the reward slots. The
 * badge count and the save refresh both call InitData first, so the slots are read after the
 * counter has moved.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/DailyReward/DailyRewardPopup.h"

#include <chrono>

#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

void DailyRewardPopup::InitData() {
    core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    const eng::UtcTime now = save->GameClock();
    const eng::UtcTime last = core::Utils::StartedDate(save->DailyRewardShortDate(), now);
    // With the last advance on day 3, the counter may move from midnight of day 4. On day 6 it
    // still moves by one, as the stored date then jumps to now.
    if (now < last + std::chrono::days(1)) return;
    save->SetDailyRewardShortDate(now);
    save->SetDailyRewardDayCount(save->DailyRewardDayCount() + 1);
    // No refresh is raised, as this also runs inside OnSaveTriggered, which goes on to redraw the
    // slots itself.
    save->Save(false);
}

std::vector<core::DailyRewardSlot*> DailyRewardPopup::GetRewardSlots() const {
    const eng::Object* parent = slotParent.Get();
    return parent ? parent->GetAllInChildren<core::DailyRewardSlot>(true)
                  : std::vector<core::DailyRewardSlot*>{};
}

int DailyRewardPopup::GetNotificationCount() {
    InitData();
    return CountSlots<core::DailyRewardSlot>(slotParent.Get(),
                                             [](const core::DailyRewardSlot& s) { return s.IsActif(); });
}

void DailyRewardPopup::OnSaveTriggered() {
    InitData();
    const core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    for (core::DailyRewardSlot* slot : GetRewardSlots())
        slot->OnSaveUpdate(*save);
}

}  // namespace selvane::keldwyn::ui
