/*
 * Sells one boost of the evolve track and draws the slot's state, which it reads from the save on
 * each call instead of keeping a copy. A tap opens the tip, and the tip's button comes back to
 * UnlockBoost, which claims, saves and then tells its listeners. The id must be set before Start,
 * because the price, the number shown and the save lookups depend on it.
 */
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolveSlot.h"

#include <string>

#include "game/Scripts/Canvas/MenuScene/EvolvePage/BoostUnlockTip.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::ui {

void EvolveSlot::Start() {
    if (core::BoostUnlockTip* tip = unlockTip.Get()) tip->SetBoostSlotParent(this);
    if (eng::ui::Text* text = countText.Get()) text->text = std::to_string(id);
}

int EvolveSlot::GetCostById(int id) {
    // The price rises by a fixed step: id 1 costs the base, id 3 the base plus two steps.
    return core::GameConfig::BaseEvolveSlotGemCost + core::GameConfig::EvolveSlotAdditionalGemCost * (id - 1);
}

bool EvolveSlot::IsClaimed() const {
    const core::SaveController* save = core::SaveController::Instance();
    return save && save->IsBoostSlotClaimed(id);
}

bool EvolveSlot::IsUnlocked() const {
    const core::SaveController* save = core::SaveController::Instance();
    return save && save->IsBoostSlotUnlocked(id);
}

bool EvolveSlot::HasGemCondition() const {
    const core::SaveController* save = core::SaveController::Instance();
    return save && save->Gem() >= GetCost();
}

bool EvolveSlot::HasNotification() const {
    return IsUnlocked() && !IsClaimed() && HasGemCondition();
}

void EvolveSlot::UpdateUI() {
    const bool claimed = IsClaimed();
    // Claimed is tested first, so a bought slot keeps its claimed frame whatever the unlock test
    // says.
    if (eng::ui::Image* image = frame.Get())
        image->sprite = claimed ? claimSprite : IsUnlocked() ? validSprite : lockSprite;
    if (eng::Object* check = validIcon.Get()) check->SetActive(claimed);
    if (NotificationWidget* badge = notification.Get()) badge->SetCount(HasNotification() ? 1 : 0);
}

void EvolveSlot::OnClick() {
    core::BoostUnlockTip* tip = unlockTip.Get();
    if (tip && tip->Owner().IsActive()) return;
    // Raised before the tip shows, so the listeners run while it is still hidden.
    OnSelectedEvent.Invoke();
    if (tip) tip->Owner().SetActive(true);
}

void EvolveSlot::UnlockBoost() {
    // Hidden ahead of the checks, so the tip closes even when the purchase is refused.
    if (core::BoostUnlockTip* tip = unlockTip.Get()) tip->Owner().SetActive(false);
    if (!HasGemCondition()) return;
    core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    if (!boostSO) {
        eng::Log::Error("Evolve slot " + std::to_string(id) + " sells no boost");
        return;
    }
    // The save refuses any slot but the next one, so the track is bought strictly in order.
    if (!save->ClaimBoostSlot(id, GetCost(), boostSO->id)) return;
    save->SaveAndInvoke(false);
    if (eng::Animator* a = animator.Get()) a->SetTrigger("OnUpgrade");
    // Comes after the claim and the save, so a listener that reads the save finds this purchase in
    // it.
    OnUpgradeEvent.Invoke();
}

}  // namespace selvane::keldwyn::ui
