/*
 * Runs one timed benediction from a start date kept in the save; the type picks which of the three
 * dates is read or written. Activation stores the current game clock and raises the save event,
 * whose refresh recomputes countdown, face, button and badge from that date. The slot keeps no
 * running flag of its own, so the save stays the one source for its state.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionSlot.h"

#include <chrono>

#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

namespace {

void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* object = o.Get()) object->SetActive(on);
}

}  // namespace

void BenedictionSlot::Awake() {
    Show(adsContent, true);
    Show(timerContent, false);
    if (NotificationWidget* badge = notificationWidget.Get()) badge->SetCount(0);
}

void BenedictionSlot::Start() {
    if (core::AutoTextTimer* timer = activeTextTimer.Get())
        timer->OnFinished.Add(this, [] {
            // Raises the save event without changing the save: the refresh then finds the time
            // used up and brings the ad face back.
            if (core::SaveController* save = core::SaveController::Instance()) save->Invoke();
        });
}

eng::UtcTime BenedictionSlot::GetStartDate() const {
    const core::SaveController* save = core::SaveController::Instance();
    if (!save) return eng::UtcTime{};
    eng::UtcTime stored{};
    switch (type) {
        case EType::Gold:
            stored = save->BoostGoldStartDate();
            break;
        case EType::Attack:
            stored = save->BoostAttackStartDate();
            break;
        case EType::Health:
            stored = save->BoostHealthStartDate();
            break;
        case EType::None:
            return eng::UtcTime{};
    }
    // The stored date passes through the game clock check, so a start later than the clock does
    // not count as started.
    return core::Utils::StartedDate(stored, save->GameClock());
}

bool BenedictionSlot::IsActive() const {
    const core::SaveController* save = core::SaveController::Instance();
    // Without a save no benediction counts as running.
    if (!save) return false;
    switch (type) {
        case EType::Gold:
            return save->HasGoldBoost();
        case EType::Attack:
            return save->HasAttackBoost();
        case EType::Health:
            return save->HasHealthBoost();
        case EType::None:
            break;
    }
    return false;
}

void BenedictionSlot::OnSaveTriggered() {
    const eng::UtcTime start = GetStartDate();
    core::AutoTextTimer* timer = activeTextTimer.Get();
    // Must come before HasTimeLeft, which would otherwise answer for the previous dates. With a
    // duration of 30 minutes, a start at 12:00 sets the end to 12:30.
    if (timer) timer->Init(start, start + std::chrono::minutes(core::GameConfig::BoostDurationInMinutes));
    // The timer decides when there is one, so the face agrees with the countdown shown; without it
    // the save's own test is used.
    const bool running = timer ? timer->HasTimeLeft() : IsActive();
    Show(adsContent, !running);
    Show(timerContent, running);
    if (eng::ui::Button* button = btn.Get()) button->interactable = !running;
    if (NotificationWidget* badge = notificationWidget.Get()) badge->SetCount(running ? 0 : 1);
}

void BenedictionSlot::ActiveClicked() {
    // A reward that arrives while the benediction runs is ignored; calling Active directly would
    // restart the full duration.
    if (!IsActive()) Active();
}

void BenedictionSlot::Active() {
    core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    // The same clock that GetStartDate checks against, so the new start counts at once.
    const eng::UtcTime now = save->GameClock();
    switch (type) {
        case EType::Gold:
            save->SetBoostGoldStartDate(now);
            break;
        case EType::Attack:
            save->SetBoostAttackStartDate(now);
            break;
        case EType::Health:
            save->SetBoostHealthStartDate(now);
            break;
        case EType::None:
            break;
    }
    // Saves and raises the event in one step, which leads back to OnSaveTriggered on a shown
    // popup.
    save->SaveAndInvoke(false);
}

}  // namespace selvane::keldwyn::ui
