/*
 * Checks the shop page against a save: what a gold pack pays and costs, how the free gem slots
 * open one after another, and when a requested section is used up. The fixture builds the page
 * hidden, so a test decides when it first shows by calling Show. Slots are clicked directly, then
 * the widgets, the save in memory and the one read back by StoredSave are compared.
 * ShopPage::RedirectionId is static and outlives the page, so it is cleared on both sides of a
 * test.
 */
#include <string>
#include <vector>

#include "game/Scripts/Canvas/GlobalCanvas/GlobalMessageManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/MessageWidget.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/FreeGemSlot.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/GoldSlot.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/ShopPage.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

// The shop page, hidden as a tab is before it is chosen: a gold pack of 10 victories for 20 gems,
// three free gem slots (5, 10, 15 gems), and a toast manager that counts its refusals.
class Shop : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        ShopPage::RedirectionId = 0;
        eng::World::Batch batch(world);
        eng::Object& messages = Child(*root, "Messages");
        toasts = &messages.Add<core::GlobalMessageManager>();
        toasts->messageParent = &Child(messages, "Toasts");
        toasts->pfNegativeMessage = eng::MakeTemplate("Toast", [](eng::Object& o) {
            auto& widget = o.Add<MessageWidget>();
            widget.canvasGroup = &o.Add<eng::ui::InputGroup>();
            o.Add<eng::ui::Text>();
            widget.lse = &o.Add<eng::loc::LocalizedText>();
        });
        eng::Object& pageObject = Child(*pageParent, "Shop");
        pageObject.Add<eng::ui::InputGroup>();
        eng::Object& packs = Child(pageObject, "Packs");
        eng::Object& gems = Child(pageObject, "Gems");
        eng::Object& packObject = Child(packs, "Pack");
        pack = &packObject.Add<GoldSlot>();
        pack->gemCost = 20;
        pack->goldMultiplicator = 10;
        pack->priceText = &Child(packObject, "Price").Add<eng::ui::Text>();
        pack->rewardAmountText = &Child(packObject, "Amount").Add<eng::ui::Text>();
        // Ids run from 1 while the vector counts from 0, so free[0] is slot 1. Rewards of 5 times
        // the id let the gem total tell which slots paid.
        for (int id = 1; id <= 3; ++id) {
            eng::Object& o = Child(gems, "Free" + std::to_string(id));
            auto& slot = o.Add<FreeGemSlot>();
            slot.id = id;
            slot.gemReward = 5 * id;
            slot.btn = &Child(o, "Button").Add<eng::ui::Button>();
            slot.amountText = &Child(o, "Amount").Add<eng::ui::Text>();
            slot.claimGroup = &Child(o, "Claimed");
            slot.validGroup = &Child(o, "Valid");
            slot.notificationWidget = &Badge(o, "Badge");
            free.push_back(&slot);
        }
        page = &pageObject.Add<ShopPage>();
        page->goldSlotParent = &packs;
        page->freeSlotParent = &gems;
        pageObject.SetActive(false);
    }
    void TearDown() override {
        ShopPage::RedirectionId = 0;
        MenuWorld::TearDown();
    }
    void Show() {
        page->SetDisable(false);
        Frames(2);
    }
    // Counts the toasts present now by the MessageWidget on each, not the toasts ever shown.
    int Toasts() { return static_cast<int>(toasts->messageParent->GetAllInChildren<MessageWidget>().size()); }

    core::GlobalMessageManager* toasts = nullptr;
    ShopPage* page = nullptr;
    GoldSlot* pack = nullptr;
    std::vector<FreeGemSlot*> free;
};

TEST_F(Shop, APackPaysItsVictoriesWorthOfTheLastStageWon) {
    // -1 stands for no stage won. The pack is worth 10 victories, at 10 gold each on an empty
    // save, 90 once stage 3 is won and 230 once stage 10 is.
    for (const auto& [last, gold] : std::vector<std::pair<int, int>>{{-1, 100}, {3, 900}, {10, 2300}}) {
        if (last < 0)
            SetStages({});
        else
            WinUpTo(last);
        EXPECT_EQ(pack->GetGoldReward(), gold) << last;
    }
    // The multiplier may be fractional: stage 10 is still the last one won, so 2.5 x 230 = 575.
    pack->goldMultiplicator = 2.5f;
    EXPECT_EQ(pack->GetGoldReward(), 575);
}

TEST_F(Shop, BuyingAPackCostsItsGemsOrShowsTheGemToastAndChangesNothing) {
    WinUpTo(3);
    // One gem short of the price. The page is still hidden, so a plain Save is enough: Show
    // refreshes the slot afterwards.
    save->SetGem(19);
    save->Save(false);
    Show();
    EXPECT_EQ(pack->priceText->text, "20");
    EXPECT_EQ(pack->rewardAmountText->text, "900");
    EXPECT_EQ(pack->rewardAmountText->color, GoldSlot::TooDearColour);
    pack->Clicked();
    EXPECT_EQ(Toasts(), 1);
    EXPECT_EQ(save->Gem(), 19);
    EXPECT_EQ(save->Gold(), 0);

    save->SetGem(20);
    // The page is shown now, so the change must be announced for the colour to follow. Exactly 20
    // gems is enough.
    save->SaveAndInvoke(false);
    EXPECT_EQ(pack->rewardAmountText->color, GoldSlot::AffordableColour);
    pack->Clicked();
    // The stored save is read here, so the purchase has to save by itself: 20 - 20 gems, and 10 x
    // 90 gold.
    EXPECT_EQ(StoredSave().PlayerData.inventory.gem, 0);
    EXPECT_EQ(StoredSave().PlayerData.inventory.gold, 900);
    EXPECT_EQ(pack->rewardAmountText->color, GoldSlot::TooDearColour);
    // Still the toast of the refused click; the purchase added none.
    EXPECT_EQ(Toasts(), 1);
}

TEST_F(Shop, FreeGemsAreGivenOnceEachInOrder) {
    // The badge reads the slots while the page is hidden, before it ever showed.
    EXPECT_EQ(page->GetNotification(), 1);
    Show();
    // A slot is claimed, valid when its turn has come, or neither while it waits for the one
    // before it.
    struct State {
        bool claimed, valid;
    };
    // Needs one state per slot, since states is indexed by the position in free. Button and badge
    // follow valid, so claimed and waiting slots alike have an inactive button and a count of 0.
    const auto expect = [this](std::vector<State> states) {
        for (std::size_t i = 0; i < free.size(); ++i) {
            SCOPED_TRACE("slot " + std::to_string(i + 1));
            EXPECT_EQ(free[i]->claimGroup->IsShown(), states[i].claimed);
            EXPECT_EQ(free[i]->validGroup->IsShown(), states[i].valid);
            EXPECT_EQ(free[i]->btn->interactable, states[i].valid);
            EXPECT_EQ(free[i]->notificationWidget->Count(), states[i].valid ? 1 : 0);
        }
    };
    EXPECT_EQ(free[0]->amountText->text, "+5");
    expect({{false, true}, {false, false}, {false, false}});

    int claims = 0;
    // Listens on the slot that is first clicked out of turn: a refused click must not raise the
    // event, so the count ends at 1, not 2.
    free[2]->OnRewardClaimed.Add([&claims] { ++claims; });
    free[2]->OnClicked();  // not its turn
    EXPECT_EQ(save->Gem(), 0);
    free[0]->OnClicked();
    free[0]->OnClicked();  // already given
    EXPECT_EQ(StoredSave().PlayerData.inventory.gem, 5);
    // Progress is one number, the id of the last slot claimed: 1 means slot 1 is done, slot 2 is
    // next and slot 3 waits.
    EXPECT_EQ(StoredSave().PlayerData.shop.lastFreeGemClaimed, 1);
    expect({{true, false}, {false, true}, {false, false}});
    free[1]->OnClicked();
    free[2]->OnClicked();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(save->Gem(), 5 + 10 + 15);
    expect({{true, false}, {true, false}, {true, false}});
    EXPECT_EQ(page->GetNotification(), 0);
}

TEST_F(Shop, TheAskedSectionIsConsumedByTheNextShowingOnly) {
    ShopPage::RedirectionId = 2;
    Show();
    EXPECT_EQ(ShopPage::RedirectionId, 0);
    // Asked while shown: kept for the next showing.
    ShopPage::RedirectionId = 3;
    Frames(2);
    EXPECT_EQ(ShopPage::RedirectionId, 3);
    // Hiding the page must leave the request alone as well.
    page->SetDisable(true);
    Frames(1);
    EXPECT_EQ(ShopPage::RedirectionId, 3);
    // Each showing refreshes: a save changed while hidden shows at once.
    WinUpTo(10);
    // Set without an announcement, so it is the refresh on showing that makes the pack of 20 gems
    // affordable.
    save->SetGem(50);
    Show();
    EXPECT_EQ(ShopPage::RedirectionId, 0);
    EXPECT_EQ(pack->rewardAmountText->text, "2300");
    EXPECT_EQ(pack->rewardAmountText->color, GoldSlot::AffordableColour);
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
