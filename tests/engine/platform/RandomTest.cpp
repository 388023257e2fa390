/*
 * Checks the bounds, spread and repeatability of the random generator, the shape of the noise
 * function and the layout of GUIDs. The generators that are tested for ranges get fixed seeds, so
 * a run gives the same draws each time and the statistical limits cannot fail by chance on one run
 * and pass on the next.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <regex>
#include <set>
#include <unordered_set>

namespace eng {
namespace {

// A range holds max - min values, six at most here, so 1000 draws practically surely meet each
// one. The cases at INT_MIN and INT_MAX catch overflow in the arithmetic.
TEST(Random, IntRangeExcludesTheUpperBoundAndReachesEveryOtherValue) {
    const std::pair<int, int> cases[] = {
        {0, 1}, {0, 2}, {-3, 3}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Random random(1);
    for (const auto& [min, max] : cases) {
        SCOPED_TRACE(testing::Message() << min << ".." << max);
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i)
            seen.insert(random.Range(min, max));
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min));
        EXPECT_EQ(*seen.begin(), min);
        EXPECT_EQ(*seen.rbegin(), max - 1);
    }
}

TEST(Random, IntRangeEdgeCases) {
    Random random(2);
    // An empty or reversed integer range gives its first argument.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, -9), 9);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2 to the power of 32 minus 1, does not fit an int. Seeing both
        // signs shows that it was not cut down.
        const int value = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntRangeIsUniform) {
    Random random(3);
    int counts[10] = {};
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i)
        ++counts[random.Range(0, 10)];
    // Each value is expected 10000 times, give or take 1000. The standard deviation is about 95,
    // so only a real bias gets that far.
    for (const int count : counts)
        EXPECT_NEAR(count, draws / 10, draws / 100);
}

TEST(Random, FloatRangeIncludesBothBounds) {
    Random random(4);
    // No float lies between 1 and its neighbour, so the draws can only be the two bounds, and both
    // must turn up.
    const float next = std::nextafter(1.0f, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(random.Range(1.0f, next));
    EXPECT_EQ(seen, (std::set<float>{1.0f, next}));

    // The last pair is reversed: unlike integers, floats are then drawn between the two bounds.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {-5.5f, 2.25f}, {15.0f, 20.0f}, {3.0f, 1.0f}};
    for (const auto& [a, b] : cases) {
        SCOPED_TRACE(testing::Message() << a << ".." << b);
        for (int i = 0; i < 1000; ++i) {
            const float value = random.Range(a, b);
            EXPECT_GE(value, std::min(a, b));
            EXPECT_LE(value, std::max(a, b));
        }
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const float value = random.Value01();
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
    }
}

// Mixes the three kinds of draw, so that a difference in how much state any of them uses shows up
// in the values after it.
std::vector<float> Draws(Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(random.Range(0, 1000)));
        out.push_back(random.Range(-1.0f, 1.0f));
        out.push_back(random.Value01());
    }
    return out;
}

TEST(Random, SameSeedSameDraws) {
    Random a(42);
    Random b(42);
    const auto first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    // The generator is 150 draws in by now, so Seed must reset its whole state.
    a.Seed(42);
    EXPECT_EQ(Draws(a), first);
    Random other(43);
    EXPECT_NE(Draws(other), first);

    Random::Global().Seed(7);
    const auto global = Draws(Random::Global());
    Random::Global().Seed(7);
    EXPECT_EQ(Draws(Random::Global()), global);
}

TEST(Random, PerlinNoiseIsInRangeHalfAtLatticePointsAndContinuous) {
    float low = 1.0f;
    float high = 0.0f;
    // The steps are no fractions of a cell, so the samples fall at many different places within
    // the cells.
    for (float x = -20.0f; x <= 20.0f; x += 0.173f) {
        for (float y = -20.0f; y <= 20.0f; y += 0.219f) {
            const float value = PerlinNoise(x, y);
            ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << x << "," << y;
            low = std::min(low, value);
            high = std::max(high, value);
            // A small step moves the value a little, also across cell borders.
            EXPECT_NEAR(PerlinNoise(x + 1e-3f, y), value, 0.01f);
            EXPECT_NEAR(PerlinNoise(x, y + 1e-3f), value, 0.01f);
        }
    }
    // Rules out a function that is nearly flat, which would pass the checks above.
    EXPECT_GT(high - low, 0.5f);
    for (const float p : {-300.0f, -1.0f, 0.0f, 3.0f, 255.0f, 256.0f, 1e6f}) {
        // Both coordinates are whole numbers, where gradient noise is zero, and zero maps to the
        // middle of the range. The value is exact, also for negative and large inputs.
        EXPECT_EQ(PerlinNoise(p, 7.0f), 0.5f) << p;
        EXPECT_NEAR(PerlinNoise(p + 0.999f, 7.0f), PerlinNoise(p + 1.001f, 7.0f), 0.01f) << p;
    }
    EXPECT_EQ(PerlinNoise(NAN, 1.0f), 0.5f);
}

TEST(Random, GuidsAreVersion4LowerCaseAndUnique) {
    // The 4 is the version digit, and the group after it starts with 8, 9, a or b because its top
    // two bits are fixed at 10.
    const std::regex layout("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::unordered_set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = NewGuid();
        ASSERT_TRUE(std::regex_match(guid, layout)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace eng
