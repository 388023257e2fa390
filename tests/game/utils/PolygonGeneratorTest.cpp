/*
 * Checks the corner points and triangle indices of a polygon, filled or as a ring, first through
 * direct calls and then through the rebuild that each frame makes from the public fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/Scripts/Utils/PolygonGenerator.h"

namespace selvane::keldwyn::core {
namespace {

using ::testing::ElementsAre;

TEST(PolygonGeneratorTest, TriangleFilledAndAsARing) {
    eng::World world;
    auto& polygon = world.Create("ring").Add<PolygonGenerator>();
    polygon.DrawFilled(3, 1);
    EXPECT_EQ(polygon.polygonPoints.size(), 3u);
    EXPECT_THAT(polygon.polygonTriangles, ElementsAre(0, 2, 1));
    polygon.DrawHollow(3, 2, 1);
    EXPECT_EQ(polygon.polygonPoints.size(), 6u);
    // Points 0 to 2 are the outer corners and 3 to 5 the inner ones. Each corner gives two
    // triangles: for corner 0 these are 0, 3, 1 and 0, 5, 3, where 5 is the inner corner before 3,
    // wrapped round.
    EXPECT_THAT(polygon.polygonTriangles, ElementsAre(0, 3, 1, 0, 5, 3, 1, 4, 2, 1, 3, 4, 2, 5, 0, 2, 4, 5));
}

TEST(PolygonGeneratorTest, CornersGoRoundTheLocalPlaneFromTheXAxis) {
    const auto points = PolygonGenerator::GetCircumferencePoints(4, 2);
    ASSERT_EQ(points.size(), 4u);
    const glm::vec3 expected[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f);
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5f);
        EXPECT_EQ(points[i].z, 0.0f);
    }
    EXPECT_TRUE(PolygonGenerator::GetCircumferencePoints(0, 1).empty());
    EXPECT_TRUE(PolygonGenerator::GetCircumferencePoints(-2, 1).empty());
}

TEST(PolygonGeneratorTest, EachFrameRebuildsFromTheFields) {
    eng::World world;
    auto& polygon = world.Create("ring").Add<PolygonGenerator>();
    polygon.polygonSides = 8;
    polygon.polygonRadius = 3;
    polygon.centerRadius = 2.5f;
    world.Step(0.016f);
    EXPECT_EQ(polygon.polygonPoints.size(), 16u);
    // Eight sides with two triangles each and three indices per triangle give 48.
    EXPECT_EQ(polygon.polygonTriangles.size(), 48u);
    polygon.polygonRadius = 5;
    world.Step(0.016f);
    EXPECT_NEAR(polygon.polygonPoints[0].x, 5, 1e-5f);
    EXPECT_NEAR(polygon.polygonPoints[8].x, 2.5f, 1e-5f);
    polygon.isFilled = true;
    // One corner spans no triangle, and the indices of the earlier ring must be gone.
    polygon.polygonSides = 1;
    world.Step(0.016f);
    EXPECT_EQ(polygon.polygonPoints.size(), 1u);
    EXPECT_TRUE(polygon.polygonTriangles.empty());
}

}  // namespace
}  // namespace selvane::keldwyn::core
