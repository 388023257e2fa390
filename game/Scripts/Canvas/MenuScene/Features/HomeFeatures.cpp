/*
 * Shows or hides the home-feature buttons by the highest adventure stage won and fills their
 * badges. The visibility comes from the progress gates; the counts are asked of the popup
 * templates through one preview each, so no popup has to be open. A press on a button goes through
 * Open, which puts the popup on the page that is current at that moment.
 */
#include "game/Scripts/Canvas/MenuScene/Features/HomeFeatures.h"

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/MenuScene/ProgressGates.h"
#include "game/Scripts/Canvas/Widgets/INotificationCount.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::core {

namespace {

void Show(const eng::Ref<eng::Object>& element, bool on) {
    if (eng::Object* o = element.Get()) o->SetActive(on);
}

void SetBadge(const eng::Ref<ui::NotificationWidget>& badge, int count) {
    if (ui::NotificationWidget* b = badge.Get()) b->SetCount(count);
}

}  // namespace

void HomeFeatures::Start() {
    UpdateUI();
}

void HomeFeatures::OnDestroy() {
    // Clears the four previews that CountOf searches, along with the component that owns them.
    for (ui::TemplatePreview* preview :
         {&luckyWheelPreview, &benedictionsPreview, &questPreview, &dailyRewardPreview})
        preview->Clear();
}

int HomeFeatures::CountOf(ui::TemplatePreview& preview, const eng::TemplateRef& pf) {
    auto* count = preview.Find<ui::INotificationCount>(GetWorld(), pf);
    return count ? count->GetNotificationCount() : 0;
}

void HomeFeatures::UpdateUI() {
    const SaveController* save = SaveController::Instance();
    // Without a save the gates are asked with -1 as the last stage.
    const int last = save ? save->GetLastAdventureStageId() : -1;
    // The wheel's gate also decides the right side as a whole, and the benediction's gate below
    // the left side.
    Show(rightSide, ui::ProgressGates::Wheel(last));
    Show(wheel, ui::ProgressGates::Wheel(last));
    Show(dailyGift, ui::ProgressGates::DailyGift(last));
    Show(success, ui::ProgressGates::Success(last));
    Show(leftSide, ui::ProgressGates::Benediction(last));
    Show(benediction, ui::ProgressGates::Benediction(last));
    SetBadge(luckyWheelNotification, CountOf(luckyWheelPreview, pfLuckyWheelPopup));
    SetBadge(dailyRewardNotification, CountOf(dailyRewardPreview, pfDailyRewardPopup));
    SetBadge(questNotification, CountOf(questPreview, pfQuestPopup));
    SetBadge(boostNotification, CountOf(benedictionsPreview, pfBenedictionsPopup));
}

void HomeFeatures::Open(const eng::TemplateRef& pf) {
    ui::GUIManager* manager = ui::GUIManager::Instance();
    ui::Page* page = manager ? manager->CurrentPage() : nullptr;
    // A missing manager and a missing current page end the same way: an error is logged and no
    // popup is made.
    if (!page) {
        eng::Log::Error("HomeFeatures: no current page to open a popup on");
        return;
    }
    page->CreateNewPopup<ui::Popup>(pf);
}

}  // namespace selvane::keldwyn::core
