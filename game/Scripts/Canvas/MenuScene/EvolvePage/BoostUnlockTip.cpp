/*
 * Shows the price and unlock button of the slot it was given, refreshed on save events, and hides
 * itself on a release outside its frame. The slot has to be set first: until then a refresh
 * changes nothing. The purchase itself is left to the slot, which also hides the tip.
 */
#include "game/Scripts/Canvas/MenuScene/EvolvePage/BoostUnlockTip.h"

#include <string>

#include "engine/ui/EventSystem.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolveSlot.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

namespace {
constexpr glm::vec4 kAffordable{1, 1, 1, 1};
constexpr glm::vec4 kTooDear{1, 0, 0, 1};
}  // namespace

void BoostUnlockTip::Start() {
    if (SaveController* save = SaveController::Instance())
        save->OnSaveTriggered.Add(this, [this] { UpdateUI(); });
    UpdateUI();
}

void BoostUnlockTip::OnEnable() {
    shownFrame = GetWorld().GetTime().frameCount;
}

void BoostUnlockTip::Update() {
    if (GetWorld().GetTime().frameCount == shownFrame) return;
    Utils::DetectClick(GetWorld(), [this](glm::vec2 release) { HandleClick(release); });
}

void BoostUnlockTip::UpdateUI() {
    const ui::EvolveSlot* slot = boostSlotParent.Get();
    if (!slot) return;
    if (eng::Object* button = unlockBtn.Get()) button->SetActive(slot->IsUnlocked() && !slot->IsClaimed());
    if (eng::ui::Text* text = costText.Get()) {
        text->text = std::to_string(slot->GetCost());
        text->color = slot->HasGemCondition() ? kAffordable : kTooDear;
    }
}

void BoostUnlockTip::HandleClick(glm::vec2 position) {
    const eng::ui::Image* background = frame.Get();
    auto* events = GetWorld().Find<eng::ui::EventSystem>();
    // A hit on the frame counts at whatever depth, so a tap on something drawn over it stays
    // inside. Without an event system or a frame, each release handled here closes the tip.
    if (events && background)
        for (const eng::ui::RaycastResult& hit : events->HitTest(position))
            if (hit.graphic == background) return;
    Owner().SetActive(false);
}

void BoostUnlockTip::UpgradeClick() {
    if (ui::EvolveSlot* slot = boostSlotParent.Get()) slot->UnlockBoost();
}

}  // namespace selvane::keldwyn::core
