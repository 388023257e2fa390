/*
 * Checks the launch velocities that the ProjectileArc functions return, without a world or physics
 * steps. The tests put a returned velocity back into the flight equation and ask whether that
 * flight peaks, passes or lands where the inputs demand. HeightTarget gets an apex height and
 * SpeedTarget a launch speed, and both are also fed inputs where a root or a division could break
 * down. There the expected answer is a straight shot, a zero vector or at least finite numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/Scripts/Game/Projectiles/ProjectileArc.h"

namespace arc = selvane::keldwyn::core::ProjectileArc;

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Height of a ballistic flight launched with `v` when it has covered the horizontal distance x.
float HeightAt(const glm::vec3& v, float x, float g) {
    // h is the horizontal speed, so x / h is the time taken to reach x. A vertical launch would
    // divide by zero, so v must have a horizontal part.
    const float h = std::sqrt(v.x * v.x + v.z * v.z);
    const float t = x / h;
    return v.y * t - 0.5f * g * t * t;
}

struct ArcCase {
    glm::vec3 start, target;
    float param;  // maxHeight or speed
    float g;
};

}  // namespace

TEST(ProjectileArc, HeightTargetPeaksAtTheApexAndLandsOnTheAim) {
    const ArcCase cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, 9.81f},     {{0, 0, 0}, {6, 4, 8}, 2, 9.81f},
        {{1, 5, 1}, {-7, 0, 3}, 1.5f, 20},     {{0, 0, 0}, {0.5f, -2, 0}, 0, 9.81f},
        {{2, 1, 2}, {2.001f, 6, 2}, 1, 9.81f},
    };
    for (const auto& c : cases) {
        const glm::vec3 v = arc::HeightTarget(c.start, c.target, c.param, c.g, 10);
        SCOPED_TRACE(testing::Message() << "target " << c.target.x << "," << c.target.y << "," << c.target.z);
        const float dy = c.target.y - c.start.y;
        // The apex is counted from the higher of the two ends. For the aim (6, 4, 8) with
        // maxHeight 2, dy is 4 and h is 6: the flight climbs 6 and falls 2.
        const float h = c.param + std::max(dy, 0.0f);
        EXPECT_NEAR(v.y * v.y / (2 * c.g), h, 1e-4f);
        // Rise time to the apex plus fall time from there down to the aim.
        const float t = std::sqrt(2 * h / c.g) + std::sqrt(2 * (h - dy) / c.g);
        const glm::vec3 landed = c.start + v * t + glm::vec3(0, -0.5f * c.g * t * t, 0);
        EXPECT_NEAR(landed.x, c.target.x, 1e-3f);
        EXPECT_NEAR(landed.y, c.target.y, 1e-3f);
        EXPECT_NEAR(landed.z, c.target.z, 1e-3f);
    }
}

TEST(ProjectileArc, SpeedTargetTakesTheLowArcAtTheGivenSpeed) {
    const ArcCase cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 15, 9.81f},
        {{0, 0, 0}, {5, 2, -5}, 12, 9.81f},
        {{3, 4, 0}, {-6, 0, 2}, 10, 9.81f},
    };
    for (const auto& c : cases) {
        const glm::vec3 v = arc::SpeedTarget(c.start, c.target, c.param, c.g);
        EXPECT_NEAR(glm::length(v), c.param, 1e-4f);
        const glm::vec2 flat(c.target.x - c.start.x, c.target.z - c.start.z);
        EXPECT_NEAR(HeightAt(v, glm::length(flat), c.g), c.target.y - c.start.y, 1e-3f);
        // The low arc: below 45 degrees whenever both arcs exist and the target is level or lower.
        if (c.target.y <= c.start.y) {
            EXPECT_LT(v.y, std::sqrt(v.x * v.x + v.z * v.z));
        }
    }
}

TEST(ProjectileArc, SpeedTargetOutOfReachFliesAtFortyFiveDegrees) {
    // The longest level range at speed 5 is v * v / g = 25 / 9.81, about 2.5, far short of 100.
    const glm::vec3 v = arc::SpeedTarget({0, 0, 0}, {100, 0, 0}, 5, 9.81f);
    EXPECT_FLOAT_EQ(v.x, 5 * 0.70710677f);
    EXPECT_FLOAT_EQ(v.y, 5 * 0.70710677f);
    EXPECT_FLOAT_EQ(v.z, 0);
}

TEST(ProjectileArc, DegenerateArcsStayFiniteAndFallBackToAStraightShot) {
    // No gravity, the aim at the start, a zero apex on level ground, straight up and down.
    EXPECT_EQ(arc::SpeedTarget({0, 0, 0}, {4, 0, 3}, 10, 0), glm::vec3(8, 0, 6));
    // The aim is 5 away, so speed 10 gives (4, 0, 3) / 5 * 10 = (8, 0, 6). The apex of 2 plays no
    // part without gravity.
    EXPECT_EQ(arc::HeightTarget({0, 0, 0}, {4, 0, 3}, 2, 0, 10), glm::vec3(8, 0, 6));
    EXPECT_EQ(arc::HeightTarget({0, 0, 0}, {4, 0, 3}, 0, 9.81f, 10), glm::vec3(8, 0, 6));
    EXPECT_EQ(arc::HeightTarget({1, 1, 1}, {1, 1, 1}, 0, 9.81f, 10), glm::vec3(0));
    EXPECT_EQ(arc::SpeedTarget({1, 1, 1}, {1, 1, 1}, 10, 9.81f), glm::vec3(0));
    EXPECT_EQ(arc::Straight({1, 1, 1}, {1, 1, 1}, 10), glm::vec3(0));
    for (const glm::vec3 aim : {glm::vec3(0, 5, 0), glm::vec3(0, -5, 0), glm::vec3(0, 50, 0)}) {
        EXPECT_TRUE(Finite(arc::SpeedTarget({0, 0, 0}, aim, 10, 9.81f)));
        EXPECT_TRUE(Finite(arc::HeightTarget({0, 0, 0}, aim, 0, 9.81f, 10)));
        // With an aim above the start, an apex of -3 lies below the aim: h - dy is -3, and its
        // unguarded root would be NaN.
        EXPECT_TRUE(Finite(arc::HeightTarget({0, 0, 0}, aim, -3, 9.81f, 10)));
    }
    EXPECT_EQ(arc::SpeedTarget({0, 0, 0}, {0, 5, 0}, 20, 9.81f), glm::vec3(0, 20, 0));
}
