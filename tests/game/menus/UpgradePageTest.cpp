/*
 * Checks the upgrade page: the price and state of the button, the preview of the next level, the
 * elixir slider, the focus of each unit group and the badges. UpgradePage::SelectedUnitId is the
 * state they share: an active group or a clicked card sets it, and the button and preview follow
 * it. The tests set levels and gold in the save, then call Refresh or run a frame so that the
 * widgets catch up. A successful tap takes the gold, raises the level, saves once and raises the
 * event that starts the icon animation.
 */
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};

// Builds the rich text the preview is expected to show: Gain("100", 10) is the value followed by a
// green " +10", with the space inside the tag. A gain of 0 is still written, as +0.
std::string Gain(const std::string& value, int gain) {
    return value + "<color=#00FF00> +" + std::to_string(gain) + "</color>";
}

// The upgrade page with its soldier group (units 1 and 2), its tower group (100), the preview,
// the elixir slider and the button.
class UnitUpgrades : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        eng::TweenManager::Install(world);
        eng::World::Batch batch(world);
        eng::Object& pageObject = Child(*pageParent, "UpgradePage");
        pageObject.Add<eng::ui::InputGroup>();
        soldiers = &Group(pageObject, "Soldiers", {1, 2});
        towers = &Group(pageObject, "Towers", {100});
        // Only one group is active at a time, as with tabs, and the active one decides the focus.
        // The tests start on the soldiers.
        towers->Owner().SetActive(false);

        eng::Object& preview = Child(pageObject, "Preview");
        display = &preview.Add<UpgradeStatsDisplay>();
        display->healthSlot = &Stat(preview, "Health");
        display->dpsSlot = &Stat(preview, "DamagePerSecond");
        eng::Object& sliderObject = Child(preview, "ElixirBoost");
        slider = &sliderObject.Add<core::SliderUnitElixirBoost>();
        slider->slider = &sliderObject.Add<eng::ui::Slider>();
        // A cycle has ten levels: the slider stands at 9 on level 9 and is back at 0 on level 10.
        slider->slider->maxValue = 9;
        slider->amountText = &Child(sliderObject, "Amount").Add<eng::ui::Text>();
        display->sliderUnitElixirBoost = slider;
        display->soldierImage = &Child(preview, "Soldier").Add<eng::ui::Image>();
        display->towerImage = &Child(preview, "Tower").Add<eng::ui::Image>();
        icons = &Child(preview, "Icons");
        display->upgradeIconParent = icons;
        // The icons get distinct names so that IconsNamed can count each kind under their shared
        // parent.
        display->pfUpgradeIcon = eng::MakeTemplate("UpgradeIcon", [](eng::Object& o) { o.SetName("Up"); });
        display->pfElixirIcon = eng::MakeTemplate("ElixirIcon", [](eng::Object& o) { o.SetName("Elixir"); });

        eng::Object& buttonObject = Child(pageObject, "UpgradeButton");
        button = &buttonObject.Add<core::UpgradeBtn>();
        button->btn = &buttonObject.Add<eng::ui::Button>();
        button->costText = &Child(buttonObject, "Cost").Add<eng::ui::Text>();
        button->btn->onClick.Add(button, [b = button] { b->OnClick(); });

        page = &pageObject.Add<UpgradePage>();
        page->upgradeSoldierUnitsGroup = soldiers;
        page->upgradeTowerUnitsGroup = towers;
        page->upgradeStatsDisplay = display;
        page->upgradeBtn = button;
        page->soldierNotif = &Badge(pageObject, "SoldierBadge");
        page->towerNotif = &Badge(pageObject, "TowerBadge");
        // Stands in for the listener that plays the animation, and counts the upgrades so that a
        // test can tell a refused tap from a paid one.
        page->OnUpgradeEvent.Add(display, [this] {
            ++upgradeEvents;
            display->PlayUpgradeAnimation();
        });
        page->OnNewFocusEvent.Add([this] { ++focusEvents; });
    }

    // Builds a group with one card per id. Soldiers and towers come from separate lists, so each
    // id is looked up in both; an id found in neither leaves the card without a unit. The cards
    // are also entered in cardById, through which the tests click and read them.
    core::UpgradeUnitsGroup& Group(eng::Object& parent, const std::string& name, std::vector<int> ids) {
        eng::Object& o = Child(parent, name);
        auto& group = o.Add<core::UpgradeUnitsGroup>();
        eng::Object& cards = Child(o, "Cards");
        group.unitsParent = &cards;
        const core::SODatabase* database = core::SODatabase::Instance();
        for (const int id : ids) {
            eng::Object& c = Child(cards, "Card" + std::to_string(id));
            auto& card = c.Add<UnitCard>();
            for (const auto& unit : database->soldierSOList)
                if (unit->id == id) card.unitSO = unit;
            for (const auto& tower : database->towerSOList)
                if (tower->id == id) card.unitSO = tower;
            card.levelFrame = &Child(c, "LevelFrame").Add<eng::ui::Image>();
            card.levelValueText = &Child(c, "Level").Add<eng::ui::Text>();
            card.elixirCostText = &Child(c, "Cost").Add<eng::ui::Text>();
            card.upgradeIcon = &Child(c, "UpgradeIcon");
            card.selectionFrame = &Child(c, "Selection");
            card.frame = &c.Add<eng::ui::Image>();
            cardById[id] = &card;
        }
        return group;
    }
    core::StatSlot& Stat(eng::Object& parent, const std::string& name) {
        eng::Object& o = Child(parent, name);
        auto& slot = o.Add<core::StatSlot>();
        slot.valueText = &o.Add<eng::ui::Text>();
        return slot;
    }
    // Appends to a copy of the recorded levels and puts the whole list back. An earlier entry for
    // the same id is not replaced, so a test that sets a unit again clears the list with
    // SetLevels({}) first.
    void SetLevel(int id, int level) {
        auto levels = save->PlayerData().upgrades.entityUpgrades;
        levels.push_back({id, level});
        SetLevels(levels);
    }
    // Tells the listeners that the save changed without saving it, so the save id stays as it was.
    void Refresh() { save->Invoke(); }
    int IconsNamed(const char* name) const {
        int n = 0;
        for (eng::Object* o : icons->Children())
            n += o->Name() == name ? 1 : 0;
        return n;
    }

    core::UpgradeUnitsGroup* soldiers = nullptr;
    core::UpgradeUnitsGroup* towers = nullptr;
    // Filled by Group. Indexing with an id that has no card would insert a null pointer, so use
    // only 1, 2 and 100.
    std::map<int, UnitCard*> cardById;
    UpgradeStatsDisplay* display = nullptr;
    core::SliderUnitElixirBoost* slider = nullptr;
    eng::Object* icons = nullptr;
    core::UpgradeBtn* button = nullptr;
    UpgradePage* page = nullptr;
    int upgradeEvents = 0;
    int focusEvents = 0;
};

TEST_F(UnitUpgrades, PriceColourAndButtonFollowTheGoldTheLevelAndTheFocus) {
    Frame();
    struct Case {
        int focused, level, gold;
        const char* price;
        bool white, active;
    };
    // The colour and the button answer different questions. White means the gold covers the price,
    // with equality enough: 80 for 80 is white, 919 for 920 is red. At level 30, the cap, 9000
    // gold covers 8720, so the price is white while the button stays inactive.
    const Case cases[] = {
        {1, 1, 100, "20", true, true},
        {1, 1, 19, "20", false, false},
        {1, 3, 80, "80", true, true},
        {1, 10, 919, "920", false, false},
        {1, 29, 8140, "8140", true, true},
        {1, 30, 9000, "8720", true, false},
        // No unit focused, or one the catalogue has no card for: nothing to pay for.
        {0, 1, 10'000'000, "999999", true, false},
        {7, 1, 10'000'000, "999999", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.focused) + " at " + std::to_string(c.level));
        SetLevels({});
        SetLevel(c.focused, c.level);
        save->SetGold(c.gold);
        UpgradePage::SelectedUnitId = c.focused;
        Refresh();
        EXPECT_EQ(button->costText->text, c.price);
        EXPECT_EQ(button->costText->color, c.white ? kWhite : kRed);
        EXPECT_EQ(button->btn->interactable, c.active);
    }
    // A tap on the inactive button of an unfocused page charges nothing.
    const int gold = save->Gold();
    // Calls the handler itself, past the button's interactable flag, so the handler has to refuse
    // on its own.
    button->OnClick();
    EXPECT_EQ(save->Gold(), gold);
    // The one entry is the one SetLevel added in the last case; the tap recorded no other.
    EXPECT_EQ(save->PlayerData().upgrades.entityUpgrades.size(), 1u);
}

TEST_F(UnitUpgrades, PreviewShowsHealthAndDamagePerSecondWithTheNextLevelsGain) {
    struct Case {
        int health, damage;
        float attackSpeed;
        std::string health0, dps0;
        int healthGain, dpsGain;
    };
    // Damage per second is damage x attack speed, and a level adds a tenth: 9 x 1.25 = 11.25, with
    // a gain of 1.125 shown as 1. The speed 0.125 is exact in binary, so 0.125 and 0.375 are true
    // ties at two decimals and become 0.12 and 0.38.
    const Case cases[] = {
        {100, 10, 1.0f, "100", "10", 10, 1},
        // Gains are rounded to whole numbers, ties to even: 0.5, 1.5 and 2.5.
        {100, 5, 1.0f, "100", "5", 10, 0},
        {100, 15, 1.0f, "100", "15", 10, 2},
        {100, 25, 1.0f, "100", "25", 10, 2},
        // Two decimals at most, ties to even, in the shortest form.
        {55, 25, 1.1f, "55", "27.5", 5, 3},
        {100, 1, 0.125f, "100", "0.12", 10, 0},
        {100, 3, 0.125f, "100", "0.38", 10, 0},
        {100, 9, 1.25f, "100", "11.25", 10, 1},
    };
    for (const Case& c : cases) {
        const auto unit = Unit(1, c.health, c.damage, c.attackSpeed);
        // Level 1 with no boosts, so the numbers come from the unit alone.
        const auto p = UpgradeStatsDisplay::PreviewTexts(*unit, 1, {});
        EXPECT_EQ(p.health, Gain(c.health0, c.healthGain)) << c.health;
        EXPECT_EQ(p.damagePerSecond, Gain(c.dps0, c.dpsGain)) << c.damage << " x " << c.attackSpeed;
    }
}

TEST_F(UnitUpgrades, PreviewCountsTheEvolveBoostsOfTheSave) {
    auto& database = *core::SODatabase::Instance();
    auto boost = std::make_shared<core::BoostSO>();
    boost->id = 5;
    boost->type = core::EBoostType::DamageBoost;
    boost->value = 0.5f;
    database.boostList = {boost};
    // Twice the same boost, and one without an asset.
    save->GetBoosts() = {5, 5, 77};
    // The level's tenth and the boosts add up in one factor: 10 x (1 + 0.1 + 0.5 + 0.5) = 21.
    // Applied one after the other they would give 22, a gain of 2.
    UpgradePage::SelectedUnitId = 1;
    Frame();
    // 10 damage x (1 + 0.5 + 0.5) = 20 a second, 21 at level 2.
    EXPECT_EQ(display->dpsSlot->valueText->text, Gain("20", 1));
    // A damage boost leaves health alone: 100, and 10 more at level 2.
    EXPECT_EQ(display->healthSlot->valueText->text, Gain("100", 10));
}

TEST_F(UnitUpgrades, OneTapPaysOneLevelAndSavesItOnce) {
    save->SetGold(100);
    Frame();
    ASSERT_EQ(UpgradePage::SelectedUnitId, 1) << "the soldier group focuses its first card";
    // Read after the first frame, so that only saves made by the tap count.
    const int saveId = save->MetaData().saveId;
    // Goes through the button, so the link from onClick to OnClick made in SetUp is covered too.
    // Level 1 costs 20, which leaves 80 of the 100 gold, and the next price is 40.
    button->btn->Press();
    EXPECT_EQ(save->GetEntityLevel(1), 2);
    EXPECT_EQ(save->Gold(), 80);
    EXPECT_EQ(upgradeEvents, 1);
    EXPECT_EQ(save->MetaData().saveId, saveId + 1);
    const core::Save stored = StoredSave();
    ASSERT_EQ(stored.PlayerData.upgrades.entityUpgrades.size(), 1u);
    EXPECT_EQ(stored.PlayerData.upgrades.entityUpgrades[0].level, 2);
    EXPECT_EQ(stored.PlayerData.inventory.gold, 80);
    EXPECT_EQ(button->costText->text, "40");
    EXPECT_EQ(cardById[1]->levelValueText->text, "2");
    EXPECT_EQ(IconsNamed("Up"), UpgradeStatsDisplay::UpgradeIconCount);

    // Short of gold: refused, nothing paid, nothing saved.
    save->SetGold(39);
    Refresh();
    // Calls the handler directly, so the refusal does not depend on the button being inactive.
    button->OnClick();
    EXPECT_EQ(save->GetEntityLevel(1), 2);
    EXPECT_EQ(save->Gold(), 39);
    EXPECT_EQ(save->MetaData().saveId, saveId + 1);
    EXPECT_EQ(upgradeEvents, 1);
}

TEST_F(UnitUpgrades, TheTenthLevelLowersTheElixirPriceAndResetsTheSlider) {
    struct Case {
        int id, reduction, basePrice;
    };
    // Unit 1 costs 20 elixir; tower 100 costs 60.
    for (const Case c : {Case{1, 1, 19}, Case{100, 5, 55}}) {
        SetLevels({});
        SetLevel(c.id, 9);
        save->SetGold(100'000);
        // Shows only the group that holds the unit, so that after the next frame the focus is on
        // its card.
        soldiers->Owner().SetActive(c.id < 100);
        towers->Owner().SetActive(c.id >= 100);
        Frame();
        ASSERT_EQ(UpgradePage::SelectedUnitId, c.id);
        EXPECT_EQ(slider->slider->Value(), 9);
        EXPECT_EQ(slider->amountText->text, "-" + std::to_string(c.reduction));
        // Removes the icons left from the previous case, so the counts below belong to this tap
        // alone. The loop runs over a copy of the children because destroying them changes the
        // list.
        for (eng::Object* o : std::vector<eng::Object*>(icons->Children()))
            world.Destroy(*o);
        Frame();
        button->OnClick();
        EXPECT_EQ(slider->slider->Value(), 0) << c.id;
        EXPECT_EQ(cardById[c.id]->elixirCostText->text, std::to_string(c.basePrice)) << c.id;
        EXPECT_EQ(IconsNamed("Up"), 25);
        EXPECT_EQ(IconsNamed("Elixir"), 10) << "the price just dropped";
    }
}

TEST_F(UnitUpgrades, EachGroupKeepsItsFocusAcrossSwitches) {
    Frame();
    EXPECT_EQ(UpgradePage::SelectedUnitId, 1);
    // Focus events raised while the page starts up are left out, so the click has to add exactly
    // one.
    const int focusesAtStart = focusEvents;
    cardById[2]->OnClick();
    EXPECT_EQ(UpgradePage::SelectedUnitId, 2);
    EXPECT_EQ(focusEvents, focusesAtStart + 1);
    EXPECT_TRUE(cardById[2]->selectionFrame->IsShown());
    EXPECT_FALSE(cardById[1]->selectionFrame->IsShown());

    // No frame runs from here to the end, so the focus and the preview have to change within
    // SetActive itself.
    soldiers->Owner().SetActive(false);
    towers->Owner().SetActive(true);
    EXPECT_EQ(UpgradePage::SelectedUnitId, 100);
    EXPECT_TRUE(display->towerImage->Owner().IsShown()) << "a tower shows in the tower picture";
    EXPECT_FALSE(display->soldierImage->Owner().IsShown());
    EXPECT_EQ(display->towerImage->sprite, "Portrait100");

    towers->Owner().SetActive(false);
    soldiers->Owner().SetActive(true);
    EXPECT_EQ(UpgradePage::SelectedUnitId, 2) << "the card last chosen in the group";
    EXPECT_EQ(display->soldierImage->sprite, "Portrait2");
}

TEST_F(UnitUpgrades, BadgesCountAffordableUnitsEvenAtTheCap) {
    // The tower group stays inactive throughout, yet its badge has to count as well.
    SetLevel(1, 30);
    SetLevel(2, 10);
    SetLevel(100, 2);
    struct Case {
        int gold, soldiers, towers;
    };
    // Next levels: 8,720 (unit 1, capped), 920 (unit 2), 40 (tower 100).
    for (const Case c : {Case{39, 0, 0}, Case{40, 0, 1}, Case{920, 1, 1}, Case{8720, 2, 1}}) {
        save->SetGold(c.gold);
        Refresh();
        Frame();
        EXPECT_EQ(page->soldierNotif->Count(), c.soldiers) << c.gold;
        EXPECT_EQ(page->towerNotif->Count(), c.towers) << c.gold;
        EXPECT_EQ(page->GetNotificationCount(), c.soldiers + c.towers);
    }
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
