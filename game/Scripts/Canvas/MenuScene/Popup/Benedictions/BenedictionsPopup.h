#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Canvas/Widgets/INotificationCount.h"

namespace selvane::keldwyn::ui {

// The three benedictions, each started by a rewarded ad for 30 minutes of the game clock.
class BenedictionsPopup : public Popup, public INotificationCount {
public:
    // Set in the template.
    eng::Ref<eng::Object> slotParent;

    // The benedictions not running, every slot counted, shown or not.
    int GetNotificationCount() override;

protected:
    void OnSaveTriggered() override;
};

}  // namespace selvane::keldwyn::ui
