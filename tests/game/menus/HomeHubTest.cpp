/*
 * Builds a home page by hand in an in-memory world and checks how the save drives it: which tabs
 * and feature buttons open, what badges and counters show, and where a tap on a currency leads.
 * The fixture wires the whole tree inside one batch. A test then changes the save, lets the page
 * see it through a first frame or SaveAndInvoke, and reads the widgets back. Tab ids run from 1 to
 * 5, while the tab vector and the child order of the pages start at 0.
 */
#include <string>
#include <vector>

#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventurePage.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBar.h"
#include "game/Scripts/Canvas/MenuScene/Features/HomeFeatures.h"
#include "game/Scripts/Canvas/MenuScene/MainMenuPage.h"
#include "game/Scripts/Canvas/MenuScene/TopBar/Consumables.h"
#include "game/Scripts/Canvas/Widgets/INotificationCount.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

// A popup whose badge is the player's lucky tickets; it notes whether it ever started.
class TicketPopup : public Popup, public INotificationCount {
public:
    // Static because a test has no hold on the instances made from the template, only on the
    // class. The value outlives a test, so SetUp puts it back to zero.
    inline static int awakened = 0;
    void Awake() override { ++awakened; }
    // Reads the save on each call and keeps no copy, so it can answer on an instance whose Awake
    // never ran, which is what the badge test relies on.
    int GetNotificationCount() override { return core::SaveController::Instance()->LuckyTicket(); }

protected:
    void OnSaveTriggered() override {}
};

// The home page with its five tabs (shop, upgrade, adventure, evolve, ranked), their pages, the
// home-feature buttons on the adventure page and the top bar.
class HomeHub : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        TicketPopup::awakened = 0;
        // The batch stays in scope until SetUp ends, so it spans the components and the fields
        // assigned to them after Add. The base SetUp has to come first, as it makes pageParent and
        // the save.
        eng::World::Batch batch(world);
        eng::Object& homeObject = Child(*pageParent, "Home");
        homeObject.Add<eng::ui::InputGroup>();
        eng::Object& buttons = Child(homeObject, "Buttons");
        eng::Object& tabs = Child(homeObject, "Tabs");
        const char* names[] = {"Shop", "Upgrade", "Adventure", "Evolve", "Ranked"};
        for (int id = 1; id <= 5; ++id) {
            eng::Object& b = Child(buttons, names[id - 1]);
            auto& button = b.Add<BottomNavBtn>();
            button.id = id;
            button.lockIcon = &Child(b, "Lock");
            tab.push_back(&button);
        }
        shop = &Child(tabs, "ShopPage").Add<ShopPage>();
        upgrade = &Child(tabs, "UpgradePage").Add<UpgradePage>();
        // Created here so that it takes the third place among the pages, index 2 for tab id 3. Its
        // AdventurePage is added further down, once the features it points to exist.
        eng::Object& adventureObject = Child(tabs, "AdventurePage");
        evolve = &Child(tabs, "EvolvePage").Add<EvolvePage>();
        // Gets no page component; it fills the fifth place, so that PageShown(5) has a child to
        // look at.
        Child(tabs, "RankedPage");

        eng::Object& featureObject = Child(adventureObject, "Features");
        features = &featureObject.Add<core::HomeFeatures>();
        for (const auto& [field, name] :
             std::initializer_list<std::pair<eng::Ref<eng::Object>*, const char*>>{
                 {&features->leftSide, "Left"},
                 {&features->rightSide, "Right"},
                 {&features->benediction, "Benediction"},
                 {&features->success, "Success"},
                 {&features->dailyGift, "DailyGift"},
                 {&features->wheel, "Wheel"}})
            *field = &Child(featureObject, name);
        features->luckyWheelNotification = &Badge(featureObject, "WheelBadge");
        features->pfLuckyWheelPopup = eng::MakeTemplate("LuckyWheelPopup", [](eng::Object& o) {
            o.Add<eng::ui::InputGroup>();
            o.Add<TicketPopup>();
        });
        auto& adventure = adventureObject.Add<AdventurePage>();
        adventure.homeFeatures = features;

        bar = &homeObject.Add<BottomNavBar>();
        bar->navBtnParent = &buttons;
        bar->pageParent = &tabs;
        bar->defaultSelectedNavBtn = tab[2];
        home = &homeObject.Add<MainMenuPage>();
        home->shotNavBtn = tab[0];
        home->upgradeNavBtn = tab[1];
        home->evolveNavBtn = tab[3];
        home->rankedNavBtn = tab[4];
        home->upgradePage = upgrade;
        home->evolvePage = evolve;
        home->shopPage = shop;
        home->upgradeNotification = &Badge(homeObject, "UpgradeBadge");
        home->evolveNotification = &Badge(homeObject, "EvolveBadge");
        home->shopNotification = &Badge(homeObject, "ShopBadge");
        home->bottomNavBar = bar;

        eng::Object& top = Child(homeObject, "TopBar");
        consumables = &top.Add<core::Consumables>();
        consumables->goldText = &Child(top, "Gold").Add<eng::ui::Text>();
        consumables->gemText = &Child(top, "Gems").Add<eng::ui::Text>();
        consumables->luckyTicketText = &Child(top, "Tickets").Add<eng::ui::Text>();
        consumables->shopNav = tab[0];
    }

    // Progress is set before the frame, so the page opens with it in place. Start(0) means the
    // tutorial alone is won; -1 would mean no victory at all.
    void Start(int lastStage) {
        WinUpTo(lastStage);
        Frame();
    }
    bool Shown(const eng::Ref<eng::Object>& o) const { return o && o->IsShown(); }
    // Takes the tab id, not the index: PageShown(3) reads child 2, the adventure page. An id of 0
    // would wrap to a huge index.
    bool PageShown(int id) const {
        return bar->pageParent->Child(static_cast<std::size_t>(id - 1))->IsShown();
    }

    std::vector<BottomNavBtn*> tab;
    ShopPage* shop = nullptr;
    UpgradePage* upgrade = nullptr;
    EvolvePage* evolve = nullptr;
    core::HomeFeatures* features = nullptr;
    BottomNavBar* bar = nullptr;
    MainMenuPage* home = nullptr;
    core::Consumables* consumables = nullptr;
};

// The rows sit on both sides of each threshold: upgrade and wheel open at 1, evolve and daily gift
// at 2, shop and success at 3, benediction at 4, and ranked at 1000, with 999 as its last closed
// value. For -1 the victory list stays empty.
TEST_F(HomeHub, TabsAndHomeFeaturesOpenByTheLastStageWon) {
    struct Case {
        int last;
        bool upgrade, evolve, shop, ranked, wheel, daily, success, benediction;
    };
    const Case cases[] = {
        {-1, false, false, false, false, false, false, false, false},
        {0, false, false, false, false, false, false, false, false},
        {1, true, false, false, false, true, false, false, false},
        {2, true, true, false, false, true, true, false, false},
        {3, true, true, true, false, true, true, true, false},
        {4, true, true, true, false, true, true, true, true},
        {999, true, true, true, false, true, true, true, true},
        {1000, true, true, true, true, true, true, true, true},
    };
    // The one frame of the test. The loop steps none, so a change seen there comes from
    // SaveAndInvoke itself and not from a later update.
    Frame();
    for (const Case& c : cases) {
        WinUpTo(c.last);
        save->SaveAndInvoke(false);
        SCOPED_TRACE("last stage won " + std::to_string(c.last));
        // Put in tab order, which is not the field order of Case: shop comes first here and third
        // there. Adventure is open in every row.
        const bool open[] = {c.shop, c.upgrade, true, c.evolve, c.ranked};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(tab[static_cast<std::size_t>(i)]->IsUnlocked(), open[i]) << "tab " << i + 1;
            // The bar follows the same save event, never one behind.
            EXPECT_EQ(tab[static_cast<std::size_t>(i)]->lockIcon->IsShown(), !open[i]) << "tab " << i + 1;
        }
        EXPECT_EQ(Shown(features->rightSide), c.wheel);
        EXPECT_EQ(Shown(features->wheel), c.wheel);
        EXPECT_EQ(Shown(features->dailyGift), c.daily);
        EXPECT_EQ(Shown(features->success), c.success);
        EXPECT_EQ(Shown(features->leftSide), c.benediction);
        EXPECT_EQ(Shown(features->benediction), c.benediction);
    }
}

TEST_F(HomeHub, OnlyUnlockedTabsSwitchPages) {
    Start(1);
    EXPECT_TRUE(tab[2]->IsSelected());
    EXPECT_TRUE(PageShown(3));
    EXPECT_FALSE(PageShown(2));

    tab[3]->Select();  // evolve: locked at stage 1
    EXPECT_FALSE(tab[3]->IsSelected());
    EXPECT_TRUE(PageShown(3));

    tab[1]->Select();
    EXPECT_TRUE(tab[1]->IsSelected());
    EXPECT_FALSE(tab[2]->IsSelected());
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(PageShown(id), id == 2) << id;
}

TEST_F(HomeHub, TabBadgesCountWhileOpenAndHiddenBehindAnotherTab) {
    save->SetGold(25);  // every unit at level 1 costs 20
    Start(0);
    EXPECT_EQ(home->upgradeNotification->Count(), 0) << "locked";
    WinUpTo(1);
    save->SaveAndInvoke(false);
    EXPECT_FALSE(upgrade->Owner().IsActive());
    // Units 1 and 2 and tower 100 are each held against the 25 gold on their own. The gold would
    // pay for only one of them, yet the badge says 3. With 19 gold, one short of the price, none
    // qualifies.
    EXPECT_EQ(home->upgradeNotification->Count(), 3);
    save->SetGold(19);
    save->SaveAndInvoke(false);
    EXPECT_EQ(home->upgradeNotification->Count(), 0);
}

TEST_F(HomeHub, FeatureBadgeComesFromThePopupTemplateWhetherTheButtonShowsOrNot) {
    save->SetLuckyTicket(4);
    Start(0);
    EXPECT_FALSE(Shown(features->wheel));
    EXPECT_EQ(features->luckyWheelNotification->Count(), 4);
    save->SetLuckyTicket(2);
    save->SaveAndInvoke(false);
    EXPECT_EQ(features->luckyWheelNotification->Count(), 2);
    EXPECT_EQ(TicketPopup::awakened, 0) << "the template is read, never started";
}

TEST_F(HomeHub, CountersFollowTheSaveAndOpenTheShopOnTheirGroup) {
    save->SetGold(1234);
    save->SetGem(56);
    save->SetLuckyTicket(7);
    Start(2);
    EXPECT_EQ(consumables->goldText->text, "1234");
    EXPECT_EQ(consumables->gemText->text, "56");
    EXPECT_EQ(consumables->luckyTicketText->text, "7");

    // The shop is locked at stage 2: the group waits for the shop's next showing.
    ShopPage::RedirectionId = 0;
    consumables->GoldClicked();
    EXPECT_EQ(ShopPage::RedirectionId, 3);
    EXPECT_FALSE(tab[0]->IsSelected());

    WinUpTo(3);
    save->SaveAndInvoke(false);
    // The tap selects the tab at once, without a frame. The shop has taken the group by the end of
    // the next frame, hence the step before the last check.
    consumables->GemClicked();
    EXPECT_TRUE(tab[0]->IsSelected());
    EXPECT_TRUE(PageShown(1));
    Frame();
    EXPECT_EQ(ShopPage::RedirectionId, 0) << "the shop's showing took its group";
}

TEST_F(HomeHub, BadgesCountEverySlotOfTheirScreenShownOrNot) {
    // Three claimable slots: one shown, one hidden itself, one under a hidden group.
    eng::Object& screen = Child(*root, "Screen");
    eng::Object& group = Child(screen, "Group");
    for (eng::Object* parent : {&screen, &screen, &group})
        Child(*parent, "Slot").Add<NotificationWidget>().count = 1;
    // Its count is never set, and the expected 3 leaves it out: the predicate decides, not the
    // mere presence of a slot.
    Child(screen, "Spent").Add<NotificationWidget>();
    // Group was created first and is child 0, so child 1 is the first Slot directly under the
    // screen.
    screen.Child(1)->SetActive(false);
    group.SetActive(false);
    const auto claimable = [](const NotificationWidget& slot) { return slot.Count() > 0; };
    EXPECT_EQ(CountSlots<NotificationWidget>(&screen, claimable), 3);
    screen.SetActive(false);
    EXPECT_EQ(CountSlots<NotificationWidget>(&screen, claimable), 3) << "a whole screen behind a tab";
    EXPECT_EQ(CountSlots<NotificationWidget>(nullptr, claimable), 0);
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
