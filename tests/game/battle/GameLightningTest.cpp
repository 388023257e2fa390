/*
 * Checks the shape of a lightning bolt and how long it lives. A bolt gets two end objects, builds
 * its jagged line between them during a world step and hands the points to a line renderer, where
 * the tests read them. It also removes itself, so tests that run past its life ask the registry by
 * id before touching it again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/GameLightning.h"

using selvane::keldwyn::core::GameLightning;

namespace {

struct LightningFixture : testing::Test {
    eng::World world;
    eng::Object& start = world.Create("Start");
    eng::Object& end = world.Create("End");

    // The line stays empty until the first step, so a test can still change the ends after this
    // call.
    GameLightning& Make(int generations) {
        eng::Object& bolt = world.Create("Bolt");
        bolt.Add<eng::LineRenderer>();
        auto& lightning = bolt.Add<GameLightning>();
        lightning.generations = generations;
        lightning.StartTarget = &start;
        lightning.EndTarget = &end;
        return lightning;
    }
};

}  // namespace

TEST_F(LightningFixture, BoltRunsFromStartToEndWithOnePointPerLastSegment) {
    start.SetPosition({0, 0, 0});
    end.SetPosition({0, 0, 10});
    // Each generation splits every segment in two, which gives 2^n segments and one point more: 1
    // gives 3 points and 6 gives 64 + 1 = 65.
    for (const auto& [generations, points] : {std::pair{0, 2}, std::pair{1, 3}, std::pair{6, 65}}) {
        auto& lightning = Make(generations);
        auto* line = lightning.Get<eng::LineRenderer>();
        EXPECT_EQ(line->PositionCount(), 0);
        world.Step(0.01f);
        ASSERT_EQ(line->PositionCount(), points) << generations;
        EXPECT_EQ(line->GetPosition(0), start.Position());
        EXPECT_EQ(line->GetPosition(points - 1), end.Position());
        // The segments are working data and are cleared once the line has its points.
        EXPECT_TRUE(lightning.Segments().empty());
        if (generations == 0) {
            EXPECT_EQ(line->GetPosition(1), glm::vec3(0, 0, 10));
        }
    }
}

TEST_F(LightningFixture, OffsetsArePerpendicularAndBoundedByTheChaos) {
    auto& lightning = Make(6);
    const glm::vec3 segments[][2] = {
        {{0, 0, 0}, {3, 1, 0.5f}}, {{0, 0, 0}, {0, 2, 0}}, {{1, 1, 1}, {1, 1, 4}}, {{2, 2, 2}, {2, 2, 2}}};
    for (const auto& s : segments) {
        for (int i = 0; i < 50; ++i) {
            const glm::vec3 o = lightning.RandomOffset(s[0], s[1], 2.0f);
            const glm::vec3 d = s[1] - s[0];
            // The last segment has no length and so no direction to normalise; for it just the
            // bounds are checked.
            if (glm::length(d) > 0) {
                EXPECT_NEAR(glm::dot(o, glm::normalize(d)), 0, 1e-4f);
            }
            EXPECT_GE(glm::length(o), 0.2f - 1e-4f);
            // For a chaos of 2 the offset is between 0.2 and 2.2 long, so a middle point is always
            // moved a little.
            EXPECT_LT(glm::length(o), 2.2f + 1e-4f);
        }
    }
}

TEST_F(LightningFixture, RedrawsFollowTheEndsAndTheBoltEndsAfterItsDuration) {
    auto& lightning = Make(2);
    auto* line = lightning.Get<eng::LineRenderer>();
    const eng::InstanceId id = lightning.Owner().Id();
    int redraws = 0;
    // The end never has a negative z, so the first drawn line is certain to count.
    glm::vec3 lastEnd{-1};
    for (int frame = 0; frame < 60; ++frame) {
        // The end moves each frame, so a changed last point shows a redraw, while an unchanged one
        // shows that the bolt kept its old line.
        end.SetPosition({0, 0, static_cast<float>(frame)});
        if (!eng::Registry::Alive(id)) break;
        world.Step(0.01f);
        // The step may have removed the bolt and its renderer, so the id is asked again first. Two
        // generations give five points, and index 4 is the last.
        if (eng::Registry::Alive(id) && line->PositionCount() > 0 && line->GetPosition(4) != lastEnd) {
            lastEnd = line->GetPosition(4);
            ++redraws;
        }
    }
    EXPECT_FALSE(eng::Registry::Alive(id));
    EXPECT_GE(redraws, 9);
    EXPECT_LE(redraws, 11);
}

TEST_F(LightningFixture, AMissingEndEndsTheBoltAtOnce) {
    auto& lightning = Make(2);
    const eng::InstanceId id = lightning.Owner().Id();
    // The bolt has to be running before its end is taken away.
    world.Step(0.01f);
    world.Destroy(end);
    world.Step(0.01f);
    // Two steps are allowed for the bolt to notice the missing end and be removed.
    world.Step(0.01f);
    EXPECT_FALSE(eng::Registry::Alive(id));
}
