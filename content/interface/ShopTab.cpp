/*
 * Builds the shop tab from the menu definitions: a scrolling column with a section of free gems
 * and a section of gold packs, one card per definition. A card copies its numbers into a slot
 * component and gives that slot the texts, buttons and overlays it works with. A tap on a gold
 * pack goes straight to its slot, while a gem card's slot is called by the reward event of an ad
 * button. The finished page is returned inactive, with pointers to the sections and to the rows
 * that hold the slots.
 */
#include <algorithm>
#include <string>

#include "content/interface/HomeTabs.h"
#include "content/interface/MenuStyle.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Layout.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/FreeGemSlot.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/GoldSlot.h"
#include "game/Scripts/Cloud/Admob/RewardedAdsBtn.h"

namespace content {

namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

// Shared by the scrolling column, the sections and their rows, so they line up.
constexpr float kSectionWidth = 1700;

eng::loc::LocalizedString Shop(std::string entry) {
    return {"Shop", std::move(entry), {}};
}

// A section of the page: its title over a row of slots. Returns the row.
eng::Object& Section(eng::Object& content, const std::string& name, const std::string& icon,
                     float rowHeight) {
    // Only the size is set here; the place comes from the scrolling column that holds the section.
    eng::Object& o = content.GetWorld().Create(name, &content);
    // The extra 110 makes room for the title: 10 above it, its own 80, and 20 down to the row. The
    // gem section is thus 490 high for a row of 380.
    Rect(o).sizeDelta = {kSectionWidth, rowHeight + 110};
    eng::Object& title = Element(o, "Title", {0.5f, 1}, {0, -10}, {700, 80}, {0.5f, 1});
    Icon(Element(title, "Icon", {0, 0.5f}, {0, 0}, {76, 76}, {0, 0.5f}), icon);
    Caption(Element(title, "Label", {0, 0.5f}, {96, 0}, {600, 70}, {0, 0.5f}), font::Title, Shop(name),
            colour::Gold, eng::ui::TextAnchor::MiddleLeft);
    eng::Object& row = Element(o, "Row", {0.5f, 0}, {0, 0}, {kSectionWidth, rowHeight}, {0.5f, 0});
    auto& layout = row.Add<eng::ui::HorizontalLayoutGroup>();
    // With this spacing the row holds five gem cards of 280 (1544 units) or three gold packs of
    // 400 (1272). A fourth pack would need 1708, just over the width of 1700.
    layout.spacing = 36;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.childAlignment = eng::ui::TextAnchor::MiddleCenter;
    // The row is what the cards go into; BuildShopTab reaches the whole section through its
    // parent.
    return row;
}

// A gift of gems: the gems and their amount, and the button that plays an ad for it; once given, a
// check over the card.
void FreeGemCard(eng::Object& row, const FreeGemDefinition& d) {
    eng::Object& o = row.GetWorld().Create("FreeGem" + std::to_string(d.id), &row);
    Rect(o).sizeDelta = {280, 380};
    Card(o, colour::PanelLight, radius::Large);
    auto& slot = o.Add<ui::FreeGemSlot>();
    slot.id = d.id;
    slot.gemReward = d.gemReward;
    Icon(Element(o, "Gem", {0.5f, 1}, {0, -30}, {150, 150}, {0.5f, 1}), "Gem");
    slot.amountText = &Caption(Element(o, "Amount", {0.5f, 1}, {0, -190}, {240, 64}, {0.5f, 1}), font::Huge);

    // While it is the next one its card glows; the button of the others is dimmed.
    eng::Object& valid = Stretched(o, "Valid", -8);
    // The inset of -8 lets the glow reach 8 units past the card on each side, and the larger
    // radius follows that growth.
    Fill(valid, {colour::Gold.r, colour::Gold.g, colour::Gold.b, 0.85f}, radius::Large + 10);
    // Moved to the front of the children so that it is drawn beneath the gem and the amount, which
    // were created before it.
    valid.SetSiblingIndex(0);
    auto& button = PlateButton(o, "Watch", {0.5f, 0}, {0, 50}, {220, 84}, colour::Green);
    Caption(Stretched(*button.Owner().Find("Body"), "Label"), font::Large, Shop("free"));
    DimWhenInactive(button);
    auto& ad = Stretched(button.Owner(), "Ad").Add<ui::RewardedAdsBtn>();
    ad.noAdsLS = {"Results", "noAds", {}};
    // The slot listens to the reward and not to the button's tap, so opening the ad alone does not
    // call it.
    ad.OnRewardEvent.Add(&slot, [s = &slot] { s->OnClicked(); });
    slot.btn = &button;
    slot.validGroup = &valid;
    slot.notificationWidget = &Badge(button.Owner(), {1, 1}, {-4, -4});

    // Created last, so it lies over the whole card, the button included. Like the glow it is not
    // hidden here; the slot receives both to switch them.
    eng::Object& claimed = Stretched(o, "Claimed");
    Fill(claimed, {colour::Night.r, colour::Night.g, colour::Night.b, 0.55f}, radius::Large);
    Icon(Element(claimed, "Check", {0.5f, 0}, {0, 50}, {96, 96}, {0.5f, 0}), "Check");
    slot.claimGroup = &claimed;
}

// A pack of gold: its gold (red while the gems do not pay for it) and its price button.
void GoldPackCard(eng::Object& row, int index, const GoldPackDefinition& d) {
    eng::Object& o = row.GetWorld().Create("GoldPack" + std::to_string(index + 1), &row);
    Rect(o).sizeDelta = {400, 420};
    Card(o, colour::PanelLight, radius::Large);
    auto& slot = o.Add<ui::GoldSlot>();
    slot.gemCost = d.gemCost;
    slot.goldMultiplicator = d.goldMultiplicator;
    // Bigger packs show a bigger pile.
    const int coins = std::min(index + 1, 3);
    // Index 0 shows one coin, index 1 two, and index 2 or higher three. Coins are centred 70
    // apart: two stand at -35 and 35, three at -70, 0 and 70, with the odd one 12 lower.
    for (int i = 0; i < coins; ++i)
        Icon(Element(
                 o, "Coin" + std::to_string(i), {0.5f, 1},
                 {(static_cast<float>(i) - (coins - 1) / 2.0f) * 70, -40 - 12.0f * static_cast<float>(i % 2)},
                 {130, 130}, {0.5f, 1}),
             "GoldCoin");
    // The definition holds a multiplier and not an amount, so this caption starts without a text
    // and is handed to the slot.
    slot.rewardAmountText =
        &Caption(Element(o, "Amount", {0.5f, 1}, {0, -200}, {360, 70}, {0.5f, 1}), font::Huge);
    auto& buy = PlateButton(o, "Buy", {0.5f, 0}, {0, 50}, {260, 90}, colour::Blue);
    eng::Object& body = *buy.Owner().Find("Body");
    Icon(Element(body, "Gem", {0.5f, 0.5f}, {-60, 0}, {64, 64}), "Gem");
    slot.priceText = &Caption(Element(body, "Price", {0.5f, 0.5f}, {30, 0}, {130, 60}), font::Large);
    buy.onClick.Add(&slot, [s = &slot] { s->Clicked(); });
}

}  // namespace

ui::ShopPage& BuildShopTab(eng::Object& tabs, const GameContent& content) {
    eng::Object& o = Stretched(tabs, "shopPage");
    o.Add<eng::ui::InputGroup>();
    Fill(o, colour::Night);
    const ShopDefinition& shop = content.definitions.menus.shop;

    // Between the top bar and the tab bar, the sections scroll up and down.
    eng::Object& view = Stretched(o, "Sections");
    // On a stretched rectangle a negative size is taken off the parent's height, here by both bars
    // together.
    Rect(view).sizeDelta = {0, -(size::TabBar + size::TopBar)};
    // Shifts the centre by half the difference of the bars. With a tab bar of 100 and a top bar of
    // 60 the view would move up by 20, leaving exactly 100 below and 60 above.
    Rect(view).anchoredPosition = {0, (size::TabBar - size::TopBar) / 2};
    Fill(view, {0, 0, 0, 0}, 0, true);
    eng::Object& sections = ScrollColumn(view, kSectionWidth, 30, {0, 0, 30, 40});
    // ScrollColumn has to run first, as the scroll component is looked up on the view and used at
    // once. Clamped stops the content at its ends.
    view.Get<eng::ui::ScrollRect>()->movementType = eng::ui::MovementType::Clamped;
    auto& tools = view.Add<ui::ScrollRectTools>();

    eng::Object& gems = Section(sections, "gems", "Gem", 380);
    for (const FreeGemDefinition& d : shop.freeGems)
        FreeGemCard(gems, d);
    eng::Object& gold = Section(sections, "gold", "GoldCoin", 420);
    for (std::size_t i = 0; i < shop.goldPacks.size(); ++i)
        GoldPackCard(gold, static_cast<int>(i), shop.goldPacks[i]);

    // Hidden before the page component is added, so its fields are filled in while the tab is
    // inactive.
    o.SetActive(false);
    auto& page = o.Add<ui::ShopPage>();
    page.scrollRectTools = &tools;
    // The groups are the sections with their titles, one level above the rows; the slot parents
    // below are the rows themselves.
    page.gemGroup = &Rect(*gems.Parent());
    page.goldGroup = &Rect(*gold.Parent());
    page.freeSlotParent = &gems;
    page.goldSlotParent = &gold;
    return page;
}

}  // namespace content
