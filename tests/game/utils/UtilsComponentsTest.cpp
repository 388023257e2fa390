/*
 * Covers two small components: one destroys its object after a delay, on hiding or on request, the
 * other sets a start rotation and then spins. Destruction is watched through eng::Ref, which turns
 * false once its object is gone, so the checks need not touch the object itself.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Random.h"
#include "game/Scripts/Utils/UtilsDestroy.h"
#include "game/Scripts/Utils/UtilsRotation.h"
#include "tests/support/Frames.h"

namespace selvane::keldwyn::core {
namespace {

constexpr float kFrame = 0.1f;

TEST(UtilsDestroyTest, DelayCountsGameTimeFromTheFirstFrame) {
    eng::World world;
    eng::Object& o = world.Create("fx");
    o.Add<UtilsDestroy>().destroyAfterDelay = 1.0f;
    const eng::Ref<eng::Object> ref(&o);
    test_support::StepSeconds(world, 0.5f, kFrame);
    world.SetTimeScale(0);
    test_support::StepSeconds(world, 5.0f, kFrame);
    EXPECT_TRUE(ref) << "a pause holds the delay";
    world.SetTimeScale(1);
    // The running time is now 0.5 + 0.4 = 0.9 s, just short of the 1 s delay, and the last 0.3 s
    // take it to 1.2 s. The 5 s of pause count for nothing.
    test_support::StepSeconds(world, 0.4f, kFrame);
    EXPECT_TRUE(ref);
    test_support::StepSeconds(world, 0.3f, kFrame);
    EXPECT_FALSE(ref);
}

TEST(UtilsDestroyTest, HidingDestroysOnlyWhenAsked) {
    eng::World world;
    eng::Object& onHide = world.Create("onHide");
    onHide.Add<UtilsDestroy>().destroyOnDisable = true;
    eng::Object& stays = world.Create("stays");
    stays.Add<UtilsDestroy>();
    const eng::Ref<eng::Object> a(&onHide), b(&stays);
    world.Step(kFrame);
    onHide.SetActive(false);
    stays.SetActive(false);
    world.Step(kFrame);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST(UtilsDestroyTest, AutoDestroyRemovesTheObjectAtTheEndOfTheFrame) {
    eng::World world;
    eng::Object& o = world.Create("o");
    const eng::Ref<eng::Object> ref(&o);
    o.Add<UtilsDestroy>().AutoDestroy();
    EXPECT_TRUE(ref);
    world.Step(kFrame);
    EXPECT_FALSE(ref);
}

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // q and -q describe the same rotation, hence the absolute value. The limit of 0.9999 allows
    // about 1.6 degrees of difference.
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

TEST(UtilsRotationTest, StartRotationThenSpinAboutLocalUp) {
    eng::World world;
    eng::Object& o = world.Create("o");
    auto& r = o.Add<UtilsRotation>();
    r.startEuler = {90, 0, 0};
    r.rotationSpeed = 90;
    // A step of zero length applies the start rotation without adding any spin.
    world.Step(0.0f);
    EXPECT_TRUE(SameRotation(o.Rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))));
    world.Step(1.0f / 4);
    world.Step(1.0f / 4);
    // A quarter turn about the object's own up, which after the start tilt is the world's z.
    const glm::quat expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    EXPECT_TRUE(SameRotation(o.Rotation(), expected));
}

TEST(UtilsRotationTest, EulerOrderIsZThenXThenY) {
    const glm::quat q = EulerDegrees({90, 90, 0});
    // With the yaw applied first, forward would swing onto the x axis and the pitch about x would
    // leave it there, giving y = 0 instead of -1.
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.y, -1, 1e-5f);  // pitched down by x first, then the yaw turns nothing of it
    const glm::vec3 right = q * glm::vec3(1, 0, 0);
    EXPECT_NEAR(right.z, -1, 1e-5f);
}

TEST(UtilsRotationTest, RandomStartIsAboutTheVerticalAndWins) {
    eng::World world;
    eng::Random::Global().Seed(3);
    eng::Object& o = world.Create("o");
    auto& r = o.Add<UtilsRotation>();
    r.startEuler = {45, 0, 30};
    r.hasRandomStartRotation = true;
    world.Step(0.0f);
    // Had startEuler been used, up.y would be cos 45° times cos 30°, about 0.61.
    const glm::vec3 up = o.Rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 1, 1e-5f);
}

}  // namespace
}  // namespace selvane::keldwyn::core
