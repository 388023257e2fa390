/*
 * Sends soldiers with a live movement module along lanes that discovery has linked, and checks
 * where they end up, whom they fight and what they show on the way. Each frame the agent moves its
 * object in a straight line while the battle component picks a target and strikes, and the soldier
 * switches between walking and fighting on what these two report. The tests first place the nodes,
 * then run discovery, then create the soldiers, since a soldier can only follow links that already
 * exist. Expected times follow from the agent's speed of 4 units a second and the unit's ranges.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/DebugLines.h"
#include "game/Scripts/Game/Entities/Modules/EntityMovableModule.h"
#include "game/Scripts/Game/Entities/Visuals/CharacterVisual.h"
#include "tests/game/lanes/SoldierFixture.h"
#include "tests/support/Frames.h"

namespace lanes_test {
namespace {

using core::SoldierController;
using core::Team;

// Walks straight at its destination: a stand-in for a navigation agent on open ground.
class StraightAgent : public eng::Component, public core::MovableAgent {
public:
    // Storing a destination does not set the agent moving: Update stays put until Resume clears
    // the stopped flag.
    void SetDestination(const glm::vec3& d) override { destination = d; }
    void Stop() override { stopped = true; }
    void Resume() override { stopped = false; }
    bool IsStopped() const override { return stopped; }
    glm::vec3 Velocity() const override { return velocity; }
    void SetVelocity(const glm::vec3& v) override { velocity = v; }
    float RemainingDistance() const override { return glm::distance(Owner().Position(), destination); }
    // A straight line needs no search, so the remaining distance is valid as soon as a destination
    // is set.
    bool PathPending() const override { return false; }
    glm::vec3 PathEndPoint() const override { return destination; }
    float Speed() const override { return speed; }
    void SetSpeed(float s) override { speed = s; }
    float AngularSpeed() const override { return 120; }
    void SetAngularSpeed(float) override {}

    // Moves by at most speed times frame time, 4 * 0.05 = 0.2 units in these tests. Velocity is
    // cleared before the early return, so a stopped or arrived agent reports zero instead of its
    // last speed. The small length limit also keeps normalize away from a zero vector.
    void Update() override {
        const glm::vec3 offset = destination - Owner().Position();
        const float step = speed * GetWorld().DeltaTime();
        velocity = glm::vec3(0.0f);
        if (stopped || glm::length(offset) < 1e-4f) return;
        // The last step is cut to the distance left; a full step would overshoot and make the
        // agent swing around its goal.
        const glm::vec3 move = glm::length(offset) <= step ? offset : glm::normalize(offset) * step;
        velocity = move / GetWorld().DeltaTime();
        Owner().SetPosition(Owner().Position() + move);
    }

    glm::vec3 destination{0.0f};
    glm::vec3 velocity{0.0f};
    float speed = 4;
    // Starts stopped, as the default destination is the origin and the agent would otherwise walk
    // there before it gets an order.
    bool stopped = true;
};

// Picks the nearest living enemy soldier in detection range and hits it at its attack speed.
class NearestEnemyBattle : public eng::Component, public core::IBattle {
public:
    core::AttackOnTargetEvent& OnAttackOnTarget() override { return onAttack; }
    eng::Object* GetTarget() const override { return target.Get(); }
    bool HasAttackRange() const override { return inRange; }

    // Chooses the target afresh each frame, so one that dies or walks away is dropped without
    // extra bookkeeping. A target may be set while inRange is false: that is the state in which
    // the soldier still has to close in.
    void Update() override {
        const auto& self = *Owner().Get<SoldierController>();
        target = nullptr;
        inRange = false;
        float best = self.GetDetectionRange();
        for (SoldierController* other : GetWorld().FindAll<SoldierController>()) {
            const float d = glm::distance(other->Owner().Position(), Owner().Position());
            // Starting best at the detection range makes this one test serve both as range limit
            // and as nearest search. An enemy exactly at the limit still counts.
            if (other->GetTeam() == self.GetTeam() || d > best) continue;
            best = d;
            target = &other->Owner();
        }
        // Time builds up even with no target, so a soldier that has walked for a while strikes as
        // soon as it gets in range and only then waits 1 / attack speed between blows.
        cooldown += GetWorld().DeltaTime();
        if (!target || best > self.GetMaxRange()) return;
        inRange = true;
        if (cooldown < 1 / self.GetAttackSpeed()) return;
        cooldown = 0;
        target->Get<core::HealthModule>()->TakeDamage(core::DamageUtils::GetDamageDataFromGO(&Owner()));
    }

private:
    core::AttackOnTargetEvent onAttack;
    eng::Ref<eng::Object> target;
    bool inRange = false;
    float cooldown = 0;
};

class LaneWalk : public SoldierWorld {
protected:
    // The batch holds back the creation steps until the function returns, so the components first
    // run with the unit data and the team and start node from Init in place.
    SoldierController& Walker(Team team, core::AutoPathNode* start, glm::vec3 at,
                              std::shared_ptr<const UnitSO> unit) {
        eng::World::Batch batch(world);
        eng::Object& object = world.Create(team == Team::Orc ? "Orc" : "Human");
        object.SetPosition(at);
        object.Add<core::HealthModule>();
        object.Add<NearestEnemyBattle>();
        object.Add<StraightAgent>();
        object.Add<core::EntityMovableModule>();
        auto& soldier = object.Add<SoldierController>();
        soldier.entitySO = std::move(unit);
        soldier.Init(team, start);
        return soldier;
    }
    void Run(float seconds) { test_support::StepSeconds(world, seconds, 0.05f); }
};

// S(0,0) -> F(0,10) forks to E(10,10) -> EE(20,10), and W(-10,10) -> WW(-20,10).
TEST_F(LaneWalk, SoldiersWalkAForkedLaneToItsEndsAndFightWhatTheyMeet) {
    // Discovery probes right before left, so the fork's first branch leads to E and its second to
    // W. The walk is 30 units, 7.5 s at speed 4, which fits well into the 12 s run.
    core::AutoPathNode& start = Node("S", {0, 0, 0});
    Node("F", {0, 0, 10});
    Node("E", {10, 0, 10});
    Node("EE", {20, 0, 10});
    Node("W", {-10, 0, 10});
    Node("WW", {-20, 0, 10});
    start.StartPathFinding(Team::Human);

    SoldierController& first = Walker(Team::Human, &start, {0, 0, 0}, Unit(100, 10));
    Run(1);
    // Starting a second later keeps this soldier about 4 units behind, so the first one has
    // already moved the fork's cursor on to the west branch.
    SoldierController& second = Walker(Team::Human, &start, {0, 0, 0}, Unit(100, 10));
    Run(12);
    // A node counts as reached just under 2 units away, so a soldier halts short of the last node
    // and not on it.
    EXPECT_LT(glm::distance(first.Owner().Position(), glm::vec3(20, 0, 10)), 2.0f);
    EXPECT_LT(glm::distance(second.Owner().Position(), glm::vec3(-20, 0, 10)), 2.0f);
    EXPECT_EQ(first.NodeState().currentNode.Get(), nullptr);
    EXPECT_FALSE(first.MovableModule()->IsMoving());

    // An orc waiting at the west end: the second soldier engages it and wins.
    eng::Object& orcObject = Walker(Team::Orc, nullptr, {-20, 0, 15}, Unit(30, 5)).Owner();
    // A Ref turns empty when its object is destroyed, which lets the test ask below whether the
    // orc is gone.
    eng::Ref<eng::Object> orc = &orcObject;
    const float elixirBefore = elixir->CurrentValue();
    // The orc stands about 5.3 units from the waiting soldier, inside the detection range of 6 but
    // beyond the attack range of 2, so they must first approach. Its 30 health then takes three
    // blows of 10, one second apart, which the 6 s in total cover.
    Run(1);
    EXPECT_EQ(second.CurrentState(), SoldierController::EState::Battle);
    Run(5);
    EXPECT_FALSE(orc);
    EXPECT_EQ(counters->OrcKill, 1);
    EXPECT_FLOAT_EQ(elixir->CurrentValue() - elixirBefore, 5);
    EXPECT_EQ(second.CurrentState(), SoldierController::EState::Node);
    EXPECT_EQ(counters->HumanSummoned, 2);
}

TEST_F(LaneWalk, AWalkingSoldierDrawsItsPathOnlyInTheDevelopmentView) {
    core::AutoPathNode& start = Node("S", {0, 0, 0});
    Node("A", {10, 0, 0});
    start.StartPathFinding(Team::Human);
    SoldierController& walker = Walker(Team::Human, &start, {0, 0, 0}, Unit());
    eng::DebugLines& lines = eng::DebugLines::Of(world);
    Run(0.5f);
    EXPECT_TRUE(lines.Lines().empty()) << "the view is off";

    lines.SetVisible(true);
    world.Step(0.05f);
    ASSERT_EQ(lines.Lines().size(), 1u);
    // Holds only if the line is drawn from where the soldier stands after this frame's move.
    EXPECT_EQ(lines.Lines()[0].from, walker.Owner().Position());
    EXPECT_EQ(lines.Lines()[0].to, glm::vec3(10, 0, 0));
    EXPECT_EQ(lines.Lines()[0].color, core::EntityMovableModule::PathLineColor);
    walker.MovableModule()->StopMoving();
    // Lines last one frame, so a step without drawing leaves the list empty.
    world.Step(0.05f);
    EXPECT_TRUE(lines.Lines().empty()) << "a stopped agent draws nothing";
}

TEST_F(LaneWalk, TheFigureWalksWhileItsSoldierGoesAndStandsOnceItArrives) {
    core::AutoPathNode& start = Node("S", {0, 0, 0});
    Node("A", {10, 0, 0});
    start.StartPathFinding(Team::Human);
    SoldierController& walker = Walker(Team::Human, &start, {0, 0, 0}, Unit());
    eng::AnimatorControllerData data;
    data.name = "Figure";
    // The test reads the parameter itself, so a single state without transitions is enough.
    data.parameters = {{"IsWalking", eng::AnimatorParameterType::Bool}};
    eng::AnimatorState idle;
    idle.name = "Idle";
    data.layers = {{"Base", "Idle", {idle}, {}}};
    eng::Animator* animatorOf = nullptr;
    {
        eng::World::Batch batch(world);  // as a template builds it: awake once the parent is named
        eng::Object& look = world.Create("Visual", &walker.Owner());
        animatorOf = &look.Add<eng::Animator>(eng::AnimatorController::Create(std::move(data)));
        look.Add<core::CharacterVisual>().parent = &walker.Owner();
    }
    eng::Animator& animator = *animatorOf;

    Run(0.5f);
    EXPECT_TRUE(animator.GetBool("IsWalking")) << "on its way to A";
    // Arrival comes after a little over 8 of the 10 units, roughly 2 s of the 3.5 s run.
    Run(3);
    EXPECT_FALSE(walker.MovableModule()->IsMoving());
    EXPECT_FALSE(animator.GetBool("IsWalking")) << "at the end of the lane";
}

TEST_F(LaneWalk, SpeedBoostMakesTheAgentHalfAgainAsFast) {
    SoldierController& soldier = Walker(Team::Orc, nullptr, {0, 0, 0}, Unit());
    soldier.ActiveSpeedBoost();
    soldier.ActiveSpeedBoost();
    // 4 * 1.5 = 6. A second boost that stacked would give 9.
    EXPECT_FLOAT_EQ(soldier.Owner().Get<StraightAgent>()->speed, 6);
}

}  // namespace
}  // namespace lanes_test
