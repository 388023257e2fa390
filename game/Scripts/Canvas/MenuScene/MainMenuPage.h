#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBar.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBtn.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolvePage.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/ShopPage.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace selvane::keldwyn::ui {

// The home page of "MenuScene": the tab bar with its pages, the top bar and the settings button.
// Its tabs open as the player wins stages; the rewards of the battle just played fly in when it
// first shows.
class MainMenuPage : public Page {
public:
    // Seconds of game time before the last battle's rewards fly.
    static constexpr float RewardFlightDelay = 0.5f;

    // Set in the scene.
    eng::Ref<BottomNavBtn> shotNavBtn;
    eng::Ref<BottomNavBtn> rankedNavBtn;
    eng::Ref<BottomNavBtn> upgradeNavBtn;
    eng::Ref<BottomNavBtn> evolveNavBtn;
    eng::Ref<UpgradePage> upgradePage;
    eng::Ref<EvolvePage> evolvePage;
    eng::Ref<ShopPage> shopPage;
    eng::Ref<NotificationWidget> upgradeNotification;
    eng::Ref<NotificationWidget> evolveNotification;
    eng::Ref<NotificationWidget> shopNotification;
    eng::TemplateRef pfSettings;
    // Refreshed after this page on every save event, so its lock icons show this save's unlocks.
    eng::Ref<BottomNavBar> bottomNavBar;

    // The base step, then the last battle's rewards: taken from the set-up record once, flown
    // after a short wait.
    void Start() override;

    // Bound to the settings button.
    void OpenSettingsPage();
    // Bound in the scene; does nothing.
    void OpenDailyQuest() {}

protected:
    // The tabs' locks and badges from the highest stage won, then the tab bar.
    void OnSaveTriggered() override;

private:
    eng::Routine FlyRewards(std::vector<core::RewardData> rewards);
};

}  // namespace selvane::keldwyn::ui
