/*
 * Steps a small world frame by frame and checks which key frames, transitions and poses its
 * animators produce. The fixture puts one visual and one animator on an object; key frames and
 * late steps append text to a shared vector, reached through a file-level pointer that is set only
 * while a fixture test runs. The tests set parameters, step the world, then read either the
 * animator's state or the recorded text. The last two tests need no world: one feeds faulty data
 * to controller creation, the other evaluates curves against known values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StatePose.h"
#include "engine/core/Engine.h"
#include "tests/support/Frames.h"

namespace {

using eng::AnimatorParameterType;
using eng::ConditionMode;

// Points at the fixture's vector from SetUp to TearDown and is null otherwise, so the recording
// methods test it before writing.
std::vector<std::string>* journal = nullptr;

// Receives the attack clip's key frames, like a character's visual.
struct Visual : eng::Component {
    void OnAttackStartKeyFrame() { Note("start"); }
    void OnAttackStopKeyFrame() { Note("stop"); }
    // Virtual, because the member pointer registered for Visual then dispatches on the object's
    // real type and reaches an override.
    virtual void OnAttackAnimationEndKeyFrame() { Note("end"); }
    // Records a bare "late" without a frame number, so KeyFrames can drop it by exact match while
    // the ordering test still sees it.
    void LateUpdate() override {
        if (journal) journal->push_back("late");
    }
    // Appends the name and the current frame count, such as "start@3", so a test can check the
    // frame as well as the order.
    void Note(const char* what) {
        if (journal)
            journal->push_back(std::string(what) + "@" + std::to_string(GetWorld().GetTime().frameCount));
    }
};

// Never registered under its own type: its override is reached through the operation registered
// for Visual.
struct EliteVisual : Visual {
    void OnAttackAnimationEndKeyFrame() override { Note("elite end"); }
};

// Attack is the one state given a speedParameter, so AttackSpeed changes its playback and leaves
// the other states alone.
eng::AnimatorState State(std::string name, std::string clip, std::string speedParameter = "") {
    return {std::move(name), std::move(clip), 1, std::move(speedParameter)};
}

eng::AnimatorCondition When(ConditionMode mode, std::string parameter, float threshold = 0) {
    return {mode, std::move(parameter), threshold};
}

// An empty from lets the transition start from whichever state the layer is in. exitTime counts in
// clip lengths: 1.0f on Attack means its end, 1.2 s at speed 1 or 0.6 s at speed 2.
eng::AnimatorTransition Go(std::string from, std::string to, std::vector<eng::AnimatorCondition> conditions,
                           std::optional<float> exitTime = std::nullopt, bool toSelf = false) {
    return {std::move(from), std::move(to), std::move(conditions), exitTime, toSelf};
}

// The strings must match the names in the Soldier_Attack clip exactly, since the name is what ties
// a key frame to a method. SetUp calls this for each fixture test, so the same names get
// registered repeatedly.
void RegisterVisual() {
    eng::KeyFrameOperations::Register<Visual>("OnAttackStartKeyFrame", &Visual::OnAttackStartKeyFrame);
    eng::KeyFrameOperations::Register<Visual>("OnAttackStopKeyFrame", &Visual::OnAttackStopKeyFrame);
    eng::KeyFrameOperations::Register<Visual>("OnAttackAnimationEndKeyFrame",
                                              &Visual::OnAttackAnimationEndKeyFrame);
}

// A soldier's controller: idle / walk / attack on the base layer, hit reactions on a second layer.
std::shared_ptr<const eng::AnimatorController> SoldierController() {
    eng::AnimatorControllerData d;
    d.name = "Soldier";
    // The last value of AttackSpeed is its default, which GetFloat returns until a test sets
    // another.
    d.parameters = {{"IsWalking", AnimatorParameterType::Bool},
                    {"OnAttack", AnimatorParameterType::Trigger},
                    {"OnHit", AnimatorParameterType::Trigger},
                    {"AttackSpeed", AnimatorParameterType::Float, 1}};
    // Key-frame times are fractions of the clip, not seconds: 0.85 of the 1.2 s attack is 1.02 s
    // at speed 1. The attack's three are listed out of time order, yet must fire as start, stop,
    // end.
    d.clips = {{"Idle", 2, true, {}},
               {"Walk", 1, true, {{0.5f, "OnStep"}}},
               {"Soldier_Attack",
                1.2f,
                false,
                {{0.85f, "OnAttackAnimationEndKeyFrame"},
                 {0.2f, "OnAttackStartKeyFrame"},
                 {0.45f, "OnAttackStopKeyFrame"}}},
               {"Hit", 0.4f, false, {}}};
    eng::AnimatorLayer base{
        "Base",
        "Idle",
        {State("Idle", "Idle"), State("Walk", "Walk"), State("Attack", "Soldier_Attack", "AttackSpeed")},
        {}};
    // The attack can interrupt idling or walking and needs no condition to leave: it falls back to
    // Idle when its clip ends, even if IsWalking is set, and Idle then leads on to Walk.
    base.transitions = {
        Go("Idle", "Walk", {When(ConditionMode::If, "IsWalking")}),
        Go("Walk", "Idle", {When(ConditionMode::IfNot, "IsWalking")}),
        Go("", "Attack", {When(ConditionMode::If, "OnAttack")}),
        Go("Attack", "Idle", {}, 1.0f),
    };
    // Empty names no clip, so this layer rests until OnHit. Because each layer holds its own
    // current state, a hit plays without taking the base layer out of Attack.
    eng::AnimatorLayer hits{"Hits", "Empty", {State("Empty", ""), State("Hit", "Hit")}, {}};
    hits.transitions = {
        Go("", "Hit", {When(ConditionMode::If, "OnHit")}, std::nullopt, true),
        Go("Hit", "Empty", {}, 1.0f),
    };
    d.layers = {base, hits};
    return eng::AnimatorController::Create(std::move(d));
}

// Gives each test a fresh world holding one soldier with the shared controller, which starts in
// Idle on layer 0 and Empty on layer 1.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterVisual();
        journal = &seen;
        eng::InstallAnimation(world);
        soldier = &world.Create("soldier");
        visual = &soldier->Add<Visual>();
        animator = &soldier->Add<eng::Animator>(SoldierController());
    }
    // Runs before the members are destroyed, so the pointer is cleared while the vector still
    // exists.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> KeyFrames() const {
        std::vector<std::string> out;
        for (const auto& s : seen)
            if (s != "late") out.push_back(s);
        return out;
    }
    void Frames(int n, float dt = 0.05f) { test_support::StepFrames(world, n, dt); }

    // Declared before world and therefore destroyed after it.
    std::vector<std::string> seen;
    eng::World world;
    eng::Object* soldier = nullptr;
    Visual* visual = nullptr;
    eng::Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, AttackKeyFramesFireInOrderAtDoubleSpeedDespiteAHitOnTheOtherLayer) {
    for (bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "with a hit" : "alone");
        // The second pass reuses the same animator, so the record is emptied and the base layer
        // put back to Idle; frames are then counted from start.
        seen.clear();
        animator->Play("Idle");
        const auto start = world.GetTime().frameCount;
        animator->SetFloat("AttackSpeed", 2);
        animator->SetTrigger("OnAttack");
        // Attack 1.2 s at speed 2: 0.6 s, 1/12 of it a frame; key frames at 0.2, 0.45 and 0.85 of it.
        for (int i = 0; i < 16; ++i) {
            if (hit && i == 4) animator->SetTrigger("OnHit");
            world.Step(0.05f);
            if (hit && i == 4) {
                EXPECT_TRUE(animator->IsInState("Hit", 1));
                EXPECT_TRUE(animator->IsInState("Attack", 0));
            }
        }
        const auto at = [&](const char* what, int frame) {
            return std::string(what) + "@" + std::to_string(start + frame);
        };
        // Frame n reaches n/12 of the clip. 3/12 = 0.25 is the first past 0.2, 6/12 = 0.5 the
        // first past 0.45 (5/12 is 0.417), and 11/12 = 0.917 the first past 0.85 (10/12 is 0.833).
        // The clip ends at frame 12, so 16 frames leave the layer in Idle. The hit must not shift
        // any of these.
        EXPECT_EQ(KeyFrames(), (std::vector<std::string>{at("start", 3), at("stop", 6), at("end", 11)}));
        EXPECT_TRUE(animator->IsInState("Idle"));
        EXPECT_FALSE(animator->GetTrigger("OnHit")) << "the hit layer used it";
    }
}

TEST_F(AnimatorFixture, KeyFramesRunInTheAnimationStepBeforeLateSteps) {
    // One 0.25 s frame at speed 1 takes the 1.2 s attack past its first key frame (0.2).
    animator->SetTrigger("OnAttack");
    world.Step(0.25f);
    // Read after the step, the count is still the one Note saw during it.
    const auto f = std::to_string(world.GetTime().frameCount);
    // 0.25 / 1.2 is about 0.208, short of the stop key frame at 0.45, so one key frame is
    // expected, ahead of the late step.
    EXPECT_EQ(seen, (std::vector<std::string>{"start@" + f, "late"}));
}

TEST_F(AnimatorFixture, ParametersAreTypedAndUnknownNamesAreLoggedOnce) {
    EXPECT_TRUE(animator->HasParameter("AttackSpeed"));
    EXPECT_TRUE(animator->HasParameter("AttackSpeed", AnimatorParameterType::Float));
    EXPECT_FALSE(animator->HasParameter("OnAttack", AnimatorParameterType::Float));
    EXPECT_FALSE(animator->HasParameter("Speed"));
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1);
    animator->SetBool("IsWalking", true);
    EXPECT_TRUE(animator->GetBool("IsWalking"));
    // Two writes to the unknown name must log one message. The write of the wrong type logs its
    // own and must leave the bool as it was.
    eng::LogCapture log;
    animator->SetBool("IsRunning", true);
    animator->SetBool("IsRunning", true);
    animator->SetFloat("IsWalking", 2);
    EXPECT_EQ(log.Count("\"IsRunning\" does not exist"), 1u);
    EXPECT_EQ(log.Count("\"IsWalking\" is a bool, used as a float"), 1u);
    EXPECT_TRUE(animator->GetBool("IsWalking"));
}

TEST_F(AnimatorFixture, BoolsAndTriggersDriveTransitions) {
    animator->SetBool("IsWalking", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Walk"));
    animator->SetBool("IsWalking", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));

    // A reset trigger never fires; a set one waits until a transition uses it.
    animator->SetTrigger("OnAttack");
    animator->ResetTrigger("OnAttack");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("OnAttack");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Attack"));
    // Taking the transition uses up the trigger; otherwise the attack could start again from Idle.
    EXPECT_FALSE(animator->GetTrigger("OnAttack"));
    const auto info = animator->GetCurrentStateInfo();
    ASSERT_NE(info.clip, nullptr);
    EXPECT_EQ(info.clip->name, "Soldier_Attack");
    EXPECT_FLOAT_EQ(info.length, 1.2f);
    EXPECT_FLOAT_EQ(info.speed, 1);
    // The frame that takes the transition also advances the new state by its full step: 0.05 s of
    // 1.2 s, about 0.042.
    EXPECT_NEAR(info.normalizedTime, 0.05f / 1.2f, 1e-5);
}

TEST_F(AnimatorFixture, AnAnimatorOnUnscaledTimePlaysOnWhileTheGameIsPaused) {
    // The fixture's own animator stays on scaled time and serves as the control: it must not move
    // at all.
    eng::Animator& hand = world.Create("hand").Add<eng::Animator>(SoldierController());
    hand.unscaledTime = true;
    world.SetTimeScale(0);
    Frames(10);                                                          // 0.5 s of real time
    const float played = hand.GetCurrentStateInfo().normalizedTime * 2;  // Idle lasts 2 s
    // The lower bound is one 0.05 s frame short of the 0.5 s stepped.
    EXPECT_GE(played, 0.45f);
    EXPECT_LE(played, 0.5f + 1e-3f);
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorFixture, ClipsAreQueryableByName) {
    const eng::AnimationClip* attack = nullptr;
    // The pointer is kept after the loop, so Clips must refer to stored clips and not to
    // temporaries.
    for (const auto& c : animator->Clips())
        if (c.name.find("Attack") != std::string::npos) {
            attack = &c;
            break;
        }
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->name, "Soldier_Attack");
    EXPECT_FLOAT_EQ(attack->length, 1.2f);
    EXPECT_EQ(animator->Controller()->FindClip("Hit")->length, 0.4f);
}

TEST_F(AnimatorFixture, LoopingClipsRepeatTheirKeyFramesEachCycle) {
    int steps = 0;
    struct Feet : eng::Component {
        int* count = nullptr;
        void OnStep() { ++*count; }
    };
    // The component outlives steps, which is local to the test, but no frame runs after the body
    // ends, so OnStep is not called through a stale pointer.
    soldier->Add<Feet>().count = &steps;
    eng::KeyFrameOperations::Register<Feet>("OnStep", &Feet::OnStep);
    animator->SetBool("IsWalking", true);
    Frames(3, 0.1f);  // 0.3 s: none yet
    EXPECT_EQ(steps, 0);
    Frames(10, 0.25f);  // to 2.8 s: at 0.5, 1.5, 2.5
    EXPECT_EQ(steps, 3);
    // At normal speed these ten frames would run from 2.8 s to 5.3 s and add the steps at 3.5 and
    // 4.5.
    animator->SetSpeed(0);
    Frames(10, 0.25f);
    EXPECT_EQ(steps, 3);
}

TEST_F(AnimatorFixture, OperationsReachDerivedComponentsAndMissingOnesAreLogged) {
    auto& elite = world.Create("elite");
    elite.Add<EliteVisual>();
    auto& a = elite.Add<eng::Animator>(SoldierController());
    a.SetTrigger("OnAttack");
    eng::LogCapture log;
    auto& bare = world.Create("bare");
    bare.Add<eng::Animator>(SoldierController()).SetTrigger("OnAttack");
    // 1.5 s outlasts the 1.2 s attack, so its key frames all come due on both objects.
    Frames(30);
    EXPECT_NE(std::find_if(seen.begin(), seen.end(),
                           [](const std::string& s) { return s.starts_with("elite end"); }),
              seen.end());
    // The bare object has no component to receive the call and plays its attack once, hence one
    // message.
    EXPECT_EQ(log.Count("key-frame operation \"OnAttackStartKeyFrame\" is on no component"), 1u);
}

TEST_F(AnimatorFixture, HiddenOrDestroyedAnimatorsStandStill) {
    animator->SetTrigger("OnAttack");
    Frames(1);
    const float t = animator->GetCurrentStateInfo().normalizedTime;
    soldier->SetActive(false);
    Frames(5);
    soldier->SetActive(true);
    // Read before another step, so any progress made during the five hidden frames would show.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, t);
    world.Destroy(*soldier);
    // Destruction takes effect at the end of a frame, so the animation system's count is read
    // after stepping.
    Frames(2);
    EXPECT_EQ(world.Find<eng::Animation>()->Count(), 0u);
}

TEST_F(AnimatorFixture, StatePoseScalesTheObjectAlongItsCurveWhileInTheStateThenRestoresIt) {
    // A scale other than 1 shows that the pose multiplies the object's own scale instead of
    // replacing it.
    soldier->SetLocalScale(glm::vec3(2));
    auto& pose = soldier->Add<eng::StatePose>();
    // Applies to state Hit on layer 1 and falls from 1 at the clip's start to 0.5 at its end.
    pose.entries = {{"Hit", 1, eng::AnimationCurve::Linear(0, 1, 1, 0.5f)}};
    Frames(1);
    EXPECT_EQ(soldier->LocalScale(), glm::vec3(2));
    animator->SetTrigger("OnHit");
    // The hit clip lasts 0.4 s: half of it in four frames of 0.05 s.
    Frames(4);
    ASSERT_TRUE(animator->IsInState("Hit", 1));
    // Halfway along, the curve gives 0.75, so the scale is 2 * 0.75 = 1.5.
    EXPECT_NEAR(soldier->LocalScale().x, 2 * 0.75f, 1e-3f);
    // Ten frames since the trigger make 0.5 s, past the 0.4 s clip, so the layer is back in Empty.
    Frames(6);
    EXPECT_FALSE(animator->IsInState("Hit", 1));
    EXPECT_EQ(soldier->LocalScale(), glm::vec3(2));
}

TEST(AnimatorController, BadDataIsLoggedAndLeftOut) {
    eng::LogCapture log;
    eng::AnimatorControllerData d;
    d.name = "Broken";
    // One of the two stays, so Go has a single type and cannot suit both the Greater and the If
    // condition below.
    d.parameters = {{"Go", AnimatorParameterType::Bool}, {"Go", AnimatorParameterType::Float}};
    d.clips = {{"Run", 0, true, {}}};
    // An unknown default falls back to state 0. B remains a state although its clip is missing,
    // since a transition to it survives.
    d.layers = {{"Base", "Nowhere", {State("A", "Run"), State("B", "Missing")}, {}}};
    // Two of the three are dropped: the one to the unknown state C, and whichever condition does
    // not fit the type of Go.
    d.layers[0].transitions = {Go("A", "C", {}), Go("A", "B", {When(ConditionMode::Greater, "Go", 1)}),
                               Go("A", "B", {When(ConditionMode::If, "Go")})};
    auto c = eng::AnimatorController::Create(d);
    EXPECT_EQ(c->Parameters().size(), 1u);
    EXPECT_FLOAT_EQ(c->Clips()[0].length, 1);
    ASSERT_EQ(c->Layers().size(), 1u);
    EXPECT_EQ(c->Layers()[0].defaultState, 0);
    EXPECT_EQ(c->Layers()[0].transitions.size(), 1u);
    EXPECT_TRUE(log.Contains("defined twice"));
    EXPECT_TRUE(log.Contains("unknown clip \"Missing\""));
    EXPECT_TRUE(log.Contains("default state \"Nowhere\""));
    EXPECT_EQ(log.Count("names an unknown state or parameter"), 2u);
}

TEST(AnimationCurve, HermiteBetweenKeysFlatOutside) {
    const float inf = std::numeric_limits<float>::infinity();
    const eng::AnimationCurve linear = eng::AnimationCurve::Linear(0, 0, 1, 10);
    const eng::AnimationCurve ease = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Infinite tangents turn the segment into a step: it holds 1 up to the second key and jumps to
    // 3 exactly there.
    const eng::AnimationCurve step({{0, 1, 0, inf}, {1, 3, inf, 0}});
    // At 0.25, halfway through the first 0.5 long segment, the start slope adds 0.125 * 0.5 * 4 =
    // 0.25 and the end value adds 0.5, giving 0.75.
    const eng::AnimationCurve bump({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
    struct Case {
        // The unnamed empty curve in the table stays alive because a temporary bound to a
        // reference member in aggregate braces lives as long as the array.
        const eng::AnimationCurve& curve;
        float t, value;
    };
    const Case cases[] = {
        {linear, 0.25f, 2.5f},
        {linear, -1, 0},
        {linear, 2, 10},
        {ease, 0.5f, 0.5f},
        {ease, 0.25f, 0.15625f},
        {step, 0.99f, 1},
        {step, 1, 3},
        {bump, 0.5f, 1},
        {bump, 0.25f, 0.75f},
        {eng::AnimationCurve(), 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5) << "t = " << c.t;
}

}  // namespace
