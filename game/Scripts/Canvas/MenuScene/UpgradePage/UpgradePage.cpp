/*
 * Resolves the selected id to unit data, counts affordable upgrades and redraws the tab on save
 * events. Awake hands the page to the button and both groups, which raise their events through it.
 * On a redraw the parts take no arguments: they read SelectedUnitId and the save themselves, so
 * both must be up to date before the save event is raised.
 */
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"

#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::ui {

namespace {

// The units of a list whose next level the gold pays for; the level cap is not considered.
template <class List>
int Affordable(const List& units) {
    core::SaveController* save = core::SaveController::Instance();
    if (!save) return 0;
    int count = 0;
    // Each unit is compared with the whole balance and costs are not summed: with 100 gold and two
    // units at 80 each, the count is 2.
    for (const auto& unit : units)
        if (unit && save->Gold() >= core::GameConfig::GetEntityGoldCost(save->GetEntityLevel(unit->id) + 1))
            ++count;
    return count;
}

}  // namespace

std::shared_ptr<const ::UnitSO> UpgradePage::FindUnit(int id) {
    const GUIAssets* catalogue = GUIAssets::Instance();
    const core::SODatabase* database = core::SODatabase::Instance();
    // The card is checked before the data lists, so a unit that has data but no card is treated as
    // no unit. Soldiers are searched first and would win if a tower shared the id.
    if (!catalogue || !database || !catalogue->GetUnitCardById(id)) return nullptr;
    for (const auto& unit : database->soldierSOList)
        if (unit && unit->id == id) return unit;
    for (const auto& tower : database->towerSOList)
        if (tower && tower->id == id) return tower;
    return nullptr;
}

void UpgradePage::Awake() {
    // Until Init runs, the button and groups have an empty page reference and skip their page
    // events silently.
    if (core::UpgradeBtn* button = upgradeBtn.Get()) button->Init(*this);
    for (const auto& group : {upgradeSoldierUnitsGroup, upgradeTowerUnitsGroup})
        if (core::UpgradeUnitsGroup* g = group.Get()) g->Init(*this);
}

int UpgradePage::GetSoldierNotification() const {
    const core::SODatabase* database = core::SODatabase::Instance();
    return database ? Affordable(database->soldierSOList) : 0;
}

int UpgradePage::GetTowerNotification() const {
    const core::SODatabase* database = core::SODatabase::Instance();
    return database ? Affordable(database->towerSOList) : 0;
}

void UpgradePage::OnSaveTriggered() {
    for (const auto& group : {upgradeSoldierUnitsGroup, upgradeTowerUnitsGroup})
        if (core::UpgradeUnitsGroup* g = group.Get()) g->UpdateUI();
    if (UpgradeStatsDisplay* display = upgradeStatsDisplay.Get()) display->UpdateUI();
    if (core::UpgradeBtn* button = upgradeBtn.Get()) button->UpdateUI();
    if (NotificationWidget* badge = soldierNotif.Get()) badge->SetCount(GetSoldierNotification());
    if (NotificationWidget* badge = towerNotif.Get()) badge->SetCount(GetTowerNotification());
}

}  // namespace selvane::keldwyn::ui
