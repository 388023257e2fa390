#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include <glm/gtc/quaternion.hpp>

#include "content/templates/BattleTemplates.h"
#include "content/templates/Figures.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/support/Frames.h"

namespace {

using content::AttackKind;
using content::Figure;
using content::FigureKind;
using content::Folk;
using content::Joint;
using content::Trade;

TEST(Figures, TheUnitsNamePicksFolkAndTradeAndTheAttackTellsTheRest) {
    const struct {
        const char* name;
        AttackKind attack;
        FigureKind kind;
    } cases[] = {
        {"HumanArcher", AttackKind::Ranged, {Folk::Human, Trade::Archer}},
        {"HumanSpearman", AttackKind::Melee, {Folk::Human, Trade::Spearman}},
        {"OrcKnight", AttackKind::Melee, {Folk::Orc, Trade::Knight}},
        // The Orc mage throws fireballs, the Human one lightning: both carry the staff.
        {"OrcMage", AttackKind::Ranged, {Folk::Orc, Trade::Mage}},
        {"HumanMage", AttackKind::Lightning, {Folk::Human, Trade::Mage}},
        {"ArcherTower2Archer", AttackKind::Ranged, {Folk::Human, Trade::Archer}},
        {"Duel", AttackKind::Melee, {Folk::Human, Trade::Knight}},
        {"Duel", AttackKind::Rain, {Folk::Human, Trade::Archer}},
        {"Duel", AttackKind::Laser, {Folk::Human, Trade::Mage}},
    };
    for (const auto& c : cases) {
        const FigureKind kind = content::FigureOf(c.name, c.attack);
        EXPECT_EQ(kind.folk, c.kind.folk) << c.name;
        EXPECT_EQ(kind.trade, c.kind.trade) << c.name;
    }
}

std::vector<const eng::MeshRenderer*> Drawn(const eng::Object& soldier) {
    std::vector<const eng::MeshRenderer*> out;
    for (const eng::MeshRenderer* r : soldier.GetAllInChildren<eng::MeshRenderer>())
        out.push_back(r);
    return out;
}

// Drawing many soldiers batches the parts that share a mesh and a material: every soldier of a
// kind draws the very same ones, part for part, and its side's cloth is one material for all.
TEST(Figures, SoldiersOfAKindShareEveryMeshAndMaterialAndEachKindLooksItsOwn) {
    eng::World world;
    const auto look = [&](FigureKind kind) -> eng::Object& {
        eng::Object& soldier = world.Create("Soldier");
        content::AddSoldierLook(soldier, AttackKind::Melee, kind);
        return soldier;
    };
    const FigureKind humanKnight{Folk::Human, Trade::Knight};
    const auto a = Drawn(look(humanKnight));
    const auto b = Drawn(look(humanKnight));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GE(a.size(), 6u) << "body, head, two arms, two legs";
    EXPECT_LE(a.size(), 8u) << "a handful of parts";
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->GetMesh(), b[i]->GetMesh()) << a[i]->Owner().Name();
        EXPECT_EQ(a[i]->SharedMaterial(), b[i]->SharedMaterial()) << a[i]->Owner().Name();
        ASSERT_TRUE(a[i]->GetMesh() && a[i]->GetMesh()->IsValid()) << a[i]->Owner().Name();
    }
    std::set<const eng::Mesh*> meshes, otherMeshes;
    for (const auto* r : a)
        meshes.insert(r->GetMesh().get());
    for (const auto* r : Drawn(look({Folk::Orc, Trade::Knight})))
        otherMeshes.insert(r->GetMesh().get());
    for (const auto* r : Drawn(look({Folk::Human, Trade::Archer})))
        otherMeshes.insert(r->GetMesh().get());
    for (const eng::Mesh* m : meshes)
        EXPECT_FALSE(otherMeshes.contains(m)) << m->name << " is shared with another kind";
}

// Seen small, a figure is drawn with its coarse parts: under half the triangles, in the colours of
// the fine ones (no colour of its own), reaching about as far as the fine figure in every direction
// (the same outline), and every part turning coarse at the same height of the figure on screen.
TEST(Figures, EachKindsCoarsePartsKeepItsColoursAndOutlineWithUnderHalfTheTriangles) {
    eng::World world;
    const auto key = [](glm::vec4 v) { return std::tuple(v.r, v.g, v.b, v.a); };
    for (const Folk folk : {Folk::Human, Folk::Orc})
        for (const Trade trade : {Trade::Archer, Trade::Spearman, Trade::Knight, Trade::Mage}) {
            const std::string name =
                std::to_string(static_cast<int>(folk)) + "/" + std::to_string(static_cast<int>(trade));
            eng::Object& look = world.Create("Visual");
            const Figure figure = content::AddFigure(look, {folk, trade}, eng::MakeMaterial("Cloth"));
            std::size_t fine = 0, coarse = 0;
            std::set<float> heights;
            eng::Bounds fineOutline{glm::vec3(1e9f), glm::vec3(-1e9f)}, coarseOutline = fineOutline;
            const auto reach = [&](const eng::Mesh& m, const eng::Object& on, eng::Bounds& out) {
                for (const glm::vec3& v : m.vertices) {
                    const glm::vec3 p = look.InverseTransformPoint(on.LocalToWorld() * glm::vec4(v, 1));
                    out.min = glm::min(out.min, p);
                    out.max = glm::max(out.max, p);
                }
            };
            for (const eng::MeshRenderer* r : figure.all) {
                const eng::Mesh& m = *r->GetMesh();
                ASSERT_TRUE(r->GetCoarseMesh()) << m.name << " of " << name;
                const eng::Mesh& c = *r->GetCoarseMesh();
                ASSERT_TRUE(c.IsValid()) << c.name << " of " << name;
                fine += m.indices.size() / 3;
                coarse += c.indices.size() / 3;
                std::set<std::tuple<float, float, float, float>> colours;
                for (const glm::vec4& v : m.colors)
                    colours.insert(key(v));
                for (const glm::vec4& v : c.colors)
                    EXPECT_TRUE(colours.contains(key(v))) << c.name << " of " << name;
                reach(m, r->Owner(), fineOutline);
                reach(c, r->Owner(), coarseOutline);
                heights.insert(std::round(r->CoarseBelowPixels() / glm::length(m.GetBounds().Size())));
            }
            EXPECT_LT(coarse * 2, fine) << name << ": " << coarse << " of " << fine;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(coarseOutline.min[axis], fineOutline.min[axis], 0.1f) << name << " axis " << axis;
                EXPECT_NEAR(coarseOutline.max[axis], fineOutline.max[axis], 0.1f) << name << " axis " << axis;
            }
            EXPECT_EQ(heights.size(), 1u) << name << ": every part turns coarse at once";
        }
}

// A figure posed by the soldier animator: stride, blow and flinch turn the limbs, not the whole body.
class FigurePoseTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 50;
    void SetUp() override {
        eng::InstallAnimation(world);
        content::InstallFigurePoses(world);
        eng::Object& eye = world.Create("Camera");
        eye.SetPosition({0, 1, -10});
        eye.Add<eng::Camera>();
        eng::Object& look = world.Create("Visual");
        animator = &look.Add<eng::Animator>(content::SoldierAnimator(AttackKind::Melee));
        figure = content::AddFigure(look, {Folk::Human, Trade::Knight}, eng::MakeMaterial("Cloth"));
        pose = look.Get<content::FigurePose>();
        ASSERT_NE(pose, nullptr);
    }
    void Seconds(float s) { test_support::StepSeconds(world, s, kFrame); }
    float Swing(Joint j) const { return pose->Swings()[static_cast<std::size_t>(j)]; }
    // How far a joint's object is turned forward now, in degrees.
    float Turned(Joint j) const {
        const eng::Object* o = pose->joints[static_cast<std::size_t>(j)].Get();
        const glm::vec3 down = o->LocalRotation() * glm::vec3(0, -1, 0);
        return glm::degrees(std::atan2(down.z, -down.y));
    }

    eng::World world;
    eng::Animator* animator = nullptr;
    content::FigurePose* pose = nullptr;
    Figure figure;
};

TEST_F(FigurePoseTest, StrideSwingsTheLegsAgainstEachOtherAndTheBlowLandsWithTheKeyFrames) {
    Seconds(0.1f);
    const float rest = Swing(Joint::RightArm);
    EXPECT_NEAR(Turned(Joint::LeftLeg), 0, 1);
    EXPECT_NEAR(Turned(Joint::RightArm), rest, 1) << "the pose reaches the limbs";

    animator->SetBool("IsWalking", true);
    // A quarter of the 0.8 s stride: the legs at their widest, one ahead and one behind.
    Seconds(0.2f + kFrame);
    ASSERT_TRUE(animator->IsInState("Walk"));
    const float left = Turned(Joint::LeftLeg), right = Turned(Joint::RightLeg);
    EXPECT_GT(std::abs(left), 15);
    EXPECT_LT(left * right, 0) << left << " " << right;

    // A one second blow: raised behind the head early, brought down by the time the blow lands
    // (the key frames at 0.35 and 0.65 of the clip).
    animator->SetBool("IsWalking", false);
    animator->SetTrigger("OnAttack");
    Seconds(0.25f);
    ASSERT_TRUE(animator->IsInState("Attack"));
    EXPECT_GT(Swing(Joint::RightArm), 140) << "raised";
    Seconds(0.3f);
    EXPECT_LT(Swing(Joint::RightArm), 100) << "brought down";
    EXPECT_GT(Swing(Joint::Body), 5) << "the body leans into it";
    Seconds(0.6f);
    EXPECT_FALSE(animator->IsInState("Attack"));
    EXPECT_NEAR(Swing(Joint::RightArm), rest, 1);
}

TEST_F(FigurePoseTest, AHitFlinchesOverWhateverTheFigureIsDoingAndPassesOff) {
    animator->SetBool("IsWalking", true);
    Seconds(0.3f);
    const auto walking = pose->Swings();
    animator->SetTrigger("OnHit");
    // A quarter of the 0.3 s hit clip: the flinch at its deepest.
    Seconds(0.075f);
    ASSERT_TRUE(animator->IsInState("Hit", 1));
    EXPECT_LT(Swing(Joint::Body), walking[static_cast<std::size_t>(Joint::Body)] - 8) << "thrown back";
    EXPECT_TRUE(animator->IsInState("Walk")) << "still walking under the flinch";
    Seconds(0.3f);
    EXPECT_FALSE(animator->IsInState("Hit", 1));
    EXPECT_GT(Swing(Joint::Body), 0) << "the stride's lean again";
}

// A drawn world poses the figures its camera can see; the rest, and every figure of a world without
// a camera, stand at rest.
TEST(FigurePosePass, PosesOnlyTheFiguresInsideTheMainCamerasView) {
    eng::World world;
    eng::InstallAnimation(world);
    content::InstallFigurePoses(world);
    const auto walker = [&](glm::vec3 at) {
        eng::Object& look = world.Create("Visual");
        look.SetPosition(at);
        look.Add<eng::Animator>(content::SoldierAnimator(AttackKind::Melee)).SetBool("IsWalking", true);
        content::AddFigure(look, {Folk::Human, Trade::Knight}, eng::MakeMaterial("Cloth"));
        return look.Get<content::FigurePose>();
    };
    const auto leaning = [](const content::FigurePose* pose) {
        const eng::Object* body = pose->joints[static_cast<std::size_t>(Joint::Body)].Get();
        return std::abs(glm::angle(body->LocalRotation())) > 1e-4f;
    };
    const content::FigurePose* seen = walker({0, 0, 0});
    const content::FigurePose* away = walker({60, 0, 0});
    test_support::StepSeconds(world, 0.2f, 1.0f / 50);
    EXPECT_FALSE(leaning(seen)) << "no camera, no pose";

    // A camera 10 units behind the first figure, looking at it: 5 units up and down, wider across.
    eng::Object& eye = world.Create("Camera");
    eye.SetPosition({0, 1, -10});
    eye.Add<eng::Camera>().orthographicSize = 5;
    test_support::StepSeconds(world, 0.2f, 1.0f / 50);
    EXPECT_TRUE(leaning(seen)) << "in view";
    EXPECT_FALSE(leaning(away)) << "far outside the view";

    // Walking into view, it takes its pose.
    away->Owner().SetPosition({4, 0, 0});
    test_support::StepSeconds(world, 0.2f, 1.0f / 50);
    EXPECT_TRUE(leaning(away));
}

}  // namespace
