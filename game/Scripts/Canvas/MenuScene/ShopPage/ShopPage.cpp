/*
 * Shows the shop and keeps its slots in step with the save. A section number is left in
 * RedirectionId before the page is shown; Start handles it the first time and OnEnable later on,
 * both through CheckRedirection, which consumes it. OnSaveTriggered passes save changes on to the
 * gold packs and the free gem slots.
 */
#include "game/Scripts/Canvas/MenuScene/ShopPage/ShopPage.h"

#include "game/Scripts/Canvas/MenuScene/ShopPage/FreeGemSlot.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/GoldSlot.h"
#include "game/Scripts/Canvas/Utils/ShownChildren.h"
#include "game/Scripts/Canvas/Widgets/INotificationCount.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

void ShopPage::Start() {
    Page::Start();
    isStarted = true;
    CheckRedirection();
}

void ShopPage::OnEnable() {
    // Until Start has run, the redirection is left for it to handle after the base step.
    if (!isStarted) return;
    CheckRedirection();
    OnSaveTriggered();
}

void ShopPage::CheckRedirection() {
    eng::ui::RectTransform* group = RedirectionId == 3   ? goldGroup.Get()
                                    : RedirectionId == 2 ? gemGroup.Get()
                                                         : nullptr;
    if (ScrollRectTools* tools = scrollRectTools.Get(); tools && group)
        tools->SnapTo(*group, eng::Ease::OutSine, 0);
    // Reset even when there was nothing to scroll to, so an old request cannot move a later
    // showing.
    RedirectionId = 0;
}

void ShopPage::OnSaveTriggered() {
    const core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    // Shown ones: the page may be showing for the first time, its children not active yet.
    if (const eng::Object* packs = goldSlotParent.Get())
        for (GoldSlot* slot : ShownInChildren<GoldSlot>(*packs))
            slot->OnSaveUpdated(*save);
    if (const eng::Object* gems = freeSlotParent.Get())
        for (FreeGemSlot* slot : ShownInChildren<FreeGemSlot>(*gems))
            slot->OnSaveUpdated();
}

int ShopPage::GetNotification() const {
    return CountSlots<FreeGemSlot>(freeSlotParent.Get(),
                                   [](const FreeGemSlot& slot) { return slot.IsValid(); }) > 0
               ? 1
               : 0;
}

}  // namespace selvane::keldwyn::ui
