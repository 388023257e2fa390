/*
 * Moves the page's selection when a group is shown or one of its cards is tapped. Both paths keep
 * the same order: write SelectedUnitId, announce it through the save so that screens redraw with
 * the new id, then raise the focus event. Awake gathers the cards that OnEnable and Start rely on.
 */
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradeUnitsGroup.h"

#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"
#include "game/Scripts/Canvas/Utils/ShownChildren.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::core {

namespace {

void Announce() {
    if (SaveController* save = SaveController::Instance()) save->Invoke();
}

}  // namespace

void UpgradeUnitsGroup::Awake() {
    // Cleared first, so a repeated run does not list cards twice.
    unitCards.clear();
    if (eng::Object* parent = unitsParent.Get())
        for (ui::UnitCard* card : ui::ShownInChildren<ui::UnitCard>(*parent))
            unitCards.emplace_back(card);
    selectedCard = unitCards.empty() ? nullptr : unitCards.front().Get();
}

void UpgradeUnitsGroup::OnEnable() {
    ui::UnitCard* card = selectedCard.Get();
    // A group without cards leaves the selection of the other group in place.
    if (!card) return;
    ui::UpgradePage::SelectedUnitId = card->Id();
    Announce();
    // Before Start has run, the focus event is left to Start, so the first showing raises it once;
    // later showings raise it here.
    if (isStarted)
        if (ui::UpgradePage* page = upgradePage.Get()) page->OnNewFocusEvent.Invoke();
}

void UpgradeUnitsGroup::Start() {
    isStarted = true;
    if (ui::UpgradePage* page = upgradePage.Get()) page->OnNewFocusEvent.Invoke();
    for (const eng::Ref<ui::UnitCard>& card : unitCards)
        if (ui::UnitCard* c = card.Get())
            c->OnClickEvent().Add(this, [this, card] {
                // The listener holds a reference and not a raw pointer, and checks again at the
                // tap because the card may be gone by then.
                if (ui::UnitCard* tapped = card.Get()) Focus(*tapped);
            });
}

void UpgradeUnitsGroup::Focus(ui::UnitCard& card) {
    selectedCard = &card;
    ui::UpgradePage::SelectedUnitId = card.Id();
    Announce();
    if (ui::UpgradePage* page = upgradePage.Get()) page->OnNewFocusEvent.Invoke();
}

void UpgradeUnitsGroup::UpdateUI() {
    for (const eng::Ref<ui::UnitCard>& card : unitCards) {
        ui::UnitCard* c = card.Get();
        if (!c) continue;
        c->DisplayLevel();
        c->DisplayUpgradeIcon();
        // Compared with the shared id and not with selectedCard, so the other group's remembered
        // card shows no frame.
        c->DisplaySelectionFrame(c->Id() == ui::UpgradePage::SelectedUnitId);
        c->UpdateBaseElixirCost();
    }
}

}  // namespace selvane::keldwyn::core
