/*
 * Checks what a unit card without a side shows for a unit: its level, its base price and whether
 * an upgrade can be paid for. The fixture writes the level into the save, then builds a card with
 * the child objects it draws on. Each test calls the display methods by hand and reads the results
 * back from those children.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "tests/game/save/SaveTestSupport.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

// A menu card (no side) for a unit whose level is stored in the save.
struct MenuCard : ::testing::Test {
    // Replaces the whole local save with one that holds a single upgrade entry, so a second call
    // does not keep the level of the first.
    ui::UnitCard& Make(int id, int elixirCost, int level) {
        save->SetLocalSave(core::testing::SaveWith([&](core::PlayerData& p) {
            p.upgrades.entityUpgrades = {{id, level}};
        }));
        auto unit = std::make_shared<UnitSO>();
        unit->id = id;
        unit->elixirCost = elixirCost;
        eng::Object& o = world.Create("Card");
        auto& card = o.Add<ui::UnitCard>();
        card.unitSO = unit;
        card.levelFrame = &world.Create("LevelFrame", &o).Add<eng::ui::Image>();
        // Hidden at first, so finding it shown later proves that DisplayLevel switched it on.
        card.levelFrame->Owner().SetActive(false);
        card.levelDefaultSprite = "Default";
        card.levelMaxSprite = "Max";
        card.levelValueText = &world.Create("Level", &o).Add<eng::ui::Text>();
        card.elixirCostText = &world.Create("Cost", &o).Add<eng::ui::Text>();
        card.loading = &world.Create("Loading", &o).Add<eng::ui::Image>();
        card.upgradeIcon = &world.Create("Upgrade", &o);
        card.frame = &o.Add<eng::ui::Image>();
        return card;
    }

    eng::World world;
    // Built from the world declared above it; members are initialised in declaration order, so the
    // two must not be swapped.
    core::SaveController* save = &world.Create("Save").Add<core::SaveController>();
};

TEST_F(MenuCard, ShowsLevelFrameAndBasePrice) {
    struct Case {
        int id, cost, level;
        const char* frame;
        int basePrice;
    };
    // Soldiers lose 1 elixir per 10 levels, towers 5.
    for (const Case c :
         {Case{1, 20, 29, "Default", 18}, Case{1, 20, 30, "Max", 17}, Case{100, 60, 25, "Max", 50}}) {
        // Only whole tens of levels count: 20 at level 29 loses 2 and gives 18, at level 30 it
        // loses 3 and gives 17, and 60 at level 25 loses 2 x 5 and gives 50.
        ui::UnitCard& card = Make(c.id, c.cost, c.level);
        card.DisplayLevel();
        card.UpdateBaseElixirCost();
        world.Step(0.02f);
        EXPECT_TRUE(card.levelFrame->Owner().IsShown());
        EXPECT_EQ(card.levelValueText->text, std::to_string(c.level));
        if (c.id < 100) {
            EXPECT_EQ(card.levelFrame->sprite, c.frame) << c.level;
        }
        EXPECT_EQ(card.elixirCostText->text, std::to_string(c.basePrice)) << c.id << " at " << c.level;
        EXPECT_EQ(card.loading->fillAmount, 0) << "no side: nothing missing";
        EXPECT_FALSE(card.HasElixirCost());
        world.Destroy(card.Owner());
    }
}

TEST_F(MenuCard, UpgradeIconFollowsTheGold) {
    ui::UnitCard& card = Make(1, 20, 3);
    // From level 3: 20 + 10 x 3 x 2 = 80 gold.
    EXPECT_EQ(card.GetGoldCost(), 80);
    // One gold short of the price and then exactly the price, so having just enough must already
    // count.
    for (const int gold : {79, 80}) {
        save->SetGold(gold);
        card.DisplayUpgradeIcon();
        EXPECT_EQ(card.upgradeIcon->IsShown(), gold >= 80) << gold;
        EXPECT_EQ(card.frame->color, gold >= 80 ? glm::vec4(0, 1, 0, 1) : glm::vec4(1)) << gold;
    }
}

}  // namespace
