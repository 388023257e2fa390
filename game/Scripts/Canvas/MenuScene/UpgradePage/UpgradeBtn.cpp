/*
 * Prices and buys the next level of the page's selected unit. Level, price and affordability are
 * read again from the save and SelectedUnitId at each call, so a change of focus needs no reset
 * here. A purchase pays first, then raises the page's upgrade event, then saves.
 */
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradeBtn.h"

#include <string>

#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::core {

namespace {
constexpr glm::vec4 kAffordable{1, 1, 1, 1};
constexpr glm::vec4 kTooDear{1, 0, 0, 1};
}  // namespace

int UpgradeBtn::GetGoldCost() const {
    if (!ui::UpgradePage::FindUnit(ui::UpgradePage::SelectedUnitId)) return NoUnitGoldCost;
    // The price is looked up by the level being bought: a unit at level 4 asks for the cost of
    // level 5.
    return GameConfig::GetEntityGoldCost(GetLevel() + 1);
}

bool UpgradeBtn::HaveGoldCondition() const {
    const SaveController* save = SaveController::Instance();
    return save && save->Gold() >= GetGoldCost();
}

int UpgradeBtn::GetLevel() const {
    SaveController* save = SaveController::Instance();
    return save ? save->GetEntityLevel(ui::UpgradePage::SelectedUnitId) : 1;
}

void UpgradeBtn::UpdateUI() {
    const bool affordable = HaveGoldCondition();
    if (eng::ui::Text* t = costText.Get()) {
        t->text = std::to_string(GetGoldCost());
        t->color = affordable ? kAffordable : kTooDear;
    }
    // The unit test is needed besides the gold test: NoUnitGoldCost is an ordinary number, which a
    // large enough balance would cover.
    if (eng::ui::Button* b = btn.Get())
        b->interactable = affordable && GetLevel() < GameConfig::EntityMaxLevel &&
                          ui::UpgradePage::FindUnit(ui::UpgradePage::SelectedUnitId) != nullptr;
}

void UpgradeBtn::OnClick() {
    SaveController* save = SaveController::Instance();
    const int id = ui::UpgradePage::SelectedUnitId;
    // Without a focused unit there is nothing to pay for.
    if (!save || !ui::UpgradePage::FindUnit(id)) return;
    // A false result ends the click, so neither the upgrade event nor the save follows.
    if (!save->UpgradeEntity(id, GetGoldCost())) return;
    if (ui::UpgradePage* page = upgradePage.Get()) page->OnUpgradeEvent.Invoke();
    save->SaveAndInvoke(false);
}

}  // namespace selvane::keldwyn::core
