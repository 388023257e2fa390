/*
 * Runs small world components through real frames and checks their effect on the neighbours they
 * work with: a generated ring on renderer and collider, a random mesh on its renderer, a timed
 * stop on particles, a preset on the haptics. Each test builds its own world, adds the component,
 * sets its public fields and then steps, since most of the work happens in the steps and not in
 * Add. Each component is also tried where its counterpart is absent, except the ring.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Utils/PolygonGenerator.h"
#include "game/Scripts/Utils/RandomMeshManager.h"
#include "game/Scripts/Utils/WorldParticleSystemManager.h"
#include "game/Scripts/Vibration/VibrationEmitter.h"
#include "tests/support/Frames.h"

namespace selvane::keldwyn::core {
namespace {

// The timing tests below keep their checks one such frame away from the expected moment.
constexpr float kFrame = 0.1f;

TEST(PolygonGeneratorMesh, RendererDrawsTheRebuiltRing) {
    eng::World world;
    eng::Object& o = world.Create("range");
    auto& renderer = o.Add<eng::MeshRenderer>();
    auto& polygon = o.Add<PolygonGenerator>();
    polygon.polygonSides = 3;
    polygon.polygonRadius = 2;
    polygon.centerRadius = 1;
    world.Step(kFrame);
    ASSERT_TRUE(renderer.GetMesh());
    EXPECT_EQ(renderer.GetMesh().get(), polygon.GetMesh().get());
    // Each of the 3 corners has an outer and an inner vertex, 3 * 2 = 6. Each side is a quad of
    // two triangles, 3 * 2 * 3 = 18 indices.
    EXPECT_EQ(renderer.GetMesh()->vertices.size(), 6u);
    EXPECT_EQ(renderer.GetMesh()->indices.size(), 18u);
    EXPECT_TRUE(renderer.GetMesh()->IsValid());
    // The renderer copies the mesh again only when the polygon changed.
    const std::uint64_t drawn = renderer.GetMesh()->revision;
    world.Step(kFrame);
    EXPECT_EQ(renderer.GetMesh()->revision, drawn);
    polygon.polygonRadius = 4;
    world.Step(kFrame);
    // The first vertex lies on the outer ring along the x axis, so its x is the radius itself.
    EXPECT_NEAR(renderer.GetMesh()->vertices[0].x, 4, 1e-5f);
    EXPECT_GT(renderer.GetMesh()->revision, drawn);
}

TEST(PolygonGeneratorMesh, ARayHitsTheGeneratedRingAndPassesThroughItsHole) {
    eng::World world;
    eng::InstallPhysics(world);
    eng::Object& o = world.Create("range");
    // Lying on the ground: the local x-y plane turned onto x-z.
    o.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    o.Add<eng::MeshRenderer>();
    auto& collider = o.Add<eng::MeshCollider>();
    auto& polygon = o.Add<PolygonGenerator>();
    polygon.polygonSides = 24;
    polygon.polygonRadius = 5;
    polygon.centerRadius = 3;
    world.Step(kFrame);
    auto& physics = *world.Find<eng::Physics>();
    // The ray starts 10 above the ground and reaches 20, so it crosses y = 0 halfway. Along x the
    // solid part runs from 3 to 5: 4 hits, 1 falls through the hole and 6 misses.
    const auto down = [&](float x) { return physics.Raycast({x, 10, 0}, {0, -1, 0}, 20); };
    ASSERT_TRUE(down(4));
    EXPECT_EQ(down(4)->collider, &collider);
    EXPECT_NEAR(down(4)->point.y, 0, 1e-4f);
    EXPECT_FALSE(down(1)) << "the ring's hole";
    EXPECT_FALSE(down(6)) << "outside the ring";
    // The range grows: the collider follows at the next rebuild.
    polygon.polygonRadius = 8;
    world.Step(kFrame);
    world.Step(kFrame);
    // With the radius at 8 the ring covers 3 to 8, so the ray at 6 that missed before now hits.
    EXPECT_TRUE(down(6));
}

TEST(RandomMeshManagerTest, PicksOneOfItsMeshesWhenItHasAny) {
    eng::Random::Global().Seed(5);
    eng::World world;
    // Shared meshes are compared by address below, so the set counts distinct meshes and not equal
    // copies.
    std::vector<eng::MeshRef> meshes{eng::Mesh::Shared(eng::PrimitiveType::Cube),
                                     eng::Mesh::Shared(eng::PrimitiveType::Sphere),
                                     eng::Mesh::Shared(eng::PrimitiveType::Cone)};
    std::set<const eng::Mesh*> seen;
    std::vector<eng::MeshRenderer*> renderers;
    for (int i = 0; i < 30; ++i) {
        eng::Object& o = world.Create("rock");
        renderers.push_back(&o.Add<eng::MeshRenderer>());
        // The list is filled after Add, so the pick must wait for the first step. With 30 objects
        // and a fixed seed all three meshes turn up.
        o.Add<RandomMeshManager>().meshList = meshes;
    }
    eng::Object& empty = world.Create("empty");
    // With an empty list the renderer has to keep the mesh it was given.
    auto& kept = empty.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Plane));
    empty.Add<RandomMeshManager>();
    // Nothing is checked on this object: the step just has to get through without a renderer.
    world.Create("no renderer").Add<RandomMeshManager>().meshList = meshes;
    world.Step(kFrame);
    for (auto* r : renderers)
        seen.insert(r->GetMesh().get());
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(kept.GetMesh(), eng::Mesh::Shared(eng::PrimitiveType::Plane));
}

TEST(WorldParticleSystemManagerTest, StopsEmittingThenGoesInGameTime) {
    eng::World world;
    eng::Object& o = world.Create("hit");
    auto& particles = o.Add<eng::ParticleSystem>();
    o.Add<WorldParticleSystemManager>();
    const eng::Ref<eng::Object> ref(&o);
    // Game time adds up to 1.0 + 1.9 = 2.9 s while still emitting and 3.1 s when stopped, then 5.9
    // s while the object exists and 6.1 s when it is gone. The stop thus falls near 3 s and the
    // end near 6 s.
    test_support::StepSeconds(world, 1.0f, kFrame);
    world.SetTimeScale(0);
    // These ten seconds pass at time scale 0 and must add nothing to the sum.
    test_support::StepSeconds(world, 10.0f, kFrame);
    world.SetTimeScale(1);
    EXPECT_TRUE(particles.IsEmitting()) << "a pause holds the delay";
    test_support::StepSeconds(world, 1.9f, kFrame);
    EXPECT_TRUE(particles.IsEmitting());
    test_support::StepSeconds(world, 0.2f, kFrame);
    EXPECT_FALSE(particles.IsEmitting());
    test_support::StepSeconds(world, 2.8f, kFrame);
    EXPECT_TRUE(ref);
    test_support::StepSeconds(world, 0.2f, kFrame);
    EXPECT_FALSE(ref);
}

TEST(WorldParticleSystemManagerTest, WithoutAParticleSystemItStillGoes) {
    eng::World world;
    eng::Object& o = world.Create("empty");
    // Set before the first step, so the shorter delay applies from the start. 1.2 s leaves room
    // for two waits of 0.5 s and two spare frames.
    o.Add<WorldParticleSystemManager>().disableAfterDelay = 0.5f;
    const eng::Ref<eng::Object> ref(&o);
    test_support::StepSeconds(world, 1.2f, kFrame);
    EXPECT_FALSE(ref);
}

TEST(VibrationEmitterTest, PlaysItsPresetThroughTheHapticsSwitch) {
    eng::World world;
    auto& haptics = world.Provide(std::make_unique<eng::Haptics>());
    auto& button = world.Create("button").Add<VibrationEmitter>();
    EXPECT_TRUE(haptics.Played().empty()) << "playOnAwake is off by default";
    eng::Object& c = world.Create("c");
    // Hidden before Add, so the fields can be set before the component wakes. On a shown object
    // playOnAwake would come too late.
    c.SetActive(false);
    auto& heavy = c.Add<VibrationEmitter>();  // its creation step waits for the object to show
    heavy.playOnAwake = true;
    heavy.presetType = eng::HapticPreset::HeavyImpact;
    c.SetActive(true);
    // No step lies between SetActive and this check: the preset plays while the object is being
    // shown.
    ASSERT_EQ(haptics.Played().size(), 1u);
    EXPECT_EQ(haptics.Played()[0], eng::HapticPreset::HeavyImpact);
    button.presetType = eng::HapticPreset::Success;
    button.PlayHapticPreset();
    haptics.SetEnabled(false);
    button.PlayHapticPreset();
    // The press with haptics switched off is not recorded, which leaves the heavy impact and one
    // success.
    EXPECT_EQ(haptics.Played().size(), 2u);
    EXPECT_EQ(haptics.Played()[1], eng::HapticPreset::Success);
}

TEST(VibrationEmitterTest, NoHapticsPlatformIsNoFault) {
    eng::World world;
    // This world provides no Haptics, and the test passes if the call simply returns.
    world.Create("a").Add<VibrationEmitter>().PlayHapticPreset();
}

}  // namespace
}  // namespace selvane::keldwyn::core
