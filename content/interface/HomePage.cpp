/*
 * Builds the home page under the scene's interface root: five tab pages, the bar that switches
 * between them, the top bar with its counters, and the icons that fly to those counters.
 * BuildHomePage drives it all and the helpers above it each make one piece. The order matters,
 * because later pieces are wired to earlier ones: the top bar needs the page, the shop's tab
 * button and the flight manager, whose targets it fills in. Tab ids count from 1 and index every
 * array here as id - 1.
 */
#include "content/interface/HomePage.h"

#include <array>
#include <string>

#include "content/interface/HomeTabs.h"
#include "content/interface/MenuStyle.h"
#include "content/interface/Settings.h"
#include "content/interface/Successes.h"
#include "content/templates/Sounds.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBar.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolvePage.h"
#include "game/Scripts/Canvas/MenuScene/MainMenuPage.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/ShopPage.h"
#include "game/Scripts/Canvas/MenuScene/TopBar/Consumables.h"
#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"
#include "game/Scripts/Canvas/PlaceholderPage.h"
#include "game/Scripts/Canvas/PlaceholderPopup.h"
#include "game/Scripts/Tweens/ScaleTween.h"
#include "game/Scripts/Tweens/TargetTween.h"
#include "game/Scripts/Utils/UtilsDestroy.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

// The tabs in page order; a tab's id is its place from 1.
enum Tab { kShop = 1, kUpgrade, kAdventure, kEvolve, kRanked };
struct TabLook {
    const char* entry;
    const char* icon;
};
// Has to stay in the order of the Tab enum, as it is read by id - 1: kEvolve is 4 and finds
// "evolve" at index 3. The entry also goes into the names of the tab's objects.
constexpr std::array<TabLook, 5> kTabs{{
    {"shop", "Chest"},
    {"upgrade", "Upgrade"},
    {"adventure", "Swords"},
    {"evolve", "Potion"},
    {"ranked", "Trophy"},
}};

eng::loc::LocalizedString Home(std::string entry) {
    return {"Home", std::move(entry), {}};
}

// A scale pulse, for the counters that flying icons land on.
selvane::keldwyn::tween::ScaleTween& Pulse(eng::Object& o, float to) {
    auto& pulse = o.Add<selvane::keldwyn::tween::ScaleTween>();
    pulse.startValue = 1;
    pulse.endValue = to;
    pulse.duration = 0.1f;
    // With Yoyo the two loops are one way out and one way back, so the counter ends at its
    // starting scale; an odd number would leave it enlarged.
    pulse.loopAmount = 2;
    pulse.loopType = eng::LoopType::Yoyo;
    return pulse;
}

// A flying reward icon: it starts at its first frame, a little after its neighbours, lands on its
// target and goes.
eng::TemplateRef FlightIconTemplate(const std::string& name, const std::string& icon) {
    return eng::MakeTemplate(name, [icon](eng::Object& root) {
        Rect(root).sizeDelta = {84, 84};
        Icon(root, icon);
        // Icons in flight cross the buttons of the page, so they must not catch the taps meant for
        // those.
        root.Add<eng::ui::InputGroup>().blocksRaycasts = false;
        // The target is not set here, since it differs between gold and gems: TweenRewardManager
        // holds both, filled in by BuildTopBar. The random offsets keep icons launched together
        // from moving as one.
        auto& flight = root.Add<core::TargetTween>();
        flight.duration = 0.55f;
        flight.durationRandomOffset = 0.25f;
        flight.startingDelayRandomOffset = 0.45f;
        flight.ease = eng::Ease::InQuad;
        flight.startOnAwake = true;
        auto& removal = root.Add<core::UtilsDestroy>();
        flight.onStepCompleteEvent.Add(&removal, [r = &removal] { r->AutoDestroy(); });
    });
}

// A tab of the bar: its plate, icon, label, lock and badge, animated by its look.
ui::BottomNavBtn& TabButton(eng::Object& bar, int id, ui::NotificationWidget** badge) {
    const TabLook& look = kTabs[static_cast<std::size_t>(id - 1)];
    eng::Object& o = bar.GetWorld().Create(std::string("Tab") + look.entry, &bar);
    auto& rect = Rect(o);
    // Each tab takes a fifth of the bar through its anchors, so id 3 spans 0.4 to 0.6 at whatever
    // width the bar has. The zero sizeDelta adds nothing to that. The divisor 5 has to match the
    // number of tabs.
    rect.anchorMin = {static_cast<float>(id - 1) / 5, 0};
    rect.anchorMax = {static_cast<float>(id) / 5, 1};
    rect.sizeDelta = {0, 0};
    // An invisible fill that takes taps, so the tab reacts over its whole fifth and not only on
    // its icon or label.
    Fill(o, {0, 0, 0, 0}, 0, true);
    eng::Object& plate = Stretched(o, "Plate", 10);
    auto& plateImage = Fill(plate, {0, 0, 0, 0}, radius::Large);
    eng::Object& iconObject = Element(o, "Icon", {0.5f, 0.5f}, {0, 14}, {104, 104});
    auto& icon = Icon(iconObject, look.icon);
    auto& label = Caption(Element(o, "Label", {0.5f, 0}, {0, 12}, {360, 36}, {0.5f, 0}), font::Small,
                          Home(look.entry), colour::TextMuted);
    eng::Object& lock = Element(iconObject, "Lock", {0.5f, 0.5f}, {0, -4}, {64, 64});
    Icon(lock, "Lock");
    *badge = &Badge(iconObject, {1, 1}, {0, -6});

    ui::BottomNavBtn& button = *TabBehaviour(o, id, plateImage, icon, label, colour::Gold).button;
    button.lockIcon = &lock;
    return button;
}

// One counter of the top bar: a sunk pill with the amount, its icon over the left end (where
// flying icons land) and, for the shop's currencies, a plus at the right end.
eng::Object& Counter(eng::Object& bar, const std::string& name, float x, const std::string& icon, bool toShop,
                     eng::Ref<eng::ui::Text>& amount) {
    eng::Object& o = Element(bar, name, {1, 0.5f}, {x, 0}, {250, 68});
    Fill(o, {0, 0, 0, 0}, 0, true);
    Fill(Stretched(o, "Edge", -4), colour::Edge, 38);
    Fill(Stretched(o, "Well"), colour::Panel, 34);
    // The amount makes room for the plus: that is 52 wide and ends 8 from the edge, so it begins
    // at -60, and the text ends at -68 with a gap of 8. Without a plus, 24 is enough.
    amount = &Caption(Element(o, "Amount", {1, 0.5f}, {toShop ? -68.0f : -24.0f, 0}, {150, 60}, {1, 0.5f}),
                      font::Large, colour::Text, eng::ui::TextAnchor::MiddleRight);
    if (toShop) {
        eng::Object& plus = Element(o, "Plus", {1, 0.5f}, {-8, 0}, {52, 52}, {1, 0.5f});
        Fill(plus, colour::Green, 26);
        Caption(Stretched(plus, "Sign"), font::Large).text = std::string(1, '+');
    }
    // BuildTopBar finds this object by the name "Icon" to make it the flights' target, so the name
    // has to stay the same in both places.
    eng::Object& target = Element(o, "Icon", {0, 0.5f}, {-18, 0}, {88, 88}, {0, 0.5f});
    Icon(target, icon);
    Pulse(target, 1.3f);
    return o;
}

void BuildTopBar(eng::Object& home, ui::MainMenuPage& page, ui::BottomNavBtn& shopTab,
                 core::TweenRewardManager& flights) {
    eng::Object& bar = Element(home, "TopBar", {0.5f, 1}, {0, 0}, {0, size::TopBar}, {0.5f, 1});
    auto& rect = Rect(bar);
    // The anchors span the parent's full width, and the width of 0 given above then means exactly
    // as wide as the parent.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    Fill(bar, {colour::Night.r, colour::Night.g, colour::Night.b, 0.82f}, 0, true);
    Fill(Across(Element(bar, "Line", {0.5f, 0}, {0, 0}, {0, 4}, {0.5f, 0})), colour::Edge);

    PlateButton(bar, "Settings", {0, 0.5f}, {70, 2}, {84, 84}, colour::PanelLight, 42)
        .onClick.Add(&page, [p = &page] { p->OpenSettingsPage(); });
    Icon(Element(*bar.Find("Settings")->Find("Body"), "Gear", {0.5f, 0.5f}, {0, 0}, {62, 62}), "Gear");

    auto& counters = bar.Add<core::Consumables>();
    counters.shopNav = &shopTab;
    // Positions count from the right end. They lie 290 apart and a counter is 250 wide, which
    // leaves 40 between neighbours.
    eng::Object& gems = Counter(bar, "Gems", -160, "Gem", true, counters.gemText);
    eng::Object& gold = Counter(bar, "Gold", -450, "GoldCoin", true, counters.goldText);
    Counter(bar, "Tickets", -740, "LuckyTicket", false, counters.luckyTicketText);
    // Only the two counters with a plus become buttons; their clicks go through Consumables, which
    // holds the shop's tab button. The tickets counter stays a plain display.
    gems.Add<eng::ui::Button>().onClick.Add(&counters, [c = &counters] { c->GemClicked(); });
    gold.Add<eng::ui::Button>().onClick.Add(&counters, [c = &counters] { c->GoldClicked(); });
    AddButtonSound(gems);
    AddButtonSound(gold);
    flights.gemTarget = gems.Find("Icon");
    flights.goldTarget = gold.Find("Icon");
}

// A tab still to come: its picture, its name and a line on the page's backdrop.
template <class PageType>
PageType& PlaceholderTab(eng::Object& tabs, int id) {
    const TabLook& look = kTabs[static_cast<std::size_t>(id - 1)];
    eng::Object& o = Stretched(tabs, std::string(look.entry) + "Page");
    o.Add<eng::ui::InputGroup>();
    Fill(o, colour::Night);
    eng::Object& panel = Plate(o, "Panel", {0.5f, 0.5f}, {0, 10}, {820, 520}, colour::Panel, radius::Large);
    Icon(Element(panel, "Picture", {0.5f, 1}, {0, -40}, {210, 210}, {0.5f, 1}), look.icon);
    Caption(Element(panel, "Title", {0.5f, 0.5f}, {0, -50}, {760, 70}), font::Title, Home(look.entry));
    Caption(Element(panel, "Line", {0.5f, 0.5f}, {0, -130}, {760, 50}), font::Body,
            {"Screens", "placeholder", {}}, colour::TextMuted);
    // The page starts hidden; here it is only placed under the tabs, which the navigation bar
    // later gets as its page parent.
    o.SetActive(false);
    return o.Add<PageType>();
}

}  // namespace

eng::TemplateRef PlaceholderPopupTemplate(const std::string& name, const std::string& icon,
                                          eng::loc::LocalizedString title) {
    return eng::MakeTemplate(name, [icon, title](eng::Object& root) {
        Rect(root).Stretch();
        root.Add<eng::ui::InputGroup>();
        Fill(root, colour::Shade, 0, true);  // what is behind takes no taps
        eng::Object& panel =
            Plate(root, "Panel", {0.5f, 0.5f}, {0, 0}, {780, 560}, colour::Panel, radius::Large);
        Icon(Element(panel, "Picture", {0.5f, 1}, {0, -36}, {180, 180}, {0.5f, 1}), icon);
        Caption(Element(panel, "Title", {0.5f, 0.5f}, {0, -20}, {720, 70}), font::Title, title);
        Caption(Element(panel, "Line", {0.5f, 0.5f}, {0, -92}, {720, 50}), font::Body,
                {"Screens", "placeholder", {}}, colour::TextMuted);
        auto& popup = root.Add<ui::PlaceholderPopup>();
        auto& close = PlateButton(panel, "Close", {0.5f, 0}, {0, 70}, {260, 84}, colour::Green);
        Caption(Stretched(*close.Owner().Find("Body"), "Label"), font::Large, Home("close"));
        close.onClick.Add(&popup, [p = &popup] { p->Close(); });
    });
}

void BuildHomePage(eng::World& world, const GameContent& content, eng::Object& map,
                   const AdventureMapLayout& layout) {
    eng::Object* interface = world.FindObject("MenuSceneCanvas");
    // Without the canvas, or without its "Pages" child, nothing is built: the error is logged and
    // the scene stays as it was.
    eng::Object* pages = interface ? interface->Find("Pages") : nullptr;
    if (!pages) {
        eng::Log::Error("The home scene has no interface root with pages; no home page");
        return;
    }
    // The home page replaces the framework's placeholder as the page placed in the scene.
    for (eng::Object* child : pages->Children())
        if (child->Get<ui::Page>()) {
            // Only children that carry a Page component are removed; whatever else lies under the
            // page parent stays.
            child->SetActive(false);
            world.Destroy(*child);
        }

    eng::Object& homeObject = Stretched(*pages, "MainMenuPage");
    homeObject.Add<eng::ui::InputGroup>();
    eng::Object& tabs = Stretched(homeObject, "Tabs");
    std::array<ui::NotificationWidget*, 5> badges{};
    // The pages are added under the tabs object in the order of the Tab ids, shop first and ranked
    // last. A tab's id is its place, so a new page has to go in at the place of its id.
    ui::ShopPage& shop = BuildShopTab(tabs, content);
    ui::UpgradePage& upgrade = BuildUpgradeTab(tabs, content);
    ui::AdventurePage& adventure = BuildAdventureTab(tabs, map, layout);
    // The features hang on the adventure page, so their popup templates can only be set once that
    // tab is built. If it has none, this step is skipped and the rest goes on.
    if (core::HomeFeatures* features = adventure.homeFeatures.Get()) {
        features->pfQuestPopup = SuccessPopupTemplate(content.definitions.menus.successes);
        BuildGiftPopups(*features, content);
    }
    ui::EvolvePage& evolve = BuildEvolveTab(tabs, content);
    PlaceholderTab<ui::PlaceholderPage>(tabs, kRanked);

    eng::Object& tabBar = Element(homeObject, "TabBar", {0.5f, 0}, {0, 0}, {0, size::TabBar}, {0.5f, 0});
    Rect(tabBar).anchorMin = {0, 0};
    Rect(tabBar).anchorMax = {1, 0};
    Fill(tabBar, colour::Panel, 0, true);
    Fill(Across(Element(tabBar, "Edge", {0.5f, 1}, {0, 0}, {0, 6}, {0.5f, 1})), colour::Edge);
    Fill(Across(Element(tabBar, "Light", {0.5f, 1}, {0, -6}, {0, 3}, {0.5f, 1})), colour::PanelLight);
    eng::Object& buttons = Stretched(tabBar, "Buttons");
    std::array<ui::BottomNavBtn*, 5> tab{};
    for (int id = 1; id <= 5; ++id)
        tab[static_cast<std::size_t>(id - 1)] =
            &TabButton(buttons, id, &badges[static_cast<std::size_t>(id - 1)]);
    // Only the upgrade, evolve and shop tabs count anything.
    for (const int id : {kAdventure, kRanked})
        badges[static_cast<std::size_t>(id - 1)]->Owner().SetActive(false);
    // Added once the pages and buttons exist, as it is given the parents of both. The adventure
    // tab, in the middle, is the one selected at the start.
    auto& bar = tabBar.Add<ui::BottomNavBar>();
    bar.pageParent = &tabs;
    bar.navBtnParent = &buttons;
    bar.defaultSelectedNavBtn = tab[kAdventure - 1];

    // The flights live under the interface root, beside the pages and not inside the home page.
    // Their targets are still unset here and come from BuildTopBar, below.
    eng::Object& flightsObject = Stretched(*interface, "RewardFlights");
    auto& flights = flightsObject.Add<core::TweenRewardManager>();
    flights.pfGoldTargetTween = FlightIconTemplate("GoldFlight", "GoldCoin");
    flights.pfGemTargetTween = FlightIconTemplate("GemFlight", "Gem");

    // The page component has to exist before the top bar, because the settings button's click
    // handler keeps a pointer to it.
    auto& page = homeObject.Add<ui::MainMenuPage>();
    BuildTopBar(homeObject, page, *tab[kShop - 1], flights);
    page.shotNavBtn = tab[kShop - 1];
    page.upgradeNavBtn = tab[kUpgrade - 1];
    page.evolveNavBtn = tab[kEvolve - 1];
    page.rankedNavBtn = tab[kRanked - 1];
    page.upgradePage = &upgrade;
    page.evolvePage = &evolve;
    page.shopPage = &shop;
    // Only the three badges left visible are handed over; the adventure and ranked ones were
    // switched off above.
    page.upgradeNotification = badges[kUpgrade - 1];
    page.evolveNotification = badges[kEvolve - 1];
    page.shopNotification = badges[kShop - 1];
    page.bottomNavBar = &bar;
    page.pfSettings = SettingsPopupTemplate();
    // Made last, so it comes after the tabs and both bars among the home page's children.
    page.popupParent = &Stretched(homeObject, "Popups");
}

}  // namespace content
