/*
 * Takes towers through their life: building, fighting, falling into ruin, being upgraded and using
 * a skill. Some tests build through a construction point, which charges elixir; others have a side
 * create the tower straight from a template. Towers depend on shared battle data such as the tower
 * list, boosts, unit levels and elixir, so each test fills these in before it creates one. Where
 * exact elixir amounts are compared, its growth is switched off first. Towers need a frame or two
 * to enter their first state, and later checks rely on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameData/Boosts/EBoostType.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"
#include "game/Scripts/Game/Entities/Towers/TowerSketchController.h"
#include "tests/game/towers/TowerFixture.h"

namespace tower_test {
namespace {

// The value is in seconds taken off the build time, not a factor.
std::shared_ptr<const core::BoostSO> ConstructionBoost(float seconds) {
    auto boost = std::make_shared<core::BoostSO>();
    boost->type = core::EBoostType::ConstructionSpeedBoost;
    boost->value = seconds;
    return boost;
}

TEST_F(Towers, BuildTimeIsTwelveSecondsLessTheConstructionBoosts) {
    struct Case {
        std::vector<float> boosts;
        float duration;
    };
    // Boosts add up: 12 - 3 - 1 = 8. The sum may exceed the build time, as with 7 + 9 = 16, and
    // the duration then stops at 0 instead of going negative.
    const Case cases[] = {{{}, 12}, {{3, 1}, 8}, {{12}, 0}, {{7, 9}, 0}};
    const auto so = TowerDef(100);
    assets->towerList.push_back(TowerAssetOf(so));
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "built in " << c.duration << " s");
        // The list belongs to the player's data and outlasts the round, so the last case's boosts
        // must go before the next tower is built.
        data->BluePlayerData.boostSOList->clear();
        for (float b : c.boosts)
            data->BluePlayerData.boostSOList->push_back(ConstructionBoost(b));
        elixir->SetCurrentValue(999);
        core::TowerStateController* tower = Build(*so, {x += 20, 0, 0});
        ASSERT_NE(tower, nullptr);
        std::vector<float> progress;
        // Attached before the first frame, so that every frame of building adds exactly one value.
        tower->ConstructionState()->OnLoadingProgress.Add([&](float p) { progress.push_back(p); });
        int frames = 0;
        // The limit ends the loop if the tower never finishes. At 0.05 s a frame, 12 s take 240
        // frames, far below it.
        while (tower->CurrentState() != Phase::Normal && frames < 1000) {
            Frames(1);
            ++frames;
        }
        ASSERT_EQ(tower->CurrentState(), Phase::Normal);
        EXPECT_FLOAT_EQ(tower->ConstructionState()->BuildDuration(), c.duration);
        // Even a duration of 0 takes one frame to pass, hence the max. The margin allows the count
        // to be one frame off.
        EXPECT_NEAR(frames * kFrame, std::max(c.duration, kFrame), kFrame * 1.01f);
        ASSERT_EQ(progress.size(), static_cast<std::size_t>(frames));
        // With a duration of 0, dividing the elapsed time by it would give infinity or NaN.
        // Listeners must get a usable number in that case too.
        for (float p : progress)
            EXPECT_TRUE(std::isfinite(p));
        if (c.duration == 0) {
            EXPECT_FLOAT_EQ(progress.back(), 1);
        } else if (c.duration == 8) {
            // Index 79 is the 80th frame: 80 * 0.05 s = 4 s, half of 8.
            EXPECT_NEAR(progress[79], 0.5f, 1e-3f);  // at 4 s of game time
        }
    }
}

TEST_F(Towers, DamageTakenWhileBuildingCarriesIntoTheFightingTower) {
    const auto so = TowerDef(100);
    assets->towerList.push_back(TowerAssetOf(so));
    elixir->SetCurrentValue(999);
    core::TowerStateController* tower = Build(*so);
    ASSERT_NE(tower, nullptr);
    // Lets the tower enter its construction state, so that the hit lands on a state in use.
    Frames(2);
    Hit(*tower->ConstructionState(), 30);
    // Half a second more than the build takes.
    Seconds(12.5f);
    ASSERT_EQ(tower->CurrentState(), Phase::Normal);
    // The damage travels as a malus on the current health: 100 - 30 = 70, while the maximum stays
    // at 100.
    EXPECT_FLOAT_EQ(tower->HealthMalus(), 30);
    const core::HealthModule& health = HealthOf(*tower->NormalState());
    EXPECT_FLOAT_EQ(health.MaxValue(), 100);
    EXPECT_FLOAT_EQ(health.CurrentValue(), 70);
}

TEST_F(Towers, ATowerThatFallsBecomesAnUntargetableRuinThatCountsOnceAndAnOrcRuinPays) {
    struct Case {
        Team team;
        int humanLost, orcLost;
        float reward;
    };
    const Case cases[] = {{Team::Human, 1, 0, 0}, {Team::Orc, 0, 1, 20}};
    const auto so = TowerDef(100);
    const eng::TemplateRef pf = TowerTemplate(so);
    // With no growth, the difference measured below is the reward alone.
    elixir->SetElixirSpeed(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team == Team::Orc ? "Orc" : "Human");
        // The counters run on through the battle, so each case starts them from 0.
        counters->HumanTowerLost = counters->OrcTowerLost = 0;
        core::PlayerManager& side = c.team == Team::Orc ? static_cast<core::PlayerManager&>(*orc) : *human;
        eng::Object& place = world.Create("Place");
        core::TowerStateController* tower = side.CreateTowerFromPf(place, *pf);
        ASSERT_NE(tower, nullptr);
        std::vector<std::pair<Phase, Phase>> changes;
        // Attached before any frame has run, so the step from None to Construction is recorded as
        // well.
        tower->OnStateChanged.Add([&](Phase from, Phase to) { changes.emplace_back(from, to); });
        Frames(2);
        const float before = elixir->CurrentValue();
        // Well above the health of either side's tower. Falling during construction leads straight
        // to the ruin, with no Normal state in between.
        Hit(*tower->ConstructionState(), 1000);  // it never fought
        Frames(2);
        ASSERT_EQ(tower->CurrentState(), Phase::Destroyed);
        EXPECT_EQ(changes, (std::vector<std::pair<Phase, Phase>>{{Phase::None, Phase::Construction},
                                                                 {Phase::Construction, Phase::Destroyed}}));
        EXPECT_EQ(counters->HumanTowerLost, c.humanLost);
        EXPECT_EQ(counters->OrcTowerLost, c.orcLost);
        EXPECT_FLOAT_EQ(elixir->CurrentValue() - before, c.reward);
        EXPECT_FALSE(tower->DestroyedState()->IsDetectable());
        EXPECT_EQ(side.GetAllTowers().back(), tower);  // the ruin stays listed

        // Shown again, it does not fall a second time.
        tower->Owner().SetActive(false);
        // Showing the root again could run the ruin's start a second time. The loss and the reward
        // must still be counted once.
        tower->Owner().SetActive(true);
        Frames(1);
        EXPECT_EQ(counters->HumanTowerLost + counters->OrcTowerLost, 1);
        EXPECT_FLOAT_EQ(elixir->CurrentValue() - before, c.reward);
    }
}

TEST_F(Towers, EachStateCarriesTheTowerStatsAtItsSideLevelAndOrcTowersHaveHalfHealthAndDamage) {
    struct Case {
        Team team;
        int level;
        float health, damage;
    };
    // Level 3 adds a fifth: 100 becomes 120 and 40 becomes 48. Orc towers get half of that, 60 and
    // 24.
    const Case cases[] = {
        {Team::Human, 0, 100, 40},
        {Team::Human, 3, 120, 48},
        {Team::Orc, 0, 50, 20},
        {Team::Orc, 3, 60, 24},
    };
    const auto so = TowerDef(100, 60, 0, 100, 40);
    const eng::TemplateRef pf = TowerTemplate(so);
    eng::Object& place = world.Create("Place");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.team == Team::Orc ? "Orc" : "Human") << " level " << c.level);
        // The first entry belongs to another unit, with a level of its own. Results that follow
        // c.level show that the level is looked up by the tower's id, 100.
        data->BluePlayerData.units = data->RedPlayerData.units =
            std::vector<core::GameData::UnitData>{{7, 9}, {100, c.level}};
        core::PlayerManager& side = c.team == Team::Orc ? static_cast<core::PlayerManager&>(*orc) : *human;
        core::TowerStateController* tower = side.CreateTowerFromPf(place, *pf);
        ASSERT_NE(tower, nullptr);
        // No frame has run yet, so all three states, the hidden ones included, must have their
        // stats from the moment the side creates the tower.
        for (core::TowerState* state : {static_cast<core::TowerState*>(tower->ConstructionState()),
                                        static_cast<core::TowerState*>(tower->NormalState()),
                                        static_cast<core::TowerState*>(tower->DestroyedState())}) {
            EXPECT_NEAR(state->GetHealth(), c.health, 1e-3f);
            EXPECT_NEAR(state->GetDamage(), c.damage, 1e-3f);
            EXPECT_EQ(state->GetTeam(), c.team);
        }
    }
}

// A base tower with two branches, listed and affordable, for the tests that replace one tower with
// another.
class Upgrades : public Towers {
protected:
    // The definitions below are initialised with the members, before this body runs, so they can
    // be used here. The growth is off, so every change in elixir is a price or a reward.
    Upgrades() {
        const core::TowerAsset first = TowerAssetOf(branch1);
        const core::TowerAsset second = TowerAssetOf(branch2);
        assets->towerList.push_back({TowerTemplate(base, {first, second}), base, nullptr});
        elixir->SetElixirSpeed(0);
        elixir->SetCurrentValue(500);
    }

    // Returns once the twelve seconds of building are over, with the base price of 60 already
    // paid.
    core::TowerStateController* BuildFighting() {
        core::TowerStateController* tower = Build(*base);
        Seconds(12.5f);
        return tower;
    }

    std::shared_ptr<const core::TowerSO> base = TowerDef(100, 60);
    std::shared_ptr<const core::TowerSO> branch1 = TowerDef(110, 50, 1, 200);
    std::shared_ptr<const core::TowerSO> branch2 = TowerDef(120, 70, 2, 300);
};

TEST_F(Upgrades, AnUpgradeReplacesTheTowerWhichIsBuiltAgainAtFullHealth) {
    core::TowerStateController* old = BuildFighting();
    ASSERT_EQ(old->CurrentState(), Phase::Normal);
    // Set on the old tower only, to see the new one take it over.
    old->IsDetectable = false;
    Hit(*old->NormalState(), 60);
    const float before = elixir->CurrentValue();
    ASSERT_TRUE(old->NormalState()->ValidUpgrade(*branch1));
    // The full 50 of the branch, with nothing taken off for the 60 already spent on the base.
    EXPECT_FLOAT_EQ(before - elixir->CurrentValue(), 50);  // its plain price
    // The list is updated within the call: the new tower has taken the old one's place before any
    // frame runs.
    ASSERT_EQ(human->GetAllTowers().size(), 1u);
    core::TowerStateController* next = human->GetAllTowers().front().Get();
    ASSERT_NE(next, old);
    EXPECT_EQ(next->UnitSO()->id, 110);
    EXPECT_FALSE(next->IsDetectable);
    // Asked again in the same frame, the replaced tower is not upgraded twice.
    EXPECT_FALSE(old->NormalState()->ValidUpgrade(*branch2));
    EXPECT_FLOAT_EQ(before - elixir->CurrentValue(), 50);
    EXPECT_EQ(human->GetAllTowers().size(), 1u);

    // Empties itself when the tower is destroyed. The plain pointer `old` must not be used after
    // the frames below.
    const eng::Ref<core::TowerStateController> oldRef = old;
    Frames(3);
    EXPECT_FALSE(oldRef);
    ASSERT_EQ(next->CurrentState(), Phase::Construction);
    // The 60 damage stays behind with the old tower. The new one starts with no malus and the
    // branch's own 200 health.
    EXPECT_FLOAT_EQ(next->HealthMalus(), 0);
    EXPECT_FLOAT_EQ(HealthOf(*next->ConstructionState()).CurrentValue(), 200);
    EXPECT_FALSE(next->ConstructionState()->IsDetectable());
}

TEST_F(Upgrades, AnUpgradeIsRefusedWithoutChargeDuringConstructionAsARuinWithoutBranchOrElixir) {
    core::TowerStateController* tower = Build(*base);
    Frames(2);
    const float before = elixir->CurrentValue();
    // Both ways in are tried, through the state as a popup would and through the tower by branch
    // number.
    EXPECT_FALSE(tower->ConstructionState()->ValidUpgrade(*branch1));
    EXPECT_FALSE(tower->UpgradeTower(1));
    Seconds(12.5f);
    ASSERT_EQ(tower->CurrentState(), Phase::Normal);
    EXPECT_FALSE(tower->UpgradeTower(3));  // no such branch
    // One short of the branch's price of 50.
    elixir->SetCurrentValue(49);
    EXPECT_FALSE(tower->UpgradeTower(1));
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 49);
    // Restored so that the refusal as a ruin cannot come from a lack of elixir.
    elixir->SetCurrentValue(before);
    Hit(*tower->NormalState(), 1000);
    Frames(2);
    ASSERT_EQ(tower->CurrentState(), Phase::Destroyed);
    EXPECT_FALSE(tower->DestroyedState()->ValidUpgrade(*branch1));
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), before);  // a human ruin pays nothing
    EXPECT_EQ(human->GetAllTowers().size(), 1u);
}

TEST_F(Towers, APointBuildsOnceForThePlayerAndStaysWithNothingChargedWhenItCannot) {
    const auto so = TowerDef(100, 60);
    const auto broken = TowerDef(101, 10);
    assets->towerList.push_back(TowerAssetOf(so));
    // Its template makes an object without a tower controller, so the failure shows only after the
    // template has been used.
    assets->towerList.push_back({eng::MakeTemplate("NoTower", [](eng::Object&) {}), broken, nullptr});
    elixir->SetElixirSpeed(0);
    core::ConstructionPoint& point = AddPoint(Team::Human);
    point.isDetectable = false;
    EXPECT_EQ(point.GetUpgrades().size(), 2u);
    // A failed attempt must leave no half-made object behind, which the count after the next frame
    // shows.
    const std::size_t objects = world.ObjectCount();

    elixir->SetCurrentValue(59);
    EXPECT_FALSE(point.ValidUpgrade(*so));             // short
    EXPECT_FALSE(point.ValidUpgrade(*TowerDef(999)));  // no template
    // At a price of 10 this one is affordable with 59, yet the elixir must be untouched when no
    // tower comes out.
    EXPECT_FALSE(point.ValidUpgrade(*broken));         // the template makes no tower
    Frames(1);
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 59);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_TRUE(human->GetAllTowers().empty());
    EXPECT_EQ(counters->TowerConstructionCount, 0);

    elixir->SetCurrentValue(200);
    const eng::Ref<core::ConstructionPoint> ref = &point;
    ASSERT_TRUE(point.ValidUpgrade(*so));
    // The point is removed only by the next frame and can still be asked until then. It must
    // refuse, or 120 would be paid instead of 60.
    EXPECT_FALSE(point.ValidUpgrade(*so));  // the same frame: once
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 140);
    EXPECT_EQ(counters->TowerConstructionCount, 1);
    ASSERT_EQ(human->GetAllTowers().size(), 1u);
    core::TowerStateController* tower = human->GetAllTowers().front().Get();
    EXPECT_EQ(tower->Owner().Position(), glm::vec3(0.0f));
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(tower->CurrentState(), Phase::Construction);
    // The point's isDetectable = false passes on to the tower's states.
    for (const core::TowerState* state : {static_cast<core::TowerState*>(tower->ConstructionState()),
                                          static_cast<core::TowerState*>(tower->NormalState())})
        EXPECT_FALSE(state->IsDetectable());
}

TEST_F(Towers, APrePlacedTowerStandsReadyForFreeWhereItsSideExists) {
    const auto so = TowerDef(100);
    const eng::TemplateRef pf = TowerTemplate(so);
    elixir->SetElixirSpeed(0);
    const float elixirBefore = elixir->CurrentValue();
    const eng::Ref<core::ConstructionPoint> orcPoint = &AddPoint(Team::Orc, {0, 0, 30}, pf);
    const eng::Ref<core::ConstructionPoint> humanPoint = &AddPoint(Team::Human, {0, 0, -30}, pf);
    // No side plays for Team::None, so there is nobody to own the tower and the point stays as it
    // is.
    const eng::Ref<core::ConstructionPoint> orphan = &AddPoint(Team::None, {30, 0, 0}, pf);
    Frames(2);
    EXPECT_FALSE(orcPoint);
    EXPECT_FALSE(humanPoint);
    EXPECT_TRUE(orphan);
    for (core::PlayerManager* side :
         {static_cast<core::PlayerManager*>(orc), static_cast<core::PlayerManager*>(human)}) {
        ASSERT_EQ(side->GetAllTowers().size(), 1u);
        const core::TowerStateController* tower = side->GetAllTowers().front().Get();
        EXPECT_EQ(tower->CurrentState(), Phase::Normal);
        // The tower starts as a fighting one, so the building site is not left showing.
        EXPECT_FALSE(tower->ConstructionState()->Owner().IsShown());
        EXPECT_EQ(tower->GetTeam(), side->Team());
    }
    // Unlike a tower the player builds, it costs nothing and does not count as a construction.
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), elixirBefore);
    EXPECT_EQ(counters->TowerConstructionCount, 0);
}

TEST_F(Towers, TheChosenTowersGhostReplacesThePointsLookUntilTheChoiceEnds) {
    const auto so = TowerDef(100);
    const auto other = TowerDef(101);
    for (const auto& def : {so, other}) {
        const auto ghost = eng::MakeTemplate(
            "Ghost", [def](eng::Object& root) { root.Add<core::TowerSketchController>().towerSO = def; });
        assets->towerList.push_back({TowerTemplate(def), def, ghost});
    }
    core::ConstructionPoint& point = AddPoint(Team::Human, {5, 0, 5});
    point.Focus();
    point.ActiveUpgrade(*so);
    ASSERT_TRUE(point.iSketch);
    const eng::Ref<core::TowerSketchController> first = point.iSketch;
    EXPECT_EQ(first->Owner().Position(), glm::vec3(5, 0, 5));
    EXPECT_FALSE(point.visual->IsShown());
    // A second choice while the first ghost stands: the old ghost has to go, so that only one is
    // left on the point.
    point.ActiveUpgrade(*other);
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(point.iSketch);
    EXPECT_EQ(point.iSketch->TowerSO()->id, 101);

    const eng::Ref<core::TowerSketchController> second = point.iSketch;
    // Ending the choice removes the ghost, shows the point's own look again and also drops the
    // focus.
    point.CancelUpgrade();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_FALSE(point.iSketch);
    EXPECT_TRUE(point.visual->IsShown());
    EXPECT_FALSE(point.IsFocus());
}

// Needs no battle, only a bare world with the area and its three polygons.
TEST(TowerRangeArea, RingsDrawTheReachOrTheReachAnUpgradeAdds) {
    eng::World world;
    eng::Object& ring = world.Create("Ring");
    auto& area = ring.Add<core::TowerRangeArea>();
    core::PolygonGenerator* rings[3];
    for (auto*& r : rings)
        r = &world.Create("Band", &ring).Add<core::PolygonGenerator>();
    area.mainArea = rings[0];
    area.minBorderArea = rings[1];
    area.maxBorderArea = rings[2];
    const auto current = TowerDef(100);  // 0 to 10
    // A copy, because TowerDef hands out a const definition and the reach has to be changed.
    auto next = std::make_shared<core::TowerSO>(*TowerDef(110));
    next->minAttackRange = 2;
    next->maxAttackRange = 14;
    auto radii = [&] {
        std::vector<float> out;
        for (auto* r : rings)
            out.insert(out.end(), {r->polygonRadius, r->centerRadius});
        return out;
    };
    area.Init(*next);
    // Each ring gives its outer and then its inner radius. For a reach of 2 to 14 the main area
    // runs from 2 to 14, and the borders are bands half a unit wide just inside its edges, 2 to
    // 2.5 and 13.5 to 14.
    EXPECT_EQ(radii(), (std::vector<float>{14, 2, 2.5f, 2, 14, 13.5f}));
    area.UpgradeInit(*current, *next);
    // Only the part beyond the current reach of 10 is drawn. It begins at 10 and ends at 13.5,
    // half a unit inside the new maximum, with border bands at 10 to 10.5 and 13 to 13.5.
    EXPECT_EQ(radii(), (std::vector<float>{13.5f, 10, 10.5f, 10, 13.5f, 13}));
}

// Adds nothing, so what is tested is the charge, activation and cancelling of TowerSkill itself.
class TestSkill : public core::TowerSkill {};

TEST_F(Towers, FocusMovesToTheTowerAndASkillThatEndsEndsTheFocus) {
    const auto so = TowerDef(100);
    auto skillSO = std::make_shared<core::SkillSO>();
    skillSO->duration = 5;
    skillSO->hasTargetRequired = true;
    const eng::TemplateRef pf =
        TowerTemplate(so, {}, [skillSO](eng::Object& normal) { normal.Add<TestSkill>().skillSO = skillSO; });
    eng::Object& place = world.Create("Place");
    core::TowerStateController* tower = human->CreateTowerFromPf(place, *pf);
    tower->ChangeState(Phase::Normal);
    core::TowerNormalController& state = *tower->NormalState();
    core::TowerSkill* skill = tower->GetSkill();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(state.GetSkill(), skill);
    int focus = 0, unfocus = 0, aimed = 0;
    state.OnFocus().Add([&] { ++focus; });
    state.OnUnfocus().Add([&] { ++unfocus; });
    state.OnSkillActive().Add([&](const core::SkillSO&) { ++aimed; });
    Frames(1);
    EXPECT_TRUE(skill->HasSkillUnlocked());  // charged when the fighting tower is shown

    state.Focus();
    state.Focus();
    // Focusing a state that already has the focus raises nothing.
    EXPECT_EQ(focus, 1);
    // An aimed skill waits 0.1 s before it listens for its target.
    state.ActiveSkill(*skillSO);
    EXPECT_EQ(aimed, 1);
    EXPECT_FALSE(skill->IsActivated());
    // Longer than the delay of 0.1 s, so the skill is listening by now.
    Seconds(0.15f);
    EXPECT_TRUE(skill->IsActivated());
    skill->Cancel();
    EXPECT_FALSE(state.IsFocus());
    EXPECT_EQ(unfocus, 1);

    // Losing the focus cancels a waiting skill.
    state.Focus();
    state.ActiveSkill(*skillSO);
    Seconds(0.15f);
    ASSERT_TRUE(skill->IsActivated());
    // The link works both ways: cancelling the skill ended the focus above, and ending the focus
    // cancels the skill here.
    state.UnFocus();
    EXPECT_FALSE(skill->IsActivated());
    EXPECT_EQ(unfocus, 2);

    // An instant skill fires at once and raises nothing.
    skillSO->hasTargetRequired = false;
    // The template shares this SkillSO by pointer, so the change reaches the skill already in the
    // world. The count of aimed skills stays at 2 from the two calls before.
    state.ActiveSkill(*skillSO);
    EXPECT_TRUE(skill->IsActivated());
    EXPECT_EQ(aimed, 2);
}

}  // namespace
}  // namespace tower_test
