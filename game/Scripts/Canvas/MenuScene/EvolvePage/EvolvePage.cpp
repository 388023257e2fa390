/*
 * Numbers the slots of the evolve track, scrolls to the one to buy next and shows progress along
 * the track. Awake collects the slots and listens to them, and the other steps look them up by the
 * ids given there. A selection scrolls to its slot, a purchase animates the progress, and a save
 * event refreshes the slots and the local slider.
 */
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolvePage.h"

#include <algorithm>

#include "game/Scripts/Canvas/Utils/ShownChildren.h"
#include "game/Scripts/Canvas/Widgets/INotificationCount.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

namespace {

int LastClaimed() {
    const core::SaveController* save = core::SaveController::Instance();
    return save ? save->LastNormalEvolveClaimedId() : 0;
}

constexpr float kSelectSnapDuration = 0.5f;

}  // namespace

void EvolvePage::Awake() {
    if (!slotParent) return;
    // Shown rather than active: the page's own creation runs before its children become active.
    std::vector<EvolveSlot*> found = ShownInChildren<EvolveSlot>(*slotParent);
    // Ids run against the order found: of three slots the third gets id 1 and the first id 3.
    std::reverse(found.begin(), found.end());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EvolveSlot* slot = found[i];
        slot->SetId(static_cast<int>(i) + 1);
        slots.emplace_back(slot);
        slot->OnUpgradeEvent.Add(this, [this] { AnimateGlobalSlider(); });
        // Holds a Ref instead of the raw pointer, so the handler can test whether the slot is
        // still there.
        slot->OnSelectedEvent.Add(this, [this, ref = eng::Ref<EvolveSlot>(slot)] {
            ScrollRectTools* tools = scrollRectTools.Get();
            auto* rect = ref ? ref->Owner().Get<eng::ui::RectTransform>() : nullptr;
            if (tools && rect) tools->SnapTo(*rect, eng::Ease::OutSine, kSelectSnapDuration);
        });
    }
}

void EvolvePage::Start() {
    Page::Start();
    isStarted = true;
    if (eng::ui::Slider* slider = globalSlider.Get()) slider->SetValue(Progress(LastClaimed()));
    Snap();
}

void EvolvePage::OnEnable() {
    // The first enabling comes before Start, which does its own snap once the base step is done.
    if (isStarted) Snap();
}

// Position of a claimed id on the track: with five slots, id 2 gives 2 / 4 = 0.5. A track of one
// slot or none gives 0, which avoids a division by zero.
float EvolvePage::Progress(int last) const {
    const int n = static_cast<int>(slots.size());
    return n > 1 ? static_cast<float>(last) / static_cast<float>(n - 1) : 0.0f;
}

void EvolvePage::OnSaveTriggered() {
    for (const auto& slot : slots)
        if (EvolveSlot* s = slot.Get()) s->UpdateUI();
    if (eng::ui::Slider* slider = localSlider.Get()) slider->SetValue(Progress(LastClaimed()));
}

void EvolvePage::Snap() {
    const int last = LastClaimed();
    EvolveSlot* bought = nullptr;
    EvolveSlot* next = nullptr;
    for (const auto& slot : slots) {
        if (!slot) continue;
        if (slot->Id() == last) bought = slot.Get();
        if (slot->Id() == last + 1) next = slot.Get();
    }
    // With nothing claimed the last id is 0, which no slot carries, so the scroll position stays
    // as it is.
    if (!bought) return;
    // With ids 1 to 5 and 2 claimed the target is 3; with 5 claimed there is no next slot and the
    // target is 5 itself.
    EvolveSlot* target = next ? next : bought;
    ScrollRectTools* tools = scrollRectTools.Get();
    auto* rect = target->Owner().Get<eng::ui::RectTransform>();
    if (tools && rect) tools->SnapTo(*rect, eng::Ease::OutSine, 0);
}

int EvolvePage::GetNotificationCount() const {
    const core::SaveController* save = core::SaveController::Instance();
    if (!save) return 0;
    const int last = save->LastNormalEvolveClaimedId();
    // Counted from the slot parent instead of the list, which is empty until Awake has run.
    const int count = CountSlots<EvolveSlot>(slotParent.Get(), [](const EvolveSlot&) { return true; });
    return count >= last + 1 && save->Gem() >= EvolveSlot::GetCostById(last + 1) ? 1 : 0;
}

void EvolvePage::AnimateGlobalSlider() {
    core::ValueTween* tween = globalSliderTween.Get();
    if (!tween) return;
    const int last = LastClaimed();
    // With five slots and id 3 as the last claimed, the tween runs from 2 / 4 = 0.5 to 3 / 4 =
    // 0.75.
    tween->SetStartValue(Progress(last - 1));
    tween->SetEndValue(Progress(last));
    tween->StartSequence();
}

}  // namespace selvane::keldwyn::ui
