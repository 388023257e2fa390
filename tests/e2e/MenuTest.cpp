/*
 * Plays the way from the home scene into a battle and back. A save built by WonUpTo decides which
 * tabs, stages and difficulties are open; the tests tap through them and read the result from the
 * widgets, SaveController and GameData. The last two tests cross into the game scene, one to see a
 * paid upgrade lower a card's price, the other to win the stage and watch its gold arrive at home.
 * After such a tap, time has to pass and the active scene is checked before anything in it is
 * looked up.
 */
#include <string>

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/StageSlot.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBtn.h"
#include "game/Scripts/Canvas/MenuScene/Features/HomeFeatures.h"
#include "game/Scripts/Canvas/MenuScene/Popup/CampaignDifficulty/CampaignDifficultyPopup.h"
#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Tweens/TargetTween.h"
#include "tests/e2e/OnScreenMenu.h"

namespace e2e {
namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

// A player who has won the stages up to `last`, two stars on every third, with some of each
// currency, and who has had every lesson (none pauses the battles these tests play).
core::Save WonUpTo(int last) {
    core::Save save;
    // Fields hands each lesson's flag to the callback, so the lessons need not be named here one
    // by one.
    core::PlayerData::Tuto::Fields(save.PlayerData.tuto, [](const auto&, bool& learnt) { learnt = true; });
    // The stages with two stars are 2, 5, 8 and so on, where id % 3 is 2.
    for (int id = 0; id <= last; ++id)
        save.PlayerData.adventure.stages.push_back({id, id % 3 == 2 ? 2 : 3});
    // A difficulty spans 25 stages, and the division picks the one holding the next stage to play:
    // 2 / 25 + 1 = 1, 30 / 25 + 1 = 2. After stage 24 it is still 1, after stage 25 it is 2.
    save.PlayerData.adventure.selectedDifficultyId = last / 25 + 1;
    save.PlayerData.inventory.gold = 1250;
    save.PlayerData.inventory.gem = 35;
    save.PlayerData.inventory.luckyTicket = 2;
    return save;
}

class Menus : public OnScreenMenu {
protected:
    void SetUp() override {
        // Static, so it is cleared before each test; a selection seen later was then made by the
        // page and is not left from an earlier test.
        ui::UpgradePage::SelectedUnitId = 0;
        OnScreenMenu::SetUp();
    }

    bool Unlocked(const std::string& tab) { return Find("Tab" + tab).Get<ui::BottomNavBtn>()->IsUnlocked(); }
    // The index is the place on the map shown, not the stage's id: on the second difficulty
    // Stage(1) holds stage 26.
    ui::StageSlot& Stage(int index) { return *Find("Stage" + std::to_string(index)).Get<ui::StageSlot>(); }
    // Gives null when the tap opened no popup, so callers assert on the result before using it.
    ui::CampaignDifficultyPopup* OpenChooser() {
        Tap(Find("Difficulty"));
        return world.FindFirst<ui::CampaignDifficultyPopup>();
    }
};

TEST_F(Menus, HomeOfAPlayerWhoHasWonStageTwo) {
    ASSERT_NO_FATAL_FAILURE(Start(WonUpTo(2)));
    Seconds(1.5f);  // the hills rise
    Shot("menu-home");
    EXPECT_TRUE(Unlocked("upgrade"));
    EXPECT_TRUE(Unlocked("evolve"));
    EXPECT_FALSE(Unlocked("shop"));
    const auto* features = world.FindFirst<core::HomeFeatures>();
    ASSERT_NE(features, nullptr);
    EXPECT_TRUE(features->wheel->IsShown());
    EXPECT_TRUE(features->dailyGift->IsShown());
    EXPECT_FALSE(features->success->IsShown());
    // Valid reaches one stage past the last one won: with 2 won, 3 can be played and 4 cannot.
    EXPECT_TRUE(Stage(3).IsValid());
    EXPECT_FALSE(Stage(4).IsValid());
    EXPECT_EQ(Stage(3).valueText->text, "3");

    ui::CampaignDifficultyPopup* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    Frames(10);
    Shot("menu-difficulty");
    EXPECT_TRUE(chooser->GetSlotById(1)->validIcon->IsShown());
    EXPECT_TRUE(chooser->GetSlotById(2)->lockIcon->IsShown());
    chooser->Close();
    Frames(2);

    Tap(Find("Tabupgrade"));
    Frames(15);
    Shot("menu-upgrade");
    // The fixture set this to 0, so the 1 shows that the page focuses a card by itself when it
    // opens.
    EXPECT_EQ(ui::UpgradePage::SelectedUnitId, 1);
    Tap(Find("towers"));
    Frames(15);
    Shot("menu-upgrade-towers");
    EXPECT_EQ(ui::UpgradePage::SelectedUnitId, 100) << "the tower group focuses its first card";
}

TEST_F(Menus, TheMapShowsTheStagesOfTheChosenDifficulty) {
    ASSERT_NO_FATAL_FAILURE(Start(WonUpTo(30)));
    Seconds(1.5f);
    Shot("menu-map-difficulty2");
    EXPECT_EQ(Stage(1).StageId(), 26);
    // Place 6 on the second difficulty is 25 + 6 = 31, the stage after the 30 won; place 7 would
    // be 32.
    EXPECT_TRUE(Stage(6).IsValid()) << "stage 31";
    EXPECT_FALSE(Stage(7).IsValid());

    ui::CampaignDifficultyPopup* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    Frames(5);
    // Choosing a slot both closes the popup and redraws the map, so the slots are looked up afresh
    // afterwards.
    Tap(chooser->GetSlotById(1)->Owner());
    Frames(10);
    EXPECT_EQ(world.FindFirst<ui::CampaignDifficultyPopup>(), nullptr) << "closed by the choice";
    EXPECT_EQ(Stage(1).StageId(), 1);
    EXPECT_EQ(Stage(2).GetStarAmount(), 2);
    Seconds(0.5f);
    Shot("menu-map-difficulty1");
}

TEST_F(Menus, AnUpgradeIsPaidSavedAndLowersTheCardsPriceInTheNextBattle) {
    core::Save save = WonUpTo(2);
    // The archer at level 9: its tenth level costs 20 + 10 x 9 x 8 = 740 gold and takes 1 elixir
    // off its price.
    save.PlayerData.upgrades.entityUpgrades = {{1, 9}};
    // 800 - 740 leaves 60 gold, too little for a second upgrade.
    save.PlayerData.inventory.gold = 800;
    ASSERT_NO_FATAL_FAILURE(Start(save));
    Tap(Find("Tabupgrade"));
    Frames(10);
    ASSERT_EQ(ui::UpgradePage::SelectedUnitId, 1);
    Tap(Find("UpgradeButton"));
    Frames(20);
    Shot("menu-upgrade-paid");
    auto* controller = core::SaveController::Instance();
    EXPECT_EQ(controller->GetEntityLevel(1), 10);
    EXPECT_EQ(controller->Gold(), 60);
    // The same rule at level 10 gives 20 + 10 x 10 x 9 = 920.
    Tap(Find("UpgradeButton"));  // 920 gold now: refused
    EXPECT_EQ(controller->Gold(), 60);

    Tap(Find("Tabadventure"));
    Frames(10);
    Tap(Find("Stage3"));
    // Checked straight after the tap, before time runs on and the new scene takes over.
    EXPECT_FALSE(ui::GUIManager::Instance()->Interactable()) << "the scene change takes input away";
    Seconds(2.0f);
    ASSERT_EQ(world.ActiveScene(), "GameScene");
    const auto* data = core::GameData::Instance();
    EXPECT_EQ(data->StageIndex, 3);
    EXPECT_EQ(data->LevelId, 3);
    Frames(10);
    auto* battle = world.FindFirst<ui::GamePage>();
    ASSERT_NE(battle, nullptr);
    const ui::UnitCard* archer = nullptr;
    // The card is found by its unit id, so the order of the hand does not matter.
    for (const ui::UnitCard* card : battle->GetCards())
        if (card->Id() == 1) archer = card;
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->elixirCostText->text, "14") << "15 less a tenth level's 1";
    Shot("menu-battle-after-upgrade");
}

TEST_F(Menus, StageThreeIsStartedFromTheMapWonAndItsRewardsFlyHome) {
    core::Save save = WonUpTo(2);
    // Starting from nothing, any gold found later was earned in this battle.
    save.PlayerData.inventory.gold = 0;
    // A seasoned team, so the scripted player wins the battle.
    for (const int id : {1, 2, 3, 4, 100, 101})
        save.PlayerData.upgrades.entityUpgrades.push_back({id, 20});
    ASSERT_NO_FATAL_FAILURE(Start(save));
    Tap(Find("Stage3"));
    Seconds(2.0f);
    ASSERT_EQ(world.ActiveScene(), "GameScene");

    // At double speed: the player summons the dearest card the elixir pays for, and an overwhelming
    // hand from above strikes every Orc soldier on the field, so the stage is won whatever its level.
    GameManager* match = GameManager::Instance();
    ASSERT_NE(match, nullptr);
    // Waits only as long as needed, 30 frames at most; the assertion below tells a start from a
    // wait that ran out.
    for (int i = 0; i < 30 && !match->IsRunning(); ++i)
        Frames(1);
    ASSERT_TRUE(match->IsRunning());
    Tap(Find("TimeScaleBtn"));
    auto* battle = world.FindFirst<ui::GamePage>();
    // The 600 steps of half a second bound the battle at 300 seconds, so one that never ends fails
    // the test and does not hang it.
    for (int step = 0; step < 600 && match->IsRunning(); ++step) {
        // The elixir is read anew at each step. With 10 elixir and cards at 4, 9 and 14, the one
        // at 9 is tapped; of two equal prices the first stays. When nothing can be paid for,
        // dearest stays null and the step goes on without a summon.
        const float elixir = match->HumanPlayer()->PlayerElixirModule()->CurrentValue();
        ui::UnitCard* dearest = nullptr;
        for (ui::UnitCard* card : battle->GetCards())
            if (card->GameElixirCost() <= elixir &&
                (!dearest || card->GameElixirCost() > dearest->GameElixirCost()))
                dearest = card;
        if (dearest) Tap(dearest->Owner());
        // An entry may be empty and an owner may lack a health module, so both are tested before
        // the blow.
        for (const auto& orc : match->OrcPlayer()->GetSoldiers())
            if (orc)
                if (auto* health = orc->Owner().Get<core::HealthModule>())
                    health->TakeDamage({1e6f, 1, 0, false, {}});
        Seconds(0.5f);
    }
    // The loop also ends on a defeat or when its steps run out, so the victory itself has to be
    // checked.
    ASSERT_EQ(match->CurrentState(), GameManager::EState::Victory);
    Seconds(1.5f);
    Tap(Find("ClaimButton"));
    // Kept by value across the scene change, to be compared with the home page's counter.
    const int gold = core::SaveController::Instance()->Gold();
    EXPECT_GT(gold, 0) << "granted and saved by the claim";
    Seconds(2.0f);
    ASSERT_EQ(world.ActiveScene(), "MenuScene");

    // Half a second after the home page shows, the gold flies to its counter.
    const auto* flights = core::TweenRewardManager::Instance();
    ASSERT_NE(flights, nullptr);
    Seconds(0.2f);
    // Counts afresh at each call, so the same lambda serves to wait for the first icon, check
    // their number and see them gone.
    const auto icons = [&] { return flights->Owner().GetAllInChildren<core::TargetTween>().size(); };
    // The frame of the first icon is not fixed, so up to 30 frames are tried one at a time.
    for (int i = 0; i < 30 && icons() == 0; ++i)
        Frames(1);
    EXPECT_GE(icons(), 10u);
    Frames(4);
    Shot("menu-rewards-fly");
    // The pending rewards must be used up once the icons fly, or they would still be there for a
    // later visit.
    EXPECT_TRUE(core::GameData::Instance()->AfterGameSessionRewards.empty());
    EXPECT_TRUE(Stage(4).IsValid()) << "stage 3 is won";
    // The counter is expected to show the whole saved amount here already, before the icons are
    // given their two seconds to land.
    EXPECT_EQ(Find("Gold").FindDeep("Amount")->Get<eng::ui::Text>()->text, std::to_string(gold));
    Seconds(2.0f);
    EXPECT_EQ(icons(), 0u) << "every icon lands and goes";
}

}  // namespace
}  // namespace e2e
