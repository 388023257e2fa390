#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Character/TeamRoster.h"

namespace {

using namespace selvane::keldwyn::core;

// Objects come and go in any order through many regrowths: after each step the roster answers
// exactly what a plain map of the live ones does, for the live and for the removed alike (a
// removal that left a hole in a probe run would lose the entries behind it).
TEST(TeamRoster, AnswersLikeAMapThroughGrowthAndRemovalsInAnyOrder) {
    eng::World world;
    std::vector<eng::Object*> objects;
    for (int i = 0; i < 600; ++i)
        objects.push_back(&world.Create("O"));
    TeamRoster& roster = TeamRoster::Of(world);
    EXPECT_EQ(&TeamRoster::Of(world), &roster);
    std::map<const eng::Object*, Team> expected;
    std::mt19937 rng(7);
    for (int step = 0; step < 4000; ++step) {
        eng::Object* o = objects[rng() % objects.size()];
        switch (rng() % 3) {
            case 0:
            case 1: {
                const Team team = rng() % 2 ? Team::Human : Team::Orc;
                roster.Set(*o, team);
                expected[o] = team;
                break;
            }
            default:
                roster.Remove(*o);
                expected.erase(o);
        }
        if (step % 97 != 0) continue;
        ASSERT_EQ(roster.Count(), expected.size());
        for (const eng::Object* each : objects) {
            const auto found = expected.find(each);
            const std::optional<Team> want =
                found == expected.end() ? std::nullopt : std::optional<Team>(found->second);
            ASSERT_EQ(roster.Find(each), want) << "step " << step;
        }
    }
    EXPECT_EQ(roster.Find(nullptr), std::nullopt);
}

}  // namespace
