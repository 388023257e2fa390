/*
 * Checks the successes popup, whose slots have targets that rise level by level and pay gems for
 * each level the save's counter has reached. A test sets counters, opens a popup built from
 * SuccessSpec values, claims, and compares the widgets, the gems and the stored level. The
 * recorded level is the next one to claim, starting at 1, so its distance to the level the counter
 * has reached is what a slot can still pay. Counters set before Open need no announcement; SetOrcs
 * saves and notifies, so an open popup follows it.
 */
#include <string>
#include <vector>

#include "game/Scripts/Canvas/MenuScene/Popup/Success/SuccessPopup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Success/SuccessSlot.h"
#include "game/Scripts/Canvas/PlaceholderPage.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

using Type = QuestSlot::UpgradeValueType;

// One slot of the popup under test. With base 1 and upgrade 1, which the popup tests use
// throughout, level n needs a counter of n. Rewards of 5 and 3 make the levels pay 5, 8, 11 and so
// on.
struct SuccessSpec {
    int id;
    int maxLevel;
    int base, upgrade;
    Type type;
    int baseReward = 5, upgradeReward = 5;
};

// A successes popup of the given slots, as its template makes it, opened on a page; the counters
// are the save's (orcs killed is success 6, battles won 12, towers built 9).
class Successes : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        page = &Child(*pageParent, "Page").Add<PlaceholderPage>();
    }

    static eng::TemplateRef Template(std::vector<SuccessSpec> specs) {
        // The specs are captured by value because the template is run later, when the popup is
        // created, and the parameter is gone by then.
        return eng::MakeTemplate("Successes", [specs](eng::Object& root) {
            eng::World& w = root.GetWorld();
            auto& popup = root.Add<SuccessPopup>();
            eng::Object& parent = w.Create("Slots", &root);
            popup.slotParent = &parent;
            popup.progressText = &w.Create("Share", &root).Add<eng::ui::Text>();
            popup.progressSlider = &w.Create("ShareBar", &root).Add<eng::ui::Slider>();
            for (const SuccessSpec& s : specs) {
                eng::Object& o = w.Create("Success" + std::to_string(s.id), &parent);
                auto& slot = o.Add<SuccessSlot>();
                slot.id = s.id;
                slot.maxLevel = s.maxLevel;
                slot.baseTargetValue = s.base;
                slot.upgradeTargetValue = s.upgrade;
                slot.upgradeTargetValueType = s.type;
                slot.baseReward = s.baseReward;
                slot.upgradeReward = s.upgradeReward;
                slot.defaultFrameSprite = "Default";
                slot.finishedFrameSprite = "Finished";
                slot.frame = &w.Create("Frame", &o).Add<eng::ui::Image>();
                slot.validIcon = &w.Create("Check", &o);
                slot.btn = &w.Create("Claim", &o).Add<eng::ui::Button>();
                slot.progressSlider = &w.Create("Bar", &o).Add<eng::ui::Slider>();
                slot.progressText = &w.Create("Progress", &o).Add<eng::ui::Text>();
                slot.rewardAmount1Txt = &w.Create("Reward", &o).Add<eng::ui::Text>();
                slot.countTxt = &w.Create("Count", &o).Add<eng::ui::Text>();
            }
        });
    }

    // The two frames let the popup settle before a test reads it. Callers check the pointer first,
    // since Slot takes a reference.
    SuccessPopup* Open(std::vector<SuccessSpec> specs) {
        auto* popup = page->CreateNewPopup<SuccessPopup>(Template(std::move(specs)));
        Frames(2);
        return popup;
    }
    // The cast holds because Template puts nothing but SuccessSlot components in the popup. An
    // unknown id fails the test but still returns the first slot, so that the caller has a valid
    // reference; the popup must therefore have at least one slot.
    SuccessSlot& Slot(SuccessPopup& popup, int id) {
        for (QuestSlot* slot : popup.Slots(true))
            if (slot->Id() == id) return *static_cast<SuccessSlot*>(slot);
        ADD_FAILURE() << "no slot " << id;
        return *static_cast<SuccessSlot*>(popup.Slots(true).front());
    }
    void SetOrcs(int n) {
        save->SetOrcKilledCount(n);
        save->SaveAndInvoke(false);
    }

    PlaceholderPage* page = nullptr;
};

TEST_F(Successes, TargetsGrowByTheirKindAndLevelsCountTheTargetsReached) {
    // A bare slot, with no object or popup around it: targets, levels and rewards are worked out
    // from its number fields alone.
    SuccessSlot slot;
    slot.maxLevel = 4;
    slot.baseTargetValue = 10;
    slot.upgradeTargetValue = 5;
    struct Case {
        Type type;
        std::vector<int> targets;  // levels 1 to 5: the fifth counts as the fourth
    };
    // Static and Linear both add 5 a level. In Sequence the step grows too: 10, then +15, +20 and
    // +25, which gives 10, 25, 45, 70.
    for (const Case& c : {Case{Type::Static, {10, 15, 20, 25, 25}}, Case{Type::Linear, {10, 15, 20, 25, 25}},
                          Case{Type::Sequence, {10, 25, 45, 70, 70}}}) {
        slot.upgradeTargetValueType = c.type;
        for (int level = 1; level <= 5; ++level)
            EXPECT_EQ(slot.GetTargetValue(level), c.targets[static_cast<std::size_t>(level - 1)])
                << static_cast<int>(c.type) << " level " << level;
    }
    // A target counts as reached when the value equals it: 69 passes 10, 25 and 45 and gives level
    // 4, while 70 gives 5. That is maxLevel + 1, where 9999 stays as well.
    slot.upgradeTargetValueType = Type::Sequence;
    // The first level whose target is not reached, at most the one past the last.
    for (const auto& [value, level] :
         std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 2}, {25, 3}, {69, 4}, {70, 5}, {9999, 5}})
        EXPECT_EQ(slot.GetCurrentLevel(value), level) << value;
    // Level 4 pays 5 + 3 x 3 = 14. Level 9 lies past maxLevel and pays the same as level 4.
    slot.baseReward = 5;
    slot.upgradeReward = 3;
    EXPECT_EQ(slot.GetRewardValue(1), 5);
    EXPECT_EQ(slot.GetRewardValue(4), 14);
    EXPECT_EQ(slot.GetRewardValue(9), 14);
}

TEST_F(Successes, EachTapClaimsOneReachedLevelAndPaysItsOwnGems) {
    SetOrcs(2);
    // Targets are 1, 2, 3 and rewards 5, 8, 11. Two orcs reach the first two levels, hence a badge
    // of 2 while the text still shows the first target, 2/1.
    SuccessPopup* popup = Open({{6, 3, 1, 1, Type::Linear, 5, 3}});
    ASSERT_NE(popup, nullptr);
    SuccessSlot& slot = Slot(*popup, 6);
    EXPECT_EQ(slot.progressText->text, "2/1");
    EXPECT_EQ(slot.rewardAmount1Txt->text, "5");
    EXPECT_EQ(slot.frame->sprite, "Finished");
    EXPECT_TRUE(slot.btn->interactable);
    EXPECT_EQ(popup->GetNotificationCount(), 2);

    slot.OnClaimBtnClicked();
    EXPECT_EQ(save->Gem(), 5);
    slot.OnClaimBtnClicked();
    EXPECT_EQ(save->Gem(), 5 + 8);
    EXPECT_EQ(StoredSave().PlayerData.inventory.gem, 13);
    // Two levels are claimed, so the next to claim, 3, is what gets stored. Success 6 is the only
    // one recorded here, which puts it at index 0.
    EXPECT_EQ(StoredSave().PlayerData.homeFeatures.globalQuests.at(0).level, 3);
    EXPECT_EQ(slot.progressText->text, "2/3");
    EXPECT_EQ(slot.countTxt->text, "(2/3)");
    EXPECT_EQ(slot.frame->sprite, "Default");
    EXPECT_FALSE(slot.btn->interactable);
    EXPECT_FALSE(slot.validIcon->IsShown());

    // Nothing left to claim: a tap pays nothing.
    slot.OnClaimBtnClicked();
    EXPECT_EQ(save->Gem(), 13);

    // Five orcs pass the last target of 3. The progress text shows the counter uncapped, 5/3,
    // while the level count stops at 3/3.
    SetOrcs(5);
    slot.OnClaimBtnClicked();
    EXPECT_EQ(save->Gem(), 13 + 11);
    EXPECT_EQ(slot.progressText->text, "5/3");
    EXPECT_EQ(slot.countTxt->text, "(3/3)");
    EXPECT_TRUE(slot.validIcon->IsShown());
    EXPECT_EQ(popup->GetNotificationCount(), 0);
    // With the last level claimed the total stays at 5 + 8 + 11 = 24, however far the counter has
    // gone.
    slot.OnClaimBtnClicked();
    EXPECT_EQ(save->Gem(), 24);
}

TEST_F(Successes, AClaimReadsTheCounterAsItIsNotAsItWasDrawn) {
    SetOrcs(1);
    SuccessPopup* popup = Open({{6, 3, 1, 1, Type::Linear}});
    ASSERT_NE(popup, nullptr);
    // The counter drops behind the popup's back (a cloud save with less progress, announced later).
    save->SetOrcKilledCount(0);
    // The slot was drawn with level 1 claimable for 5 gems, and nothing has told it otherwise. The
    // claim has to read the counter again and find 0, below the target of 1.
    Slot(*popup, 6).OnClaimBtnClicked();
    EXPECT_EQ(save->Gem(), 0);
}

TEST_F(Successes, ABadgeNeverGoesBelowZero) {
    // More levels recorded than the counter reaches (an older counter, a restored save).
    save->UpgradeGlobalQuestLevel(12, 4);
    // One battle reaches only the first level, behind what is recorded for success 12, so a plain
    // difference would be negative.
    save->SetBattleVictoryCount(1);
    SuccessPopup* popup = Open({{12, 5, 1, 1, Type::Linear}, {6, 5, 1, 1, Type::Linear}});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Slot(*popup, 12).GetNotificationCount(1), 0);
    EXPECT_EQ(popup->GetNotificationCount(), 0);
    // Success 6 now has two levels waiting. A negative share from success 12 would pull the sum
    // below 2.
    SetOrcs(2);
    EXPECT_EQ(popup->GetNotificationCount(), 2);
}

TEST_F(Successes, OpensWithTheMostClaimableFirstAndShowsTheShareClaimed) {
    save->SetTowerConstructionCount(1);  // success 9: one level waits
    save->SetBattleVictoryCount(2);      // success 12: two
    save->UpgradeGlobalQuestLevel(12, 0);
    save->UpgradeGlobalQuestLevel(6, 3);  // three levels of orcs already claimed
    save->SetOrcKilledCount(3);
    SuccessPopup* popup =
        Open({{6, 5, 1, 1, Type::Linear}, {12, 5, 1, 1, Type::Linear}, {9, 5, 1, 1, Type::Linear}});
    ASSERT_NE(popup, nullptr);
    // Success 12 has two levels to claim, 9 has one and 6 has none, so the template's order 6, 12,
    // 9 comes out as 12, 9, 6.
    std::vector<int> order;
    for (QuestSlot* slot : popup->Slots())
        order.push_back(slot->Id());
    EXPECT_EQ(order, (std::vector<int>{12, 9, 6}));
    // Three levels claimed out of 3 slots x 5 levels = 15.
    EXPECT_EQ(popup->progressText->text, "20%");
    EXPECT_FLOAT_EQ(popup->progressSlider->NormalizedValue(), 0.2f);

    // Later refreshes keep the order.
    Slot(*popup, 12).OnClaimBtnClicked();
    Slot(*popup, 12).OnClaimBtnClicked();
    order.clear();
    for (QuestSlot* slot : popup->Slots())
        order.push_back(slot->Id());
    EXPECT_EQ(order, (std::vector<int>{12, 9, 6}));
    // Five of 15 levels. Success 12 has nothing left to claim while 9 still has one, so sorting
    // again would have moved 12 down.
    EXPECT_EQ(popup->progressText->text, "33%");
}

TEST_F(Successes, EachKindFollowsItsCounter) {
    WinUpTo(7, 2);
    save->SetEliteOrcKilledCount(3);
    save->SetSoldierSummonedCount(40);
    save->SetStructureKilledCount(6);
    save->SetTowerConstructionCount(9);
    save->SetBattleVictoryCount(8);
    save->SetDailyQuestCompletedCount(4);
    SetLevels({{1, 30}, {2, 12}, {100, 30}});
    save->AddBoost(3);
    save->AddBoost(5);
    SetOrcs(120);
    // Pairs of success id and expected counter. Id 1 gives the last stage won and id 2 gives 16,
    // which is two for each of the stages 0 to 7; id 11 gives 30, the highest level set above. Ids
    // 0 and 13 have no counter and give 0.
    const std::vector<std::pair<int, int>> counters{{1, 7},   {2, 16}, {3, 4}, {4, 2}, {5, 3},
                                                    {6, 120}, {7, 40}, {8, 6}, {9, 9}, {10, 2},
                                                    {11, 30}, {12, 8}, {0, 0}, {13, 0}};
    for (const auto& [id, value] : counters)
        EXPECT_EQ(SuccessPopup::GetGlobalQuestAmountById(id), value) << id;
    // With stages and levels cleared the stage counter falls to 0, but the level counter falls
    // only to 1, the level of a unit that has no entry.
    SetStages({});
    SetLevels({});
    EXPECT_EQ(SuccessPopup::GetGlobalQuestAmountById(1), 0);
    EXPECT_EQ(SuccessPopup::GetGlobalQuestAmountById(11), 1);
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
