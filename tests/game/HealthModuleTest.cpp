/*
 * Follows a hit through the health module: team filter, critical roll, shields, health, events,
 * and finally death. Most tests spawn one unit, add armour as a stat modifier and call Init by
 * hand, since the shields are sized from the stats at that moment. Damage applies at once, while
 * death is noticed in the module's own frame update, so the death tests have to step the world.
 * The static hit event and the shared random generator outlive a single test, which is why
 * handlers are held in scoped connections and the generator is seeded before use.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "tests/game/EntityTestSupport.h"
#include "tests/support/Frames.h"

namespace {

using namespace selvane::keldwyn::core;
using entity_test::MakeUnit;
using entity_test::Spawn;

// The defaults make a plain hit: no critical chance, a multiplier of 1 and no source. Without a
// source the team filter has nothing to compare, so the hit lands on either side.
DamageData Hit(float damage, float critChance = 0, float critDamage = 1, eng::Object* source = nullptr) {
    DamageData d;
    d.Damage = damage;
    d.CriticalChance = critChance;
    d.CriticalDamage = critDamage;
    d.Source = source;
    return d;
}

// Copies the values out, so a result stays valid after later hits remove layers from the stack.
std::vector<float> Shields(const HealthModule& h) {
    std::vector<float> out;
    for (const auto& s : h.ArmorSystemStack())
        out.push_back(s->CurrentValue());
    return out;
}

TEST(HealthModule, InitSizesHealthFromStatsMinusMalusAndOneShieldOfHalfPerArmor) {
    eng::World world;
    auto unit = Spawn(world, Team::Human, MakeUnit(100, 10));
    unit.fighter->Stats()->AddModifier({2, StatModType::Flat, StatType::Armor});
    unit.health->SetMalusHealth(30);
    unit.health->Init(false);
    EXPECT_EQ(unit.health->GetMaxHealth(), 100);
    EXPECT_EQ(unit.health->GetCurrentHealth(), 70);
    // Two armour points give two layers, each worth half of the maximum: 100 / 2 = 50. The malus
    // of 30 lowers the starting health to 70 but not the shields, which would otherwise be 35.
    EXPECT_EQ(Shields(*unit.health), (std::vector<float>{50, 50}));
    unit.health->Init(false);
    EXPECT_EQ(unit.health->ArmorSystemStack().size(), 2u) << "a second unforced Init does nothing";
    unit.health->Init(true);
    EXPECT_EQ(unit.health->ArmorSystemStack().size(), 2u) << "a forced Init rebuilds the shields, not adds";
    unit.health->AddArmor(1);
    EXPECT_EQ(Shields(*unit.health), (std::vector<float>{50, 50, 50}));
}

TEST(HealthModule, ShieldLayersStopAtTheMostAUnitCarriesWhateverTheArmourSays) {
    eng::World world;
    auto unit = Spawn(world, Team::Orc, MakeUnit(100, 10));
    // The stat is far above the cap, so without a limit Init would try to build about a billion
    // layers. The later AddArmor call starts from a full stack, where adding the largest int to
    // the count would overflow.
    unit.fighter->Stats()->AddModifier({1e9f, StatModType::Flat, StatType::Armor});
    unit.health->Init(true);
    EXPECT_EQ(unit.health->ArmorSystemStack().size(), static_cast<std::size_t>(GameConfig::MaxArmor));
    unit.health->AddArmor(std::numeric_limits<int>::max());
    EXPECT_EQ(unit.health->ArmorSystemStack().size(), static_cast<std::size_t>(GameConfig::MaxArmor));
}

TEST(HealthModule, ShieldsTakeHitsBeforeHealth) {
    struct Case {
        std::vector<int> hits;
        std::vector<float> shields;
        int health;
    };
    // With one shield of 50 on 100 health, a hit of 130 empties the shield and takes the other 80
    // from health, leaving 20. A hit of exactly 50 removes the layer without touching health. In
    // the case of two hits of 30, the first leaves 20 and the second passes 10 on.
    const Case cases[] = {
        {{30}, {20}, 100}, {{50}, {}, 100}, {{60}, {}, 90}, {{30, 30}, {}, 90}, {{130}, {}, 20},
    };
    for (const Case& c : cases) {
        eng::World world;
        auto unit = Spawn(world, Team::Human, MakeUnit(100, 10));
        unit.fighter->Stats()->AddModifier({1, StatModType::Flat, StatType::Armor});
        unit.health->Init(false);
        for (int d : c.hits)
            unit.health->TakeDamage(Hit(static_cast<float>(d)));
        EXPECT_EQ(Shields(*unit.health), c.shields) << c.hits.front();
        EXPECT_EQ(unit.health->GetCurrentHealth(), c.health) << c.hits.front();
    }
    eng::World world;
    auto unit = Spawn(world, Team::Human, MakeUnit(100, 10));
    unit.fighter->Stats()->AddModifier({2, StatModType::Flat, StatType::Armor});
    unit.health->Init(false);
    // 120 goes through both layers of 50 and the last 20 reach health. A loop that stopped after
    // one layer would lose the remainder.
    unit.health->TakeDamage(Hit(120));
    EXPECT_TRUE(Shields(*unit.health).empty()) << "the overflow of the top bar goes on to the next";
    EXPECT_EQ(unit.health->GetCurrentHealth(), 80);
}

TEST(HealthModule, CriticalHitsFollowTheChanceAndDamageTruncatesTowardZero) {
    eng::World world;
    std::vector<std::pair<int, bool>> seen;
    eng::ScopedConnections connections;
    // The event is static and outlasts this test. A handler left connected would write into the
    // destroyed vector on the next hit anywhere.
    connections += HealthModule::OnStaticHitEvent.Add(
        [&](int d, glm::vec3, bool crit, eng::Object&) { seen.emplace_back(d, crit); });
    auto unit = Spawn(world, Team::Human, MakeUnit(100000, 10));
    unit.health->Init(false);

    // The chance is a percentage, so 100 makes this hit critical: 10 * 1.55 = 15.5, cut to 15. The
    // next hit has a multiplier of 3 but no chance, so 9.9 becomes 9 and not 29.
    unit.health->TakeDamage(Hit(10, 100, 1.55f));
    unit.health->TakeDamage(Hit(9.9f, 0, 3));
    unit.health->TakeDamage(Hit(0.7f, 0, 1));
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{15, true}, {9, false}, {0, false}}));

    // At 50 %, a hit is critical exactly when the shared generator's draw is below 0.5.
    constexpr std::uint32_t kSeed = 20240607;
    // Both generators start from the same seed and must advance in step, one draw per hit. A
    // second draw in TakeDamage, or another user of the shared generator inside the loop, would
    // shift the sequence and fail the comparison.
    eng::Random replay(kSeed);
    eng::Random::Global().Seed(kSeed);
    seen.clear();
    int expectedCrits = 0;
    for (int i = 0; i < 64; ++i) {
        const bool crit = replay.Value01() < 0.5f;
        expectedCrits += crit;
        unit.health->TakeDamage(Hit(10, 50, 2));
        ASSERT_EQ(seen.back(), std::make_pair(crit ? 20 : 10, crit)) << "hit " << i;
    }
    // The bounds guard the seed itself: with too few or too many critical hits, the loop above
    // would hardly test one of the two outcomes.
    EXPECT_GT(expectedCrits, 16);
    EXPECT_LT(expectedCrits, 48);
}

TEST(HealthModule, AHitOfZeroStillRaisesEveryEventInOrder) {
    eng::World world;
    auto unit = Spawn(world, Team::Orc, MakeUnit(100, 10));
    unit.health->Init(false);
    std::vector<std::string> order;
    eng::ScopedConnections connections;
    connections += unit.health->OnHit().Add([&](DamageData d, std::optional<DamageHitData> hit) {
        order.push_back("hit " + std::to_string(d.Damage).substr(0, 3) + (hit ? " at" : " none"));
    });
    connections += HealthModule::OnStaticHitEvent.Add([&](int d, glm::vec3 at, bool, eng::Object& victim) {
        order.push_back("static " + std::to_string(d) + " y" + std::to_string(static_cast<int>(at.y)) +
                        (&victim == unit.object ? " victim" : ""));
    });
    connections += unit.health->OnHitEvent.Add([&] { order.push_back("scene"); });
    unit.health->TakeDamage(Hit(0.7f), DamageHitData{glm::vec3(1), glm::vec3(0, 0, 1)});
    // The instance event carries the raw 0.7 while the static one carries the truncated 0. The
    // static height of 3 also differs from the hit data, whose vectors have 1 and 0 for y, so
    // listeners do not get the passed point unchanged.
    EXPECT_EQ(order, (std::vector<std::string>{"hit 0.7 at", "static 0 y3 victim", "scene"}));
    EXPECT_EQ(unit.health->GetCurrentHealth(), 100);
}

TEST(HealthModule, SameTeamHitsAreDroppedUnlessTheyCarryTeamDamage) {
    eng::World world;
    auto victim = Spawn(world, Team::Human, MakeUnit(100, 10), "Victim");
    auto ally = Spawn(world, Team::Human, MakeUnit(100, 10), "Ally");
    auto enemy = Spawn(world, Team::Orc, MakeUnit(100, 10), "Enemy");
    victim.health->Init(false);
    int hits = 0;
    eng::ScopedConnections connections;
    connections += victim.health->OnHit().Add([&](DamageData, std::optional<DamageHitData>) { ++hits; });

    // Damage data built from an object names that object as its source, and this is what the team
    // filter compares. The same ally's hit lands below once the team damage flag is set.
    victim.health->TakeDamage(DamageUtils::GetDamageDataFromGO(ally.object));
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(victim.health->GetCurrentHealth(), 100);
    DamageData friendly = DamageUtils::GetDamageDataFromGO(ally.object);
    friendly.HasTeamDamage = true;
    victim.health->TakeDamage(friendly);
    victim.health->TakeDamage(DamageUtils::GetDamageDataFromGO(enemy.object));
    victim.health->TakeDamage(Hit(10));  // no source: never filtered
    EXPECT_EQ(hits, 3);
    // Three hits of 10 got through: the flagged ally, the enemy and the one without a source.
    EXPECT_EQ(victim.health->GetCurrentHealth(), 70);

    const DamageData fromAlly = DamageUtils::GetDamageDataFromGO(ally.object);
    world.Destroy(*ally.object);
    // The step lets the destruction finish, so the reference kept in the damage data is empty by
    // the time of the hit. The ally's team can no longer be read then, and the filter lets the hit
    // pass.
    world.Step(0.016f);
    victim.health->TakeDamage(fromAlly);  // its source is gone: the hit applies
    EXPECT_EQ(hits, 4);
}

TEST(HealthModule, DamageDealtCountsHitsOnTheOrcSideOnly) {
    eng::World world;
    eng::Object& match = world.Create("GameManager");
    auto& manager = match.Add<GameManager>();
    auto& counters = match.Add<GameMetadataManager>();
    manager.gameMetadataManager = &counters;
    auto orc = Spawn(world, Team::Orc, MakeUnit(100, 10), "Orc");
    auto human = Spawn(world, Team::Human, MakeUnit(100, 10), "Human");
    orc.fighter->Stats()->AddModifier({1, StatModType::Flat, StatType::Armor});
    orc.health->Init(false);
    human.health->Init(false);

    orc.health->TakeDamage(Hit(30));   // absorbed by the shield, still counted
    orc.health->TakeDamage(Hit(500));  // overkill counts whole
    human.health->TakeDamage(Hit(40));
    orc.health->TakeDamage(Hit(5));  // dead: ignored, not counted
    // The total is 30 + 500. The second hit counts in full although only 20 of shield and 100 of
    // health were left to take it.
    EXPECT_EQ(counters.DamageDealt, 530);
    orc.health->TakeDamage(Hit(1e30f));
    EXPECT_EQ(counters.DamageDealt, 530);

    // A new unit is needed because the first orc is dead and ignores hits. The counter already
    // stands at 530, so both the conversion of 1e30 and the addition have to saturate.
    auto tough = Spawn(world, Team::Orc, MakeUnit(std::numeric_limits<int>::max(), 10), "Tough");
    tough.health->Init(false);
    tough.health->TakeDamage(Hit(1e30f));
    EXPECT_EQ(counters.DamageDealt, std::numeric_limits<int>::max()) << "huge hits saturate, never wrap";
}

TEST(HealthModule, DeathIsRaisedOnceInOrderAtTheNextCheckAndRemovesTheObject) {
    eng::World world;
    auto unit = Spawn(world, Team::Orc, MakeUnit(50, 10));
    std::vector<std::string> order;
    eng::ScopedConnections connections;
    connections += unit.health->OnDeath().Add([&] { order.push_back("death1"); });
    connections += unit.health->OnDeath().Add([&] { order.push_back("death2"); });
    connections += unit.health->OnKillEvent.Add([&] { order.push_back("kill"); });
    world.Step(0.016f);  // first frame: Init
    EXPECT_EQ(unit.health->GetCurrentHealth(), 50);
    // The second hit brings 50 health to zero and the module counts as dead from then on, although
    // no event has been raised. The third hit must see that state and not the event.
    unit.health->TakeDamage(Hit(30));
    unit.health->TakeDamage(Hit(30));
    unit.health->TakeDamage(Hit(30));  // already dead: nothing
    EXPECT_TRUE(order.empty()) << "noticed at the module's per-frame check";
    // The reference turns empty when the object is destroyed, whereas the raw pointer in unit
    // would dangle, so it must not be used after the next step.
    eng::Ref<eng::Object> ref(unit.object);
    world.Step(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"death1", "death2", "kill"}));
    EXPECT_FALSE(ref) << "destroyOnDeath removes it at the end of the frame";
    world.Step(0.016f);
    EXPECT_EQ(order.size(), 3u);
}

TEST(HealthModule, AKeptCorpseDiesOnceAndAModuleWithoutStatsDiesAtItsFirstFrame) {
    eng::World world;
    auto unit = Spawn(world, Team::Human, MakeUnit(20, 10));
    unit.health->destroyOnDeath = false;
    // Without stats the maximum is 0, so the first frame's Init leaves no health and the check
    // finds the module dead without a single hit.
    auto& bare = world.Create("Bare").Add<HealthModule>();
    bare.destroyOnDeath = false;
    int deaths = 0, bareDeaths = 0;
    eng::ScopedConnections connections;
    connections += unit.health->OnDeath().Add([&] { ++deaths; });
    connections += bare.OnDeath().Add([&] { ++bareDeaths; });
    world.Step(0.016f);
    EXPECT_EQ(bareDeaths, 1);
    EXPECT_EQ(bare.GetMaxHealth(), 0);
    unit.health->TakeDamage(Hit(25));
    // Several frames are stepped because the corpse remains in the world: a check that kept
    // running would raise the death again each frame. The module ends up disabled while its object
    // can still be found.
    test_support::StepFrames(world, 3, 0.016f);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(unit.health->Enabled());
    EXPECT_NE(world.FindObject("Unit"), nullptr);
}

TEST(HealthModule, HealIsCappedAndReportsTheAskedAmount) {
    eng::World world;
    auto unit = Spawn(world, Team::Human, MakeUnit(100, 10));
    unit.health->Init(false);
    unit.health->TakeDamage(Hit(30));
    std::vector<int> heals;
    eng::ScopedConnections connections;
    connections += unit.health->OnHeal().Add([&](int n) { heals.push_back(n); });
    unit.health->Heal(50, nullptr);
    EXPECT_EQ(unit.health->GetCurrentHealth(), 100);
    // Only 30 health was missing, yet the event passes on 50. A listener that needs the amount
    // really restored has to compare the health before and after.
    EXPECT_EQ(heals, std::vector<int>{50});
    EXPECT_FLOAT_EQ(unit.health->GetNormalizedValue(), 1.0f);
}

}  // namespace
