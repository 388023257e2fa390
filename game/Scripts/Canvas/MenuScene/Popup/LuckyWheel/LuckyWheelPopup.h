#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/Audio/SoundFXEmitter.h"
#include "game/Scripts/Canvas/MenuScene/Popup/LuckyWheel/LuckyWheelsSlot.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Canvas/Widgets/INotificationCount.h"
#include "game/Scripts/Time/AutoTextTimer.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::ui {

// The lucky wheel: a spin for a lucky ticket, or for two rewarded ads once an hour. The drawn
// segment's reward is saved before the wheel turns, so closing the game mid-spin loses nothing.
class LuckyWheelPopup : public Popup, public INotificationCount {
public:
    // Seconds of game time.
    static constexpr float Duration = 1.5f;
    static constexpr int AdsRequiredForFreeSpin = 2;
    static constexpr int WaitingAdsTimeInHours = 1;
    // After the wheel stops, before the reward flies.
    static constexpr float PauseAfterSpin = 0.2f;

    // Set in the template.
    eng::AnimationCurve animationCurve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    eng::Ref<eng::Object> wheel;
    eng::Ref<eng::ui::Text> amountTicketTxt;
    eng::Ref<eng::ui::Button> spinBtn;
    eng::Ref<eng::ui::Button> adsBtn;
    eng::Ref<eng::ui::Text> adsCount;
    eng::Ref<eng::Object> adsContent;
    eng::Ref<eng::Object> freeAdsContent;
    eng::Ref<eng::Object> waitingAdsContent;
    eng::Ref<core::AutoTextTimer> waitingAdsTimer;
    eng::Ref<tween::ScaleTween> adsBbtnScaleTween;
    eng::Ref<core::SoundFXEmitter> startSFX;
    eng::Ref<core::SoundFXEmitter> start2SFX;
    eng::Ref<core::SoundFXEmitter> adSFX;
    eng::Event<> OnActiveEvent;
    eng::Event<> OnFinishedEvent;

    // The tickets, and one more for a free spin waiting (two ads stored, no wait running).
    int GetNotificationCount() override;

    // Bound to the ticket button: one ticket for one spin, when the wheel has segments.
    void OnSpinBtnClicked();
    // Bound to the rewarded ad's reward: the first ad of a pair counts, the second spins and starts
    // the hour's wait; an ad during the wait is ignored.
    void OnAdSpinBtnClicked();
    // Draws a segment, grants and saves its reward, then turns the wheel.
    void StartWheel();

    // The segments under the wheel, in hierarchy order.
    std::vector<LuckyWheelsSlot*> Segments() const;
    // The weighted draw with a random r from 0 to 99.
    static LuckyWheelsSlot* GetRandomMinionItem(const std::vector<LuckyWheelsSlot*>& slots);
    // The draw for a given r: the first segment whose running sum of chances passes r, else the
    // first one; null without segments.
    static LuckyWheelsSlot* Draw(const std::vector<LuckyWheelsSlot*>& slots, int r);

    bool IsSpinning() const { return spinning; }
    float CurrentTime() const { return currentTime; }

protected:
    void OnSaveTriggered() override;

private:
    eng::Routine Spin(eng::Ref<LuckyWheelsSlot> segment, core::RewardData reward);
    // The end of the ad wait; a stored start later than the game clock has not started.
    eng::UtcTime AdsWaitEnd() const;

    float currentTime = 0;
    bool spinning = false;
};

}  // namespace selvane::keldwyn::ui
