/*
 * Runs the lucky wheel from payment to flying reward. The ticket and ad handlers check their cost
 * and the spinning flag, then share StartWheel, which draws a segment, puts its reward into the
 * save and starts the Spin routine. Spin only animates towards a result already decided and clears
 * the flag near its end. Tickets, ads and the start of the wait live in the save, and
 * OnSaveTriggered redraws from them.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/LuckyWheel/LuckyWheelPopup.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Random.h"
#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

namespace {

void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* object = o.Get()) object->SetActive(on);
}

void Play(const eng::Ref<core::SoundFXEmitter>& sound) {
    if (core::SoundFXEmitter* emitter = sound.Get()) emitter->PlaySoundFX();
}

// The roll about the z axis lies between -180 and 180 degrees, so whole turns from earlier spins
// are not counted.
float RollDegrees(const eng::Object& o) {
    return glm::degrees(glm::roll(o.LocalRotation()));
}

}  // namespace

eng::UtcTime LuckyWheelPopup::AdsWaitEnd() const {
    const core::SaveController* save = core::SaveController::Instance();
    if (!save) return eng::UtcTime{};
    return core::Utils::StartedDate(save->LuckyTicketAdsDate(), save->GameClock()) +
           std::chrono::hours(WaitingAdsTimeInHours);
}

int LuckyWheelPopup::GetNotificationCount() {
    const core::SaveController* save = core::SaveController::Instance();
    if (!save) return 0;
    const bool freeSpin = save->LuckyTicketAdsCount() > 1 && save->GameClock() >= AdsWaitEnd();
    // A negative ticket count is taken as 0, so it cannot cancel the free spin. Three tickets and
    // a waiting free spin give 4.
    return std::max(0, save->LuckyTicket()) + (freeSpin ? 1 : 0);
}

void LuckyWheelPopup::OnSaveTriggered() {
    const core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    const int tickets = save->LuckyTicket();
    const int ads = save->LuckyTicketAdsCount();
    if (eng::ui::Text* text = amountTicketTxt.Get()) text->text = "x" + std::to_string(tickets);
    if (eng::ui::Button* button = spinBtn.Get()) button->interactable = tickets > 0;
    if (eng::ui::Text* text = adsCount.Get())
        text->text = std::to_string(ads) + "/" + std::to_string(AdsRequiredForFreeSpin);
    core::AutoTextTimer* timer = waitingAdsTimer.Get();
    const eng::UtcTime now = save->GameClock();
    const eng::UtcTime end = AdsWaitEnd();
    // Init comes before HasTimeLeft is asked, so the timer answers for the span set here. Without
    // a timer the same question is settled by the two dates.
    if (timer) timer->Init(now, end);
    const bool waiting = timer ? timer->HasTimeLeft() : now < end;
    if (eng::ui::Button* button = adsBtn.Get()) button->interactable = !waiting;
    Show(waitingAdsContent, waiting);
    // Just one of the three contents shows: the wait while it runs, otherwise the ad count below 2
    // stored ads and the free spin from 2 on.
    Show(adsContent, !waiting && ads < AdsRequiredForFreeSpin);
    const bool free = !waiting && ads > 1;
    Show(freeAdsContent, free);
    if (tween::ScaleTween* pulse = adsBbtnScaleTween.Get()) {
        // IsRunning is checked both ways, so repeated save refreshes do not restart a pulse that
        // is already going.
        if (free && !pulse->IsRunning())
            pulse->StartSequence();
        else if (!free && pulse->IsRunning())
            pulse->StopSequence();
    }
}

std::vector<LuckyWheelsSlot*> LuckyWheelPopup::Segments() const {
    const eng::Object* parent = wheel.Get();
    return parent ? parent->GetAllInChildren<LuckyWheelsSlot>(true) : std::vector<LuckyWheelsSlot*>{};
}

void LuckyWheelPopup::OnSpinBtnClicked() {
    core::SaveController* save = core::SaveController::Instance();
    if (!save || spinning || save->LuckyTicket() <= 0) return;
    // A ticket buys a spin only from a wheel that has something to draw.
    if (Segments().empty()) {
        eng::Log::Error("The lucky wheel has no segments: no ticket spent");
        return;
    }
    save->AddLuckyTicket(-1);
    // Lets listeners show the spent ticket at once. Save is called later, in StartWheel, once the
    // reward has been added.
    save->Invoke();
    StartWheel();
}

void LuckyWheelPopup::OnAdSpinBtnClicked() {
    core::SaveController* save = core::SaveController::Instance();
    if (!save || spinning) return;
    if (Segments().empty()) {
        eng::Log::Error("The lucky wheel has no segments: the ad spin is not counted");
        return;
    }
    const eng::UtcTime now = save->GameClock();
    // Tested before the wait, because a stored ad means this one completes the pair. From a count
    // of 0 the first ad stores 1; the next finds 1, sets it back to 0 and spins.
    if (save->LuckyTicketAdsCount() >= 1) {
        save->SetLuckyTicketAdsCount(0);
        // The hour runs from the spin, not from the first ad of the pair.
        save->SetLuckyTicketAdsDate(now);
        StartWheel();
    } else if (now >= AdsWaitEnd()) {
        save->SetLuckyTicketAdsCount(save->LuckyTicketAdsCount() + 1);
        save->SaveAndInvoke(false);
    }
}

LuckyWheelsSlot* LuckyWheelPopup::Draw(const std::vector<LuckyWheelsSlot*>& slots, int r) {
    if (slots.empty()) return nullptr;
    float sum = 0;
    for (LuckyWheelsSlot* slot : slots) {
        sum += slot->Chance();
        // The comparison is strict: chances of 20, 30 and 50 give r 0 to 19 to the first slot, 20
        // to 49 to the second and 50 to 99 to the third.
        if (static_cast<float>(r) < sum) return slot;
    }
    // Reached when the chances add up to r or less. With only 20 and 30, every r from 50 to 99
    // lands here and adds to the first slot's share.
    return slots.front();
}

LuckyWheelsSlot* LuckyWheelPopup::GetRandomMinionItem(const std::vector<LuckyWheelsSlot*>& slots) {
    return Draw(slots, eng::Random::Global().Range(0, 100));
}

void LuckyWheelPopup::StartWheel() {
    OnActiveEvent.Invoke();
    Play(adSFX);
    LuckyWheelsSlot* segment = GetRandomMinionItem(Segments());
    core::SaveController* save = core::SaveController::Instance();
    if (!segment || !save) return;
    // Copied, because GetReward returns a reference to the slot's own record, which a later call
    // may rewrite for gold.
    const core::RewardData reward = segment->GetReward();
    if (tween::ScaleTween* pulse = adsBbtnScaleTween.Get(); pulse && pulse->IsRunning())
        pulse->StopSequence();
    // Granted here and only here, stored before the wheel turns.
    const std::array<core::RewardData, 1> rewards{reward};
    core::Utils::AddRewardsToSave(rewards);
    save->Save(true);
    SetInteractable(false);
    // Set before the routine starts, so both spin handlers turn away further calls until Spin
    // clears it.
    spinning = true;
    StartRoutine(Spin(segment, reward));
}

// The segment is tested at each use, since it may be gone after a wait; the reward is passed by
// value and does not depend on it.
eng::Routine LuckyWheelPopup::Spin(eng::Ref<LuckyWheelsSlot> segment, core::RewardData reward) {
    Play(startSFX);
    Play(start2SFX);
    eng::Object* turning = wheel.Get();
    const float startAngle = turning ? RollDegrees(*turning) : 0;
    // This is the distance to turn, not the end angle. From a start of 30 with a segment at 90 it
    // is 1440 - 90 - 30 = 1320, so the wheel ends at 1350, which equals -90 and cancels the
    // segment's own angle.
    const float targetAngle = 1440 - (segment ? segment->GetRotation() : 0) - startAngle;
    currentTime = 0;
    while (true) {
        // Capped at Duration, so the last step evaluates the curve at exactly 1 however long the
        // frame was.
        currentTime = std::min(currentTime + GetWorld().GetTime().deltaTime, Duration);
        if (eng::Object* w = wheel.Get()) {
            const float angle = startAngle + targetAngle * animationCurve.Evaluate(currentTime / Duration);
            w->SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
        }
        // Tested after the rotation is set, so the end position is applied before the loop is
        // left.
        if (currentTime >= Duration) break;
        co_await eng::NextFrame();
    }
    co_await eng::Seconds(PauseAfterSpin);
    if (core::TweenRewardManager* flights = core::TweenRewardManager::Instance())
        flights->CreateAnimation(reward, segment ? segment->IconPosition() : glm::vec2(0));
    // Cleared before Invoke and OnFinishedEvent, so their listeners already find the wheel free to
    // spin again.
    spinning = false;
    SetInteractable(true);
    if (core::SaveController* save = core::SaveController::Instance()) save->Invoke();
    OnFinishedEvent.Invoke();
}

}  // namespace selvane::keldwyn::ui
