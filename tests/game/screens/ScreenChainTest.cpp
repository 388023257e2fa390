/*
 * Checks the chain of pages and popups: which screen is current, which ones below it are hidden or
 * closed to input, and when each is refreshed. Tests open counting screens from templates, run a
 * frame, and compare the refreshes counter before and after a step. Closing has two parts: the
 * current screen changes and listeners run within Close, while the object itself is gone after the
 * next frame. Tests that look at a popup after that frame therefore hold it through eng::Ref. The
 * curtain test at the end checks that loading blocks input on the page.
 */
#include <string>
#include <vector>

#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalCanvas.h"
#include "tests/game/screens/ScreenFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

class ScreenChain : public ScreenWorld {
protected:
    // Runs one frame after opening, so the page is past its opening work when a test starts to
    // count.
    TestPage& OpenFirstPage() {
        auto* page = manager->CreateNewPage<TestPage>(PageTemplate("Home"), true);
        Frame();
        return *page;
    }
};

TEST_F(ScreenChain, PopupsClosedInTurnShowTheOneBelowRefreshedOnce) {
    TestPage& page = OpenFirstPage();
    std::vector<eng::Ref<TestPopup>> popups;
    for (const char* name : {"A", "B", "C"})
        popups.emplace_back(page.CreateNewPopup<TestPopup>(PopupTemplate(name)));
    Frame();
    // Each new popup hides the one below it, so of A, B and C only C is shown.
    EXPECT_TRUE(popups[0]->Disable());
    EXPECT_TRUE(popups[1]->Disable());
    EXPECT_FALSE(popups[2]->Disable());
    EXPECT_EQ(page.CurrentPopup(), popups[2].Get());

    for (int top = 2; top >= 0; --top) {
        // An address no popup has. It differs from null as well, so the check after the last close
        // cannot pass unless the listener ran.
        Popup* seenAsCurrent = reinterpret_cast<Popup*>(1);
        popups[static_cast<std::size_t>(top)]->OnClose().Add(
            [&](int) { seenAsCurrent = page.CurrentPopup(); });
        // Read before the close, so that the popup below must gain exactly one refresh from being
        // shown again.
        const int belowRefreshes = top > 0 ? popups[static_cast<std::size_t>(top - 1)]->refreshes : 0;
        popups[static_cast<std::size_t>(top)]->Close();
        if (top > 0) {
            TestPopup* below = popups[static_cast<std::size_t>(top - 1)].Get();
            EXPECT_EQ(seenAsCurrent, below);
            EXPECT_FALSE(below->Disable());
            EXPECT_EQ(below->refreshes, belowRefreshes + 1);
        } else {
            EXPECT_EQ(seenAsCurrent, nullptr);
        }
        // The closed popup is destroyed by this frame, which empties its Ref.
        Frame();
        EXPECT_FALSE(popups[static_cast<std::size_t>(top)]);
    }
    EXPECT_EQ(page.CurrentPopup(), nullptr);
}

TEST_F(ScreenChain, PageOpenedOverAShownPageLeavesItVisibleButDeadToInput) {
    TestPage& home = OpenFirstPage();
    const int refreshesBefore = home.refreshes;
    // False leaves the page below on show. It is only closed to input, and as it was never hidden
    // it gets no extra refresh when the result page closes.
    auto* result = manager->CreateNewPage<TestPage>(PageTemplate("Result"), false);
    Frame();
    EXPECT_FALSE(home.Disable());
    EXPECT_FALSE(home.IsInteractable());
    EXPECT_EQ(manager->CurrentPage(), result);

    result->Close();
    EXPECT_TRUE(home.IsInteractable());
    EXPECT_EQ(manager->CurrentPage(), &home);
    EXPECT_EQ(home.refreshes, refreshesBefore);
}

TEST_F(ScreenChain, PageOpenedOverAHiddenPageRefreshesItWhenClosed) {
    TestPage& home = OpenFirstPage();
    // True hides the page below, so closing the shop shows home again and refreshes it once.
    auto* shop = manager->CreateNewPage<TestPage>(PageTemplate("Shop"), true);
    Frame();
    EXPECT_TRUE(home.Disable());
    const int refreshesBefore = home.refreshes;
    shop->Close();
    EXPECT_FALSE(home.Disable());
    EXPECT_EQ(home.refreshes, refreshesBefore + 1);
}

TEST_F(ScreenChain, HiddenScreensSkipSaveRefreshes) {
    TestPage& page = OpenFirstPage();
    auto* popup = page.CreateNewPopup<TestPopup>(PopupTemplate("A"));
    Frame();
    ASSERT_EQ(popup->refreshes, 1);

    popup->SetDisable(true);
    // A hidden popup skips this change and catches up when shown: the counter stays at 1, then
    // goes to 2. The next change reaches it directly and makes 3.
    SaveChanged();
    EXPECT_EQ(popup->refreshes, 1);
    popup->SetDisable(false);
    EXPECT_EQ(popup->refreshes, 2);
    SaveChanged();
    EXPECT_EQ(popup->refreshes, 3);

    // Under a hidden page the popup is not active, so showing it does not refresh it.
    popup->SetDisable(true);
    page.SetDisable(true);
    popup->SetDisable(false);
    EXPECT_EQ(popup->refreshes, 3);
    page.SetDisable(false);
    SaveChanged();
    EXPECT_EQ(popup->refreshes, 4);

    // With the flag off, a shown popup ignores save changes too.
    popup->hasSaveTriggerEvent = false;
    SaveChanged();
    EXPECT_EQ(popup->refreshes, 4);
    popup->SetDisable(true);
    // Unlike writing the field, the setter refreshes at once when turned on, even for a hidden
    // popup: 4 becomes 5.
    popup->SetHasSaveTriggerEvent(true);
    EXPECT_EQ(popup->refreshes, 5);
}

TEST_F(ScreenChain, DestroyedScreenGetsNoRefresh) {
    TestPage& page = OpenFirstPage();
    eng::Ref<TestPopup> popup = page.CreateNewPopup<TestPopup>(PopupTemplate("A"));
    Frame();
    popup->Close();
    // The popup must be truly gone before the signal fires, because the test is about its
    // subscription going with it.
    Frame();
    ASSERT_FALSE(popup);
    SaveChanged();  // would touch freed memory under the sanitizer
}

TEST_F(ScreenChain, SecondCloseInTheSameFrameIsIgnored) {
    TestPage& page = OpenFirstPage();
    auto* popup = page.CreateNewPopup<TestPopup>(PopupTemplate("A"));
    Frame();
    std::vector<int> closes;
    popup->OnClose().Add([&](int id) { closes.push_back(id); });
    popup->CloseByActionId(1);
    // The object still exists until the next frame, so this call reaches it, but the first close
    // has already won and its id 1 is the only one reported.
    popup->CloseByActionId(0);
    EXPECT_EQ(closes, std::vector<int>{1});
}

TEST_F(ScreenChain, CloseListenersRunBoundThenChainThenOpener) {
    TestPage& page = OpenFirstPage();
    auto* lower = page.CreateNewPopup<TestPopup>(PopupTemplate("Lower"));
    auto* top = page.CreateNewPopup<TestPopup>(PopupTemplate("Top"));
    Frame();
    std::vector<std::string> order;
    // Added first, yet it must run last: plain listeners wait until the page has moved on to the
    // lower popup and shown it. Bound listeners run before that move, while the closing popup is
    // still the current one. Each listener records what it sees, so the texts prove the order.
    top->OnClose().Add([&](int) {
        order.push_back(page.CurrentPopup() == lower && !lower->Disable() ? "opener sees lower"
                                                                          : "opener early");
    });
    top->OnClose().AddBound(
        top, [&](int) { order.push_back(page.CurrentPopup() == top ? "bound before chain" : "bound late"); });
    top->Close();
    EXPECT_EQ(order, (std::vector<std::string>{"bound before chain", "opener sees lower"}));
}

TEST_F(ScreenChain, ClearPopupsLeavesNoCurrentPopup) {
    TestPage& page = OpenFirstPage();
    for (const char* name : {"A", "B", "C"})
        page.CreateNewPopup<TestPopup>(PopupTemplate(name));
    Frame();
    // A and B are hidden under C here; one call must clear the whole chain, not just the popup on
    // top.
    page.ClearPopups();
    Frame();
    EXPECT_EQ(page.CurrentPopup(), nullptr);
    EXPECT_TRUE(page.Owner().GetAllInChildren<Popup>(true).empty());
}

TEST(SceneStart, ManagerTakesThePlacedPageThenOpensTheDefaultPageOverIt) {
    eng::World world;
    TestPage* placed = nullptr;
    GUIManager* manager = nullptr;
    {
        // The batch ends before the first check, so the manager gets pageParent and defaultPage
        // although they are set after Add.
        eng::World::Batch batch(world);
        eng::Object& root = world.Create("Interface");
        eng::Object& pages = world.Create("Pages", &root);
        placed = &world.Create("Placed", &pages).Add<TestPage>();
        manager = &root.Add<GUIManager>();
        manager->pageParent = &pages;
        manager->defaultPage = PageTemplate("Default");
    }
    // The placed page is current as soon as the batch ends; the default page opens over it only
    // with the first step.
    EXPECT_EQ(manager->CurrentPage(), placed);
    world.Step(0.016f);
    ASSERT_NE(manager->CurrentPage(), placed);
    EXPECT_TRUE(placed->Disable());
    manager->DestroyLastPage();
    EXPECT_EQ(manager->CurrentPage(), placed);
    EXPECT_FALSE(placed->Disable());
}

TEST_F(ScreenChain, GlobalInputSwitchDrivesTheManagersGroup) {
    manager->SetInteractable(false);
    EXPECT_FALSE(manager->Interactable());
    // The switch acts through the InputGroup on the manager's own object, so the two must agree.
    EXPECT_FALSE(manager->Owner().Get<eng::ui::InputGroup>()->interactable);
    manager->SetInteractable(true);
    EXPECT_TRUE(manager->Owner().Get<eng::ui::InputGroup>()->interactable);
}

TEST_F(ScreenChain, CurtainIgnoresASecondStartAndASecondStop) {
    TestPage& page = OpenFirstPage();
    eng::Object& curtainObject = world.Create("Curtain");
    auto& animator = curtainObject.Add<CurtainAnimator>();
    auto& curtain = curtainObject.Add<GlobalCanvas>();
    curtain.laodingAnimator = &animator;
    int starts = 0, stops = 0;
    curtain.OnLoadingStartEvent.Add([&] { ++starts; });
    curtain.OnLoadingStopEvent.Add([&] { ++stops; });

    // Loading is a state, not a count. A repeated start or stop raises no event and sets off no
    // animation, so the animator sees exactly one OnClose and one OnOpen.
    curtain.StartCloudLoading();
    curtain.StartCloudLoading();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(curtain.IsOpen());
    EXPECT_FALSE(page.IsInteractable());
    curtain.StopCloudLoading();
    curtain.StopCloudLoading();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(page.IsInteractable());
    EXPECT_EQ(animator.Triggers(), (std::vector<std::string>{"OnClose", "OnOpen"}));
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
