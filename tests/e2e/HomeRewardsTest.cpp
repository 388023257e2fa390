/*
 * Plays the reward features of the home scene with taps on the screen, then checks both what is
 * shown and what SaveController holds. Each test starts from a save with known amounts, so the
 * balances after a purchase or a spin can be worked out beforehand. The second test goes through
 * benedictions, daily reward and wheel in one running scene, closing a popup before it taps the
 * button of the next.
 */
#include <string>
#include <vector>

#include "game/Scripts/Canvas/MenuScene/EvolvePage/BoostUnlockTip.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolvePage.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionSlot.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionsPopup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/DailyReward/DailyRewardPopup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/LuckyWheel/LuckyWheelPopup.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"
#include "game/Scripts/Cloud/Admob/RewardedAdsBtn.h"
#include "tests/e2e/OnScreenMenu.h"

namespace e2e {
namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

// A player who has won the first stages, with gems for one boost of the track and some to spare.
core::Save Player(int gems) {
    core::Save save;
    for (int id = 0; id <= 4; ++id)
        save.PlayerData.adventure.stages.push_back({id, 3});
    save.PlayerData.inventory.gold = 900;
    save.PlayerData.inventory.gem = gems;
    // A single ticket, so that one spin brings the wheel's counter down to x0.
    save.PlayerData.inventory.luckyTicket = 1;
    return save;
}

class HomeRewards : public OnScreenMenu {
protected:
    void SetUp() override {
        // The selection is static and outlives a test, so it is cleared before the base class sets
        // up the next one.
        ui::UpgradePage::SelectedUnitId = 0;
        OnScreenMenu::SetUp();
    }
    // The part is a path below the slot, such as "UnlockTip/Frame/Body/UnlockButton". When it is
    // missing, the failure is recorded and a new placeholder object returned, so the caller still
    // gets a valid reference and the test runs on to its next check.
    eng::Object& InSlot(int id, const std::string& part) {
        eng::Object* o = Find("Slot" + std::to_string(id)).Find(part);
        if (!o) ADD_FAILURE() << "no " << part << " in slot " << id;
        return o ? *o : world.Create("Missing");
    }
};

TEST_F(HomeRewards, AnEvolveBoostIsBoughtWithPushedTapsAndSaved) {
    // A fatal assertion inside Start leaves only Start itself; this wrapper ends the test as well,
    // before it taps on a scene that did not open.
    ASSERT_NO_FATAL_FAILURE(Start(Player(45)));
    Tap(Find("Tabevolve"));
    Frames(15);
    Shot("evolve-track");
    auto* page = world.FindFirst<ui::EvolvePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->Slots().size(), 2u);

    // Slot 2 is tried while slot 1 is still unclaimed: its tip must open, but without a button to
    // buy.
    Tap(InSlot(2, "Medallion"));
    Frames(20);
    Shot("evolve-tip-locked");
    EXPECT_TRUE(InSlot(2, "UnlockTip").IsShown());
    EXPECT_FALSE(InSlot(2, "UnlockTip/Frame/Body/UnlockButton").IsShown()) << "slot 1 comes first";
    Tap(glm::vec2(120, 660));  // outside the tip
    EXPECT_FALSE(InSlot(2, "UnlockTip").IsShown());

    Tap(InSlot(1, "Medallion"));
    Frames(20);
    Shot("evolve-tip-next");
    ASSERT_TRUE(InSlot(1, "UnlockTip/Frame/Body/UnlockButton").IsShown());
    Tap(InSlot(1, "UnlockTip/Frame/Body/UnlockButton"));
    Frames(30);
    Shot("evolve-bought");
    auto* controller = core::SaveController::Instance();
    // The boost of slot 1 costs 30 gems: 45 - 30 = 15.
    EXPECT_EQ(controller->Gem(), 15);
    EXPECT_EQ(controller->LastNormalEvolveClaimedId(), 1);
    ASSERT_EQ(controller->GetBoosts().size(), 1u);
    // Slot names count from 1 and the list from 0, so entry 0 is the boost bought in Slot1.
    EXPECT_EQ(controller->GetBoosts()[0], page->Slots()[0]->boostSO->id);
    EXPECT_FALSE(InSlot(1, "UnlockTip").IsShown());
    EXPECT_TRUE(InSlot(1, "Medallion/Check").IsShown());
    // With 15 gems left, the price in the next slot's tip has to turn red.
    EXPECT_EQ(InSlot(2, "UnlockTip").Get<core::BoostUnlockTip>()->costText->color, glm::vec4(1, 0, 0, 1))
        << "40 gems for slot 2: too dear";
}

TEST_F(HomeRewards, ABenedictionTheDailyRewardAndAWheelSpinAreClaimedWithPushedTaps) {
    ASSERT_NO_FATAL_FAILURE(Start(Player(45)));
    auto* controller = core::SaveController::Instance();

    Tap(*Find("Benediction").Find("Button"));
    Frames(15);
    auto* benedictions = world.FindFirst<ui::BenedictionsPopup>();
    ASSERT_NE(benedictions, nullptr);
    Shot("benedictions");
    EXPECT_EQ(benedictions->GetNotificationCount(), 3);
    ui::BenedictionSlot* attack = nullptr;
    // The slot is picked by its type, so the test does not depend on the order in which the slots
    // are found.
    for (ui::BenedictionSlot* slot : world.FindAll<ui::BenedictionSlot>())
        if (slot->type == ui::BenedictionSlot::EType::Attack) attack = slot;
    ASSERT_NE(attack, nullptr);
    // The ad itself is the advertising service's: its reward arrives as the button's event.
    attack->btn->Owner().Find("RewardedAd")->Get<ui::RewardedAdsBtn>()->OnRewardEvent.Invoke();
    Frames(10);
    Shot("benedictions-attack-running");
    EXPECT_TRUE(controller->HasAttackBoost());
    EXPECT_TRUE(attack->timerContent->IsShown());
    benedictions->Close();
    Frames(5);

    // Read after the benediction and before the daily reward opens, so the rise checked below
    // belongs to the daily reward alone.
    const int gold = controller->Gold();
    Tap(*Find("DailyGift").Find("Button"));
    Frames(15);
    ASSERT_NE(world.FindFirst<ui::DailyRewardPopup>(), nullptr);
    Shot("daily-reward");
    // The count is already 1 before the claim: it tells the day reached, not the rewards taken.
    EXPECT_EQ(controller->DailyRewardDayCount(), 1);
    Tap(Find("Day1"));
    Frames(30);
    Shot("daily-reward-claimed");
    EXPECT_GT(controller->Gold(), gold);
    EXPECT_TRUE(controller->IsDailyRewardClaimed(1));
    world.FindFirst<ui::DailyRewardPopup>()->Close();
    Frames(5);

    // Must be a copy. The inventory read after the spin is a reference to the live one, and two
    // references would compare it with itself.
    const core::PlayerData::Inventory before = controller->PlayerData().inventory;
    Tap(*Find("Wheel").Find("Button"));
    Frames(15);
    auto* wheel = world.FindFirst<ui::LuckyWheelPopup>();
    ASSERT_NE(wheel, nullptr);
    Shot("lucky-wheel");
    Tap(Find("SpinButton"));
    Seconds(0.6f);
    Shot("lucky-wheel-spinning");
    // The ticket went at once; a ticket drawn is stored at once too but shows when the spin ends.
    EXPECT_EQ(wheel->amountTicketTxt->text, "x0");
    // Looked at twice: still turning after 0.6 seconds, at rest after 1.5 more.
    EXPECT_TRUE(wheel->IsSpinning());
    Seconds(1.5f);
    Shot("lucky-wheel-stopped");
    EXPECT_FALSE(wheel->IsSpinning());
    const core::PlayerData::Inventory& after = controller->PlayerData().inventory;
    // The segment is drawn at random, so any of the three payments will do. A drawn ticket
    // replaces the one spent, 1 - 1 + 1 = 1, which is why it shows as an equal count and not a
    // higher one.
    EXPECT_TRUE(after.gold > before.gold || after.gem > before.gem || after.luckyTicket == before.luckyTicket)
        << "the drawn segment paid";
}

}  // namespace
}  // namespace e2e
