/*
 * Builds the evolve page with ten purchasable slots on a scrolling track and checks buying,
 * pricing, badges, sliders, scrolling and the tips. Two values in the save drive the track: the
 * last slot bought, which decides the one slot that may be bought next, and the gems, which decide
 * whether it can be paid for. Tests set these values, refresh the page or let a frame pass, then
 * act through a slot's click and its tip or call the slot directly. Layout sizes are real numbers
 * here, because the scroll position and the tip's hit test are computed from them.
 */
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/BoostUnlockTip.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolvePage.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

using eng::ui::RectTransform;

// Colours of the price in a tip: white when the gems cover it, red when they fall short.
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};

// The evolve page on a 1000 x 1000 canvas: a 400-high view on a track of ten slots 300 apart
// (slot 1 at the bottom, boost ids 101 to 110), each with its frame, check mark, badge and tip.
class EvolveTrack : public MenuWorld {
protected:
    static constexpr int kSlots = 10;

    void SetUp() override {
        MenuWorld::SetUp();
        eng::TweenManager::Install(world);
        eng::ui::EventSystem::Install(world);
        eng::World::Batch batch(world);
        Box(*root, {500, 500}, {1000, 1000});
        root->Add<eng::ui::Canvas>();
        Box(*pageParent, {500, 500}, {1000, 1000});
        eng::Object& pageObject = Child(*pageParent, "EvolvePage");
        Box(pageObject, {500, 500}, {1000, 1000});
        eng::Object& view = Child(pageObject, "View");
        Box(view, {500, 500}, {600, 400});
        scroll = &view.Add<eng::ui::ScrollRect>();
        scroll->horizontal = false;
        eng::Object& content = Child(view, "Content");
        // With its pivot at the middle of the bottom edge and y = 0, the content rests on the
        // view's lower edge and grows upwards. It is 3000 high in a view of 400, which leaves 2600
        // to scroll.
        Box(content, {300, 0}, {600, 300.0f * kSlots}, {0.5f, 0});
        scroll->content = content.Get<RectTransform>();
        tools = &view.Add<ScrollRectTools>();
        // The top slot first, as the scene lays them out.
        for (int id = kSlots; id >= 1; --id)
            slots.insert(slots.begin(), &Slot(content, id));

        // The slots vector now runs from slot 1 to slot 10, because the loop put each new slot at
        // the front. The children of the content run the other way, from 10 down to 1, so the page
        // cannot number its slots by child order alone.
        page = &pageObject.Add<EvolvePage>();
        page->slotParent = &content;
        page->scrollRectTools = tools;
        eng::Object& bars = Child(pageObject, "Bars");
        page->localSlider = &Child(bars, "Local").Add<eng::ui::Slider>();
        page->globalSlider = &Child(bars, "Global").Add<eng::ui::Slider>();
        tween = &bars.Add<core::ValueTween>();
        tween->duration = 0.5f;
        page->globalSliderTween = tween;
    }

    // Both anchors sit at the parent's lower left corner, so `at` is a plain offset of the pivot
    // from there and sizeDelta is the full size. A transform that already exists is reused, so Box
    // can be applied to objects made elsewhere.
    RectTransform& Box(eng::Object& o, glm::vec2 at, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* rect = o.Get<RectTransform>();
        if (!rect) rect = &o.Add<RectTransform>();
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->pivot = pivot;
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return *rect;
    }

    EvolveSlot& Slot(eng::Object& content, int place) {
        eng::Object& o = Child(content, "Slot" + std::to_string(place));
        // Slot centres lie at 150, 450 and so on up to 2850 for slot 10, which fills the content
        // exactly.
        Box(o, {300, 150 + 300.0f * static_cast<float>(place - 1)}, {600, 300});
        auto& slot = o.Add<EvolveSlot>();
        auto boost = std::make_shared<core::BoostSO>();
        boost->id = 100 + place;
        slot.boostSO = boost;
        slot.frame = &o.Add<eng::ui::Image>();
        slot.lockSprite = "Locked";
        slot.validSprite = "Next";
        slot.claimSprite = "Bought";
        slot.validIcon = &Child(o, "Check");
        slot.notification = &Badge(o, "Badge");
        slot.countText = &Child(o, "Number").Add<eng::ui::Text>();
        eng::Object& tipObject = Child(o, "Tip");
        Box(tipObject, {300, 150}, {200, 100});
        auto& tip = tipObject.Add<core::BoostUnlockTip>();
        tip.frame = &tipObject.Add<eng::ui::Image>();
        tip.unlockBtn = &Child(tipObject, "Unlock");
        tip.costText = &Child(tipObject, "Cost").Add<eng::ui::Text>();
        // The tip starts hidden and a tap on the slot brings it up.
        tipObject.SetActive(false);
        slot.unlockTip = &tip;
        return slot;
    }

    // Sets the gems and notifies the page. Tests that call save->SetGem alone rely on a later
    // frame or on a count taken directly from the save.
    void SetGems(int gems) {
        save->SetGem(gems);
        save->Invoke();
    }
    core::BoostUnlockTip& Tip(int id) { return *slots[static_cast<std::size_t>(id - 1)]->unlockTip; }
    // Where the view stands, as the normalised position that centres a slot.
    glm::vec2 Centred(int id) {
        // The expected position comes from the same function the tools offer, so a comparison with
        // it checks which slot is centred, not the formula itself.
        return ScrollRectTools::CalculateFocusedScrollPosition(
            *scroll, *slots[static_cast<std::size_t>(id - 1)]->Owner().Get<RectTransform>());
    }
    // Moves the progress mark in a copy of the save and puts the copy back. Gems set earlier
    // survive, but no boosts are added, so GetBoosts doesn't reflect slots skipped this way.
    void BuyUpTo(int last) {
        core::Save changed = save->LocalSave();
        changed.PlayerData.evolve.lastSlotClaimed = last;
        save->SetLocalSave(std::move(changed));
    }

    eng::ui::ScrollRect* scroll = nullptr;
    ScrollRectTools* tools = nullptr;
    std::vector<EvolveSlot*> slots;
    EvolvePage* page = nullptr;
    core::ValueTween* tween = nullptr;
};

TEST_F(EvolveTrack, SlotsAreNumberedFromTheBottomAndPricedTenGemsApart) {
    Frame();
    ASSERT_EQ(page->Slots().size(), 10u);
    for (int id = 1; id <= kSlots; ++id) {
        EXPECT_EQ(page->Slots()[static_cast<std::size_t>(id - 1)].Get(),
                  slots[static_cast<std::size_t>(id - 1)]);
        EXPECT_EQ(slots[static_cast<std::size_t>(id - 1)]->countText->text, std::to_string(id));
    }
    // The price is 20 + 10 x id: slot 1 costs 30 and slot 10 costs 120.
    for (const auto& [id, price] : {std::pair(1, 30), std::pair(2, 40), std::pair(5, 70), std::pair(10, 120)})
        EXPECT_EQ(EvolveSlot::GetCostById(id), price) << "slot " << id;
}

TEST_F(EvolveTrack, ANewPlayerBuysSlotOneAndOnlySlotTwoOpens) {
    // Exactly the price of slot 1, so the purchase must be allowed at equality and leaves 0.
    save->SetGem(30);
    Frame();
    EXPECT_EQ(page->GetNotificationCount(), 1);
    EXPECT_EQ(slots[0]->notification->Count(), 1);
    EXPECT_EQ(slots[0]->frame->sprite, "Next");
    EXPECT_EQ(slots[1]->frame->sprite, "Locked");

    slots[0]->OnClick();
    Frame();
    ASSERT_TRUE(Tip(1).unlockBtn->IsShown());
    EXPECT_EQ(Tip(1).costText->text, "30");
    EXPECT_EQ(Tip(1).costText->color, kWhite);
    Tip(1).UpgradeClick();
    Frame();

    EXPECT_EQ(save->Gem(), 0);
    EXPECT_EQ(save->GetBoosts(), (std::vector<int>{101}));
    EXPECT_EQ(StoredSave().PlayerData.evolve.lastSlotClaimed, 1) << "saved at once";
    EXPECT_FALSE(Tip(1).Owner().IsActive()) << "the tip closes";
    // The state table, slot by slot.
    EXPECT_EQ(slots[0]->frame->sprite, "Bought");
    EXPECT_TRUE(slots[0]->validIcon->IsActive());
    EXPECT_EQ(slots[1]->frame->sprite, "Next");
    EXPECT_FALSE(slots[1]->validIcon->IsActive());
    EXPECT_EQ(slots[2]->frame->sprite, "Locked");
    // Slot 2 is next but costs 40, and a badge needs both the right place on the track and enough
    // gems.
    for (EvolveSlot* slot : slots)
        EXPECT_EQ(slot->notification->Count(), 0) << "no gems left";
    EXPECT_EQ(page->GetNotificationCount(), 0);

    slots[1]->OnClick();
    Frame();
    EXPECT_EQ(Tip(2).costText->text, "40");
    EXPECT_EQ(Tip(2).costText->color, kRed);
    Tip(2).UpgradeClick();  // short of gems: nothing bought, the tip closes
    EXPECT_EQ(save->LastNormalEvolveClaimedId(), 1);
    EXPECT_FALSE(Tip(2).Owner().IsActive());
}

TEST_F(EvolveTrack, OnlyTheNextSlotCanBeBoughtWhateverTheGems) {
    save->SetGem(1000);
    Frame();
    // Slot 5 is affordable but four places too early. Its tip still opens and shows the price,
    // without the unlock button.
    slots[4]->OnClick();
    Frame();
    EXPECT_EQ(Tip(5).costText->text, "70");
    EXPECT_FALSE(Tip(5).unlockBtn->IsActive());
    slots[4]->UnlockBoost();  // a call that skips the missing button
    EXPECT_EQ(save->LastNormalEvolveClaimedId(), 0);
    EXPECT_EQ(save->Gem(), 1000);
    EXPECT_TRUE(save->GetBoosts().empty());
}

TEST_F(EvolveTrack, TheGlobalSliderAnimatesOneStepAfterAPurchase) {
    BuyUpTo(2);
    // Slot 3 costs 20 + 30 = 50, so this pays for exactly one purchase.
    save->SetGem(50);
    Frame();
    // Ten slots have nine steps between them, so two bought gives 2 / 9.
    EXPECT_FLOAT_EQ(page->globalSlider->Value(), 2.0f / 9);
    EXPECT_FLOAT_EQ(page->localSlider->Value(), 2.0f / 9);
    slots[2]->UnlockBoost();
    EXPECT_EQ(save->LastNormalEvolveClaimedId(), 3);
    // No frame has passed since the purchase, so the animation is still at its start, running from
    // the old value to the new one.
    EXPECT_FLOAT_EQ(tween->StartValue(), 2.0f / 9);
    EXPECT_FLOAT_EQ(tween->EndValue(), 3.0f / 9);
    EXPECT_TRUE(tween->IsRunning());
    EXPECT_FLOAT_EQ(page->localSlider->Value(), 3.0f / 9) << "the refresh sets it at once";
}

TEST_F(EvolveTrack, ThePageSnapsToTheNextSlotOrTheLastOne) {
    struct Case {
        int bought;
        int centred;  // 0: the view stays where the scene put it
    };
    // Nothing bought leaves the view alone, three bought centres slot 4, and a full track centres
    // slot 10, since there is no slot 11.
    for (const Case c : {Case{0, 0}, Case{3, 4}, Case{kSlots, kSlots}}) {
        BuyUpTo(c.bought);
        // Puts the view back to the middle, so that a result left by the case before cannot pass
        // for this one.
        scroll->SetNormalizedPosition({0, 0.5f});
        page->Snap();
        const glm::vec2 expected = c.centred ? Centred(c.centred) : glm::vec2(0, 0.5f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), expected.y, 1e-4f) << c.bought << " bought";
    }
    BuyUpTo(kSlots);
    SetGems(100000);
    EXPECT_EQ(page->GetNotificationCount(), 0) << "the track is complete";
}

TEST_F(EvolveTrack, TheBadgeCountsTheTrackWhileThePageIsHidden) {
    save->SetGem(40);
    BuyUpTo(1);
    Frame();
    page->Owner().SetActive(false);
    EXPECT_EQ(page->GetNotificationCount(), 1);
    // Slot 2 costs 40, so one gem less clears the count. Nothing is notified here, so the hidden
    // page has to work the number out from the save on each call.
    save->SetGem(39);
    EXPECT_EQ(page->GetNotificationCount(), 0);
}

TEST_F(EvolveTrack, ATappedSlotScrollsIntoViewAndItsTipClosesOnAReleaseOutside) {
    save->SetGem(1000);
    BuyUpTo(1);
    Frame();
    slots[4]->OnClick();
    EXPECT_TRUE(tools->IsSnapping());
    // Slightly more than the half second of the scroll, so that rounding over the 0.02 steps
    // cannot leave it unfinished.
    test_support::StepSeconds(world, 0.52f, 0.02f);
    EXPECT_FALSE(tools->IsSnapping()) << "half a second";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), Centred(5).y, 1e-3f);

    core::BoostUnlockTip& tip = Tip(5);
    ASSERT_TRUE(tip.Owner().IsActive());
    const eng::ui::Quad corners = tip.Owner().Get<RectTransform>()->ScreenCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the tip.
    tip.HandleClick((corners[0] + corners[2]) * 0.5f);
    EXPECT_TRUE(tip.Owner().IsActive()) << "a release on the tip's background";
    slots[4]->OnClick();
    EXPECT_TRUE(tip.Owner().IsActive()) << "a second tap on the slot changes nothing";
    // 50 units beyond a corner in both directions, clearly outside the tip's rectangle.
    tip.HandleClick(corners[0] - glm::vec2(50, 50));
    EXPECT_FALSE(tip.Owner().IsActive()) << "a release outside";
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
