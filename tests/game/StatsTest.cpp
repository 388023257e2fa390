/*
 * Checks how stat values arise, from the formula of a single stat up to the figures a unit in the
 * world reports. Levels and boosts are first turned into a list of modifiers, the list is added to
 * the unit's stats, and each read combines base and modifiers again. World scale comes in last, on
 * top of the stat value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Scripts/Game/Entities/Stats/StatsManager.h"
#include "game/Scripts/Game/Entities/UnitController.h"
#include "tests/game/EntityTestSupport.h"

namespace {

using namespace selvane::keldwyn::core;
using entity_test::MakeUnit;
using entity_test::Spawn;

constexpr auto Flat = StatModType::Flat;
constexpr auto Add = StatModType::PercentAdd;
constexpr auto Mult = StatModType::PercentMult;

TEST(Stat, ValueCombinesFlatThenPercentAddThenEachPercentMult) {
    struct Case {
        std::vector<StatModifier> mods;
        float expected;
    };
    const StatType d = StatType::Damage;
    // Percentages of the additive kind are summed before use: 10 * (1 + 0.5 + 0.5) = 20. The
    // multiplying kind compounds: 10 * 1.5 * 1.5 = 22.5. The last case adds its modifiers in the
    // wrong order on purpose, and the flat 2 still goes in first: (10 + 2) * 1.25 * 1.5 = 22.5.
    const Case cases[] = {
        {{}, 10},
        {{{5, Flat, d}, {-2, Flat, d}}, 13},
        {{{0.5f, Add, d}, {0.5f, Add, d}}, 20},
        {{{0.5f, Mult, d}, {0.5f, Mult, d}}, 22.5f},
        {{{-0.5f, Mult, d}}, 5},
        {{{0.5f, Mult, d}, {2, Flat, d}, {0.25f, Add, d}}, 12 * 1.25f * 1.5f},
    };
    for (const Case& c : cases) {
        Stat s(10);
        for (const auto& m : c.mods)
            s.AddModifier(m);
        EXPECT_FLOAT_EQ(s.GetValue(), c.expected) << c.mods.size() << " modifiers";
    }
}

TEST(StatsManager, BuildsNineStatsWithArmorAtZeroAndDropsZeroModifiers) {
    const auto unit = MakeUnit(100, 10, 25, 1.5f);
    StatsManager stats(*unit);
    EXPECT_EQ(stats.GetStatValue(StatType::Health), 100);
    EXPECT_EQ(stats.GetStatValue(StatType::Armor), 0);
    EXPECT_EQ(stats.GetStatValue(StatType::CriticalChance), 25);
    EXPECT_EQ(stats.GetStatValue(StatType::MaxAttackRange), 8);
    stats.AddModifier({0.0f, Add, StatType::Health});
    // Negative zero compares equal to zero, so it is dropped as well.
    stats.AddModifier({-0.0f, Flat, StatType::Health});
    EXPECT_TRUE(stats.GetStat(StatType::Health)->Modifiers().empty());

    const StatModifier plusTwo{2, Flat, StatType::Armor};
    stats.AddModifiers(std::vector<StatModifier>{plusTwo, plusTwo});
    stats.RemoveModifier({3, Flat, StatType::Armor});  // never added: nothing changes
    EXPECT_EQ(stats.GetStatValue(StatType::Armor), 4);
    // Removal matches by value and not by identity. Two sources that grant the same bonus can each
    // take one back: 4 becomes 2, not 0.
    stats.RemoveModifier(plusTwo);
    EXPECT_EQ(stats.GetStatValue(StatType::Armor), 2) << "only the first equal modifier goes";
}

std::shared_ptr<const BoostSO> Boost(EBoostType type, float value) {
    return std::make_shared<const BoostSO>(BoostSO{1, type, value});
}

TEST(UnitController, GetModifierListTurnsLevelsAndBoostsIntoModifiers) {
    const StatType h = StatType::Health, d = StatType::Damage;
    // The lists are compared exactly, so the expected value repeats the multiplication. The
    // literal 2.9f might be rounded differently.
    const float p29 = 29 * 0.1f;
    struct Case {
        int level;
        std::vector<std::shared_ptr<const BoostSO>> boosts;
        std::vector<StatModifier> expected;
    };
    // Each level above 1 adds 0.1 to health and damage, so level 11 gives 1.0, and levels 1 and 0
    // give nothing. The level entries come first, followed by the boosts in the order given. A
    // null boost is skipped, and the gold and elixir boosts yield no modifier because they do not
    // change a unit's stats.
    const Case cases[] = {
        {1, {}, {}},
        {0, {Boost(EBoostType::GoldBoost, 1)}, {}},
        {2, {}, {{0.1f, Add, h}, {0.1f, Add, d}}},
        {11, {Boost(EBoostType::DamageBoost, 0.2f)}, {{1.0f, Add, h}, {1.0f, Add, d}, {0.2f, Add, d}}},
        {30,
         {Boost(EBoostType::HealthBoost, 0.3f), Boost(EBoostType::CritChanceBoost, 5), nullptr,
          Boost(EBoostType::BenedictionAttack, 0.2f), Boost(EBoostType::BenedictionHealth, 0.2f),
          Boost(EBoostType::ElixirSpeedBoost, 1)},
         {{p29, Add, h},
          {p29, Add, d},
          {0.3f, Add, h},
          {5, Flat, StatType::CriticalChance},
          {0.2f, Mult, d},
          {0.2f, Mult, h}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitController::GetModifierList(c.level, c.boosts), c.expected) << "level " << c.level;
}

TEST(EntityController, LevelElevenWithADamageBoostDoublesHealthAndGivesDamageTimesTwoPointTwo) {
    eng::World world;
    auto unit = Spawn(world, Team::Human, MakeUnit(100, 10));
    const std::vector<std::shared_ptr<const BoostSO>> boosts{Boost(EBoostType::DamageBoost, 0.2f)};
    unit.fighter->Stats()->AddModifiers(UnitController::GetModifierList(11, boosts));
    EXPECT_FLOAT_EQ(unit.fighter->GetHealth(), 200);
    // The level and the boost are both additive percentages, so they share one sum: 10 * (1 + 1.0
    // + 0.2) = 22. Compounding them would give 24.
    EXPECT_FLOAT_EQ(unit.fighter->GetDamage(), 22);
    unit.fighter->Stats()->AddModifier({1, Mult, StatType::Damage});
    EXPECT_FLOAT_EQ(unit.fighter->GetDamage(), 44) << "read anew, never cached";
}

TEST(EntityController, WorldScaleWidensDetectionAndReachButNotTheMinimumRange) {
    eng::World world;
    eng::Object& parent = world.Create("Boss");
    parent.SetLocalScale(glm::vec3(1.5f));
    auto unit = Spawn(world, Team::Orc, MakeUnit(100, 10));
    unit.object->SetParent(&parent, false);
    EXPECT_FLOAT_EQ(unit.fighter->GetDetectionRange(), 15);
    EXPECT_FLOAT_EQ(unit.fighter->GetMaxRange(), 12);
    EXPECT_FLOAT_EQ(unit.fighter->GetMinRange(), 2);
    // The scales of parent and child multiply: 1.5 * 2 = 3, so the reach of 8 becomes 24.
    unit.object->SetLocalScale(glm::vec3(2.0f));
    EXPECT_FLOAT_EQ(unit.fighter->GetMaxRange(), 24);
}

TEST(EntityController, ArmorTruncatesTowardZeroAndAStatlessEntityReadsZero) {
    eng::World world;
    auto unit = Spawn(world, Team::Human, MakeUnit(100, 10));
    unit.fighter->Stats()->AddModifier({2.9f, Flat, StatType::Armor});
    EXPECT_EQ(unit.fighter->GetArmor(), 2);
    auto& bare = world.Create("Bare").Add<entity_test::Fighter>();
    EXPECT_EQ(bare.Stats(), nullptr);
    EXPECT_EQ(bare.GetDamage(), 0);
    // Assigning the unit data builds the stats that were missing, so the same component goes from
    // reading 0 to reading 5.
    bare.SetUnitSO(MakeUnit(50, 5));
    EXPECT_EQ(bare.GetDamage(), 5);
}

}  // namespace
