#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"
#include "game/Scripts/Time/AutoTextTimer.h"

namespace selvane::keldwyn::ui {

// One benediction of the popup: started by a watched rewarded ad, it runs 30 minutes of the game
// clock and is carried into every stage started meanwhile. While it runs its button is off and a
// countdown shows the time left.
class BenedictionSlot : public eng::Component {
public:
    enum class EType { None = 0, Gold = 1, Attack = 2, Health = 3 };

    // Set in the scene.
    EType type = EType::None;
    eng::Ref<eng::Object> adsContent;
    eng::Ref<eng::Object> timerContent;
    eng::Ref<NotificationWidget> notificationWidget;
    // Carries the rewarded-ad button, whose reward is bound to ActiveClicked.
    eng::Ref<eng::ui::Button> btn;
    eng::Ref<core::AutoTextTimer> activeTextTimer;
    eng::Event<> OnClickedEvent;

    // The ad face, no countdown, no badge.
    void Awake() override;
    // When the countdown ends, every shown screen refreshes.
    void Start() override;

    // The stored start of its benediction, as of the game clock (a start after it has not
    // started); the epoch for None.
    eng::UtcTime GetStartDate() const;
    bool IsActive() const;

    // The popup's refresh: the countdown from the start, the face, the button and the badge.
    void OnSaveTriggered();
    // Bound to the rewarded-ad button's reward: starts the benediction unless it runs already.
    void ActiveClicked();
    // Starts it now on the game clock, saved at once.
    void Active();
};

}  // namespace selvane::keldwyn::ui
