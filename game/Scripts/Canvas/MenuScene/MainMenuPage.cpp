/*
 * Opens the home page's tabs by the highest stage won, fills their badges and hands the last
 * battle's rewards to the flight animations. On a save event the locks are set first, then the
 * badges, and the tab bar is refreshed last because it depends on the locks. The rewards take a
 * separate path that runs once from Start.
 */
#include "game/Scripts/Canvas/MenuScene/MainMenuPage.h"

#include "game/Scripts/Canvas/MenuScene/ProgressGates.h"
#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

namespace {

void Unlock(const eng::Ref<BottomNavBtn>& button, bool open) {
    if (BottomNavBtn* b = button.Get()) b->SetIsUnlocked(open);
}

// The count is passed as a callable, so a locked tab's page is not asked at all and its badge gets
// 0.
void Badge(const eng::Ref<NotificationWidget>& badge, bool open, auto count) {
    if (NotificationWidget* b = badge.Get()) b->SetCount(open ? count() : 0);
}

}  // namespace

void MainMenuPage::Start() {
    Page::Start();
    core::GameData* data = core::GameData::Instance();
    if (!data) return;
    std::vector<core::RewardData> rewards = data->AfterGameSessionRewards;
    // Cleared as soon as they are copied, so a home page started later does not fly the same
    // rewards again.
    data->AfterGameSessionRewards.clear();
    StartRoutine(FlyRewards(std::move(rewards)));
}

// Takes the vector by value: the routine resumes after Start has returned, when a reference to
// Start's local would dangle.
eng::Routine MainMenuPage::FlyRewards(std::vector<core::RewardData> rewards) {
    co_await eng::Seconds(RewardFlightDelay);
    if (core::TweenRewardManager* flights = core::TweenRewardManager::Instance())
        flights->CreateAnimations(rewards);
}

void MainMenuPage::OnSaveTriggered() {
    const core::SaveController* save = core::SaveController::Instance();
    // Without a save the gates are asked with -1, as on the home-feature buttons.
    const int last = save ? save->GetLastAdventureStageId() : -1;
    const bool upgradeOpen = ProgressGates::UpgradeTab(last);
    const bool evolveOpen = ProgressGates::EvolveTab(last);
    const bool shopOpen = ProgressGates::ShopTab(last);
    Unlock(upgradeNavBtn, upgradeOpen);
    Unlock(evolveNavBtn, evolveOpen);
    Unlock(shotNavBtn, shopOpen);
    Unlock(rankedNavBtn, ProgressGates::RankedTab(last));
    // A page counts also while another tab hides it.
    Badge(upgradeNotification, upgradeOpen, [this] {
        UpgradePage* page = upgradePage.Get();
        return page ? page->GetNotificationCount() : 0;
    });
    Badge(evolveNotification, evolveOpen, [this] {
        EvolvePage* page = evolvePage.Get();
        return page ? page->GetNotificationCount() : 0;
    });
    Badge(shopNotification, shopOpen, [this] {
        ShopPage* page = shopPage.Get();
        return page ? page->GetNotification() : 0;
    });
    if (BottomNavBar* bar = bottomNavBar.Get()) bar->OnSaveTriggered();
}

void MainMenuPage::OpenSettingsPage() {
    CreateNewPopup<Popup>(pfSettings);
}

}  // namespace selvane::keldwyn::ui
