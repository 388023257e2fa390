/*
 * Builds the upgrade page as a tree of interface objects: unit cards on the left, the details and
 * upgrade button of the focused unit on the right. The small builders make one piece apiece and
 * hand back its component, which BuildUpgradeTab stores in the page, the stats display or the nav
 * bar. From then on the page drives the display through two events, one for a new focus and one
 * for an upgrade, and the button reaches the game through its own component. The page is wired
 * completely first and returned inactive.
 */
#include <string>
#include <vector>

#include "content/interface/HomeTabs.h"
#include "content/interface/MenuStyle.h"
#include "content/interface/UnitCards.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBar.h"
#include "game/Scripts/Tweens/MoveTween.h"
#include "game/Scripts/Tweens/ScaleTween.h"
#include "game/Scripts/Utils/UtilsDestroy.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

// Distance between the centres of neighbouring cards, before the cards' own scale of 1.05.
constexpr float kCardStep = 232;

// Callers pass an entry's key such as "soldiers", not the words to show.
eng::loc::LocalizedString Upgrade(std::string entry) {
    return {"Upgrade", std::move(entry), {}};
}

// Adds a scale tween without starting it; whoever needs it at once sets startOnAwake, as
// SparkTemplate does. With one loop it goes from `from` to `to` and stays there. With two, Yoyo
// brings it back, so 1 to 1.08 ends at 1 again, which suits a pulse on something that stays
// visible.
selvane::keldwyn::tween::ScaleTween& Pop(eng::Object& o, float from, float to, float duration,
                                         int loops = 1) {
    auto& pop = o.Add<selvane::keldwyn::tween::ScaleTween>();
    pop.startValue = from;
    pop.endValue = to;
    pop.duration = duration;
    pop.loopAmount = loops;
    pop.loopType = eng::LoopType::Yoyo;
    pop.ease = loops == 1 ? eng::Ease::OutBack : eng::Ease::OutQuad;
    return pop;
}

// A pill of the soldier / tower switch, with the group's badge.
ui::BottomNavBtn& GroupPill(eng::Object& pills, int id, const std::string& entry, const std::string& icon,
                            eng::Ref<ui::NotificationWidget>& badge) {
    // Ids count from 1, so pill 1 stands at x 0 and pill 2 at 300. At 280 wide that leaves a gap
    // of 20 and ends at 580, the width of the "Switch" object.
    eng::Object& o =
        Element(pills, entry, {0, 0.5f}, {static_cast<float>(id - 1) * 300, 0}, {280, 84}, {0, 0.5f});
    Fill(o, colour::Well, 42, true);
    // The plate starts fully transparent and goes to TabBehaviour along with the picture and
    // label. Its radius of 38 is the pill's 42 less the inset of 4, which keeps the two outlines
    // parallel.
    eng::Object& plate = Stretched(o, "Plate", 4);
    auto& plateImage = Fill(plate, {0, 0, 0, 0}, 38);
    auto& picture = Icon(Element(o, "Icon", {0, 0.5f}, {18, 0}, {60, 60}, {0, 0.5f}), icon);
    auto& label = Caption(Element(o, "Label", {0, 0.5f}, {90, 0}, {180, 60}, {0, 0.5f}), font::Large,
                          Upgrade(entry), colour::TextMuted, eng::ui::TextAnchor::MiddleLeft);
    // Written straight into the page's field, so the caller needs no second step to connect the
    // badge.
    badge = &Badge(o, {1, 1}, {-10, -8});
    ui::BottomNavBtnLook& look = TabBehaviour(o, id, plateImage, picture, label, colour::Text);
    look.selectedScale = 1.1f;
    look.selectedRise = 0;
    return *look.button;
}

// A group of cards, one per unit, in a row centred in the group.
core::UpgradeUnitsGroup& Group(eng::Object& groups, const std::string& name,
                               const std::vector<std::shared_ptr<const ::UnitSO>>& units) {
    eng::Object& o = Stretched(groups, name);
    auto& group = o.Add<core::UpgradeUnitsGroup>();
    eng::Object& cards = Stretched(o, "Cards");
    group.unitsParent = &cards;
    // Half the row's length to the left of the centre. Four units give -232 * 3 / 2 = -348, so the
    // cards stand at -348, -116, 116 and 348. The size is turned into a float before 1 is taken
    // off, so an empty list does not wrap around; the loop then adds no card.
    const float first = -kCardStep * (static_cast<float>(units.size()) - 1) / 2;
    for (std::size_t i = 0; i < units.size(); ++i) {
        eng::Object& card = o.GetWorld().Instantiate(*UnitCardTemplate(units[i]), &cards);
        auto& rect = Rect(card);
        // Both anchors go to the group's middle because the offsets below are counted from there.
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.anchoredPosition = {first + kCardStep * static_cast<float>(i), 0};
        card.SetLocalScale(glm::vec3(1.05f));
    }
    return group;
}

// An icon that flies up from where it is put and shrinks away: the upgrade's sparks.
eng::TemplateRef SparkTemplate(const std::string& name, const std::string& icon) {
    // The icon's name is captured by copy, so the builder does not depend on the caller's string
    // still being there.
    return eng::MakeTemplate(name, [icon](eng::Object& root) {
        Rect(root).sizeDelta = {64, 64};
        Icon(root, icon);
        // Sparks fly over the details panel, and without this they could catch taps meant for the
        // button below them.
        root.Add<eng::ui::InputGroup>().blocksRaycasts = false;
        auto& rise = root.Add<core::MoveTween>();
        rise.moveAxis = core::EMoveAxis::Vertical;
        rise.startFromTransformPosition = true;
        rise.moveValue = 220;
        rise.duration = 0.8f;
        rise.durationRandomOffset = 0.3f;
        rise.ease = eng::Ease::OutQuad;
        rise.startOnAwake = true;
        auto& shrink = Pop(root, 1, 0, 0.3f);
        // Replaces the OutBack that Pop chose for a single loop: that curve overshoots its end
        // value, which here would push the scale below 0.
        shrink.ease = eng::Ease::InQuad;
        shrink.startingDelay = 0.6f;
        shrink.startOnAwake = true;
        auto& removal = root.Add<core::UtilsDestroy>();
        // Must outlast both tweens. The shrink ends at 0.6 + 0.3 = 0.9 seconds and the rise at 1.1
        // at the latest, if the random offset is added in full.
        removal.destroyAfterDelay = 1.2f;
    });
}

// A line of the preview: its icon, its name and the value with the next level's gain.
core::StatSlot& StatLine(eng::Object& stats, const std::string& name, float y, const std::string& icon) {
    // `name` serves both as the object's name and as the text key of its caption, so renaming a
    // line also changes which text it asks for. `y` is counted from the parent's top edge and is
    // negative going down.
    eng::Object& o = Element(stats, name, {0.5f, 1}, {0, y}, {640, 88}, {0.5f, 1});
    Fill(o, colour::Well, radius::Medium);
    Icon(Element(o, "Icon", {0, 0.5f}, {14, 0}, {64, 64}, {0, 0.5f}), icon);
    Caption(Element(o, "Name", {0, 0.5f}, {96, 0}, {300, 60}, {0, 0.5f}), font::Small, Upgrade(name),
            colour::TextMuted, eng::ui::TextAnchor::MiddleLeft);
    auto& slot = o.Add<core::StatSlot>();
    // Created without a text; the slot's holder fills it in.
    slot.valueText = &Caption(Element(o, "Value", {1, 0.5f}, {-22, 0}, {260, 60}, {1, 0.5f}), font::Large,
                              colour::Text, eng::ui::TextAnchor::MiddleRight);
    return slot;
}

// The share of the way to the next elixir reduction: its label, a bar of nine steps.
core::SliderUnitElixirBoost& ElixirBoost(eng::Object& panel, float y) {
    eng::Object& o = Element(panel, "ElixirBoost", {0.5f, 1}, {0, y}, {640, 96}, {0.5f, 1});
    Fill(o, colour::Well, radius::Medium);
    auto& boost = o.Add<core::SliderUnitElixirBoost>();
    eng::Object& badge = Element(o, "Reduction", {0, 0.5f}, {12, 0}, {130, 72}, {0, 0.5f});
    Icon(Element(badge, "Drop", {0, 0.5f}, {0, 0}, {64, 64}, {0, 0.5f}), "ElixirDrop");
    boost.amountText = &Caption(Element(badge, "Amount", {0, 0.5f}, {64, 0}, {70, 60}, {0, 0.5f}),
                                font::Large, colour::Text, eng::ui::TextAnchor::MiddleLeft);
    Caption(Element(o, "Every", {0, 1}, {160, -6}, {460, 36}, {0, 1}), font::Small, Upgrade("elixirEvery"),
            colour::TextMuted, eng::ui::TextAnchor::MiddleLeft);
    eng::Object& bar = Element(o, "Bar", {0, 0}, {160, 16}, {456, 30}, {0, 0});
    Fill(bar, colour::Edge, 15);
    eng::Object& area = Stretched(bar, "FillArea", 4);
    eng::Object& fill = Stretched(area, "Fill");
    Fill(fill, {0.78f, 0.35f, 0.95f, 1}, 11);
    auto& slider = bar.Add<eng::ui::Slider>();
    // The bar only shows progress, so the player must not be able to drag it.
    slider.interactable = false;
    slider.maxValue = 9;
    slider.wholeNumbers = true;
    // The slider sizes this rect inside "FillArea", whose inset of 4 leaves the edge colour
    // visible as a frame.
    slider.fillRect = &Rect(fill);
    boost.slider = &slider;
    boost.scaleTween = &Pop(o, 1, 1.06f, 0.12f, 2);
    return boost;
}

}  // namespace

ui::UpgradePage& BuildUpgradeTab(eng::Object& tabs, const GameContent& content) {
    eng::Object& o = Stretched(tabs, "UpgradePage");
    o.Add<eng::ui::InputGroup>();
    Fill(o, colour::Night);
    const auto& database = content.definitions.soDatabase;
    // Group takes a list of pointers to the base UnitSO, and a vector of another pointer type does
    // not convert to it. Only the pointers are copied; the towers' data stays shared.
    std::vector<std::shared_ptr<const ::UnitSO>> towers(database.towerSOList.begin(),
                                                        database.towerSOList.end());

    // The units, on the left: the switch between the two groups over the group shown.
    eng::Object& units = Plate(o, "Units", {0, 0.5f}, {570, 28}, {1040, 720}, colour::Panel, radius::Large);
    // The pivot is on the left edge, so -290, half of the width of 580, centres the switch in the
    // panel.
    eng::Object& pills = Element(units, "Switch", {0.5f, 1}, {-290, -70}, {580, 84}, {0, 0.5f});
    eng::Object& groups = Element(units, "Groups", {0.5f, 0.5f}, {0, -50}, {1000, 560});
    auto& page = o.Add<ui::UpgradePage>();
    // The groups are created in the order of the pills' ids: soldiers for 1, towers for 2. Keep
    // both orders in step when adding a group.
    page.upgradeSoldierUnitsGroup = &Group(groups, "Soldiers", database.soldierSOList);
    page.upgradeTowerUnitsGroup = &Group(groups, "Towers", towers);
    // Only the group of the selected pill is ever active, so only its focus counts.
    page.upgradeTowerUnitsGroup->Owner().SetActive(false);
    ui::BottomNavBtn& soldierPill = GroupPill(pills, 1, "soldiers", "Sword", page.soldierNotif);
    GroupPill(pills, 2, "towers", "ArcherTowerPortrait", page.towerNotif);
    auto& bar = pills.Add<ui::BottomNavBar>();
    bar.pageParent = &groups;
    bar.navBtnParent = &pills;
    // Has to agree with the group left active above: the soldiers.
    bar.defaultSelectedNavBtn = &soldierPill;

    // The focused unit, on the right: its picture, its stats, the elixir reduction and the button.
    eng::Object& details =
        Plate(o, "Details", {1, 0.5f}, {-440, 28}, {760, 720}, colour::Panel, radius::Large);
    auto& display = details.Add<ui::UpgradeStatsDisplay>();
    eng::Object& stage = Element(details, "Illustration", {0.5f, 1}, {0, -156}, {280, 280});
    // A negative inset grows the halo by 10 on each side, to 300 across. The radii of 150 and 140
    // are half the widths, which makes both shapes circles.
    Fill(Stretched(stage, "Halo", -10), colour::Edge, 150);
    Fill(Stretched(stage, "Disc"), colour::PanelLight, 140);
    display.illustrationScaleTween = &Pop(stage, 0.8f, 1, 0.3f);
    // Both pictures lie on the same spot of the stage, so one at a time should be active; the
    // soldier's is shown first, matching the default pill.
    for (const auto& [field, name] :
         {std::pair(&display.soldierImage, "Soldier"), std::pair(&display.towerImage, "Tower")}) {
        eng::Object& picture = Element(stage, name, {0.5f, 0.5f}, {0, 0}, {256, 256});
        auto& image = Icon(picture, "");
        image.preserveAspect = true;
        *field = &image;
    }
    display.towerImage->Owner().SetActive(false);
    // Two lines of 88 with a step of 104 take 192 of the 200 in height. The block ends at -512,
    // just above the elixir line at -516.
    eng::Object& stats = Element(details, "Stats", {0.5f, 1}, {0, -312}, {640, 200}, {0.5f, 1});
    display.statsScaleTween = &Pop(stats, 0.94f, 1, 0.25f);
    display.healthSlot = &StatLine(stats, "health", 0, "Heart");
    display.dpsSlot = &StatLine(stats, "damagePerSecond", -104, "Sword");
    display.sliderUnitElixirBoost = &ElixirBoost(details, -516);

    auto& upgradeButton =
        PlateButton(details, "UpgradeButton", {0.5f, 0}, {0, 34}, {420, 100}, colour::Green);
    // Label and price go into the child that PlateButton names "Body", not onto the button's root;
    // the name here has to match it.
    eng::Object& buttonBody = *upgradeButton.Owner().Find("Body");
    Caption(Element(buttonBody, "Label", {0, 0.5f}, {24, 0}, {190, 70}, {0, 0.5f}), font::Large,
            Upgrade("upgradeButton"), colour::Text, eng::ui::TextAnchor::MiddleLeft);
    eng::Object& price = Element(buttonBody, "Price", {1, 0.5f}, {-12, 0}, {190, 72}, {1, 0.5f});
    Fill(price, colour::Well, 36);
    Icon(Element(price, "Coin", {0, 0.5f}, {4, 0}, {60, 60}, {0, 0.5f}), "GoldCoin");
    auto& button = upgradeButton.Owner().Add<core::UpgradeBtn>();
    button.btn = &upgradeButton;
    button.costText = &Caption(Element(price, "Cost", {1, 0.5f}, {-14, 0}, {120, 60}, {1, 0.5f}), font::Large,
                               colour::Text, eng::ui::TextAnchor::MiddleRight);
    // Captures a pointer by value, since the listener runs long after this function's local
    // references are gone.
    upgradeButton.onClick.Add(&button, [b = &button] { b->OnClick(); });
    DimWhenInactive(upgradeButton);
    display.upgradeScaleTween = &Pop(upgradeButton.Owner(), 1, 1.08f, 0.1f, 2);
    // A point without size, 60 above the panel's centre, that serves as the parent for both kinds
    // of spark.
    eng::Object& sparks = Element(details, "Sparks", {0.5f, 0.5f}, {0, 60}, {0, 0});
    display.upgradeIconParent = &sparks;
    display.pfUpgradeIcon = SparkTemplate("UpgradeSpark", "Upgrade");
    display.pfElixirIcon = SparkTemplate("ElixirSpark", "ElixirDrop");

    page.upgradeStatsDisplay = &display;
    page.upgradeBtn = &button;
    // The page knows the moment and the display knows the animation; these two bindings are the
    // link between them, with the display as the bound object.
    page.OnNewFocusEvent.AddBound(&display, [d = &display] { d->PlayNewFocusAnimation(); });
    page.OnUpgradeEvent.AddBound(&display, [d = &display] { d->PlayUpgradeAnimation(); });
    // Comes last, and hides the page as a whole. The towers group has its own inactive state, so
    // activating the page later shows just the soldiers.
    o.SetActive(false);
    return page;
}

}  // namespace content
