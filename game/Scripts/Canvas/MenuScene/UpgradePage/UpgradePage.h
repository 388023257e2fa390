#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradeBtn.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradeStatsDisplay.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradeUnitsGroup.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"

namespace selvane::keldwyn::ui {

// The upgrade tab: gold buys the focused soldier or tower its next level, up to the cap, with a
// preview of what the level brings. Its badge counts the units whose next level is affordable.
class UpgradePage : public Page {
public:
    // The focused unit: 0 until a group sets it; it keeps its value across scenes.
    inline static int SelectedUnitId = 0;

    // Set in the scene.
    eng::Ref<core::UpgradeUnitsGroup> upgradeSoldierUnitsGroup;
    eng::Ref<core::UpgradeUnitsGroup> upgradeTowerUnitsGroup;
    eng::Ref<UpgradeStatsDisplay> upgradeStatsDisplay;
    eng::Ref<core::UpgradeBtn> upgradeBtn;
    eng::Ref<NotificationWidget> soldierNotif;
    eng::Ref<NotificationWidget> towerNotif;
    eng::Event<int> OnUnitFocusEvent;
    // After a paid level, before the save.
    eng::Event<> OnUpgradeEvent;
    eng::Event<> OnNewFocusEvent;

    // The unit of a catalogue card: null when the interface catalogue has no card for the id or the
    // data catalogue no unit.
    static std::shared_ptr<const ::UnitSO> FindUnit(int id);

    // Gives the button and the groups their page.
    void Awake() override;

    int GetSoldierNotification() const;
    int GetTowerNotification() const;
    int GetNotificationCount() const { return GetSoldierNotification() + GetTowerNotification(); }

protected:
    // Cards, preview, button, then the two badges.
    void OnSaveTriggered() override;
};

}  // namespace selvane::keldwyn::ui
