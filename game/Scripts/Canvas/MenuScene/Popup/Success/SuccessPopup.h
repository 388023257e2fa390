#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Success/QuestSlot.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Canvas/Widgets/INotificationCount.h"

namespace selvane::keldwyn::ui {

// The lifetime successes: a slot per success, the most claimable first when it opens, and the
// share of all levels claimed.
class SuccessPopup : public Popup, public INotificationCount {
public:
    // Set in the template.
    eng::Ref<eng::Object> slotParent;
    eng::Ref<eng::ui::Text> progressText;
    eng::Ref<eng::ui::Slider> progressSlider;

    // The base step, then the shown slots in order of their claimable levels, most first (ties keep
    // their order). Later refreshes keep that order.
    void Start() override;

    // Claimed levels over all levels of the shown slots; 0 without levels.
    float GetTotalQuestCount() const;
    // The claimable levels of every slot, hidden ones included: the home button's badge.
    int GetNotificationCount() override;

    // The lifetime counter a success follows, by success id; 0 for an unknown id.
    static int GetGlobalQuestAmountById(int id);

    // The slots under the slot parent in their order; with `hidden`, hidden ones too.
    std::vector<QuestSlot*> Slots(bool hidden = false) const;

protected:
    void OnSaveTriggered() override;
};

}  // namespace selvane::keldwyn::ui
