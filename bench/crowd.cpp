#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Engine.h"
#include "engine/nav/Navigation.h"

namespace {

// N agents on a 100 x 100 field with a few blocks, each walking to a random point and given a
// new one when it gets there: one iteration is one crowd update of 0.02 s (agents, then transforms).
// Range 1 is the share of them, in percent, that stand still among the walkers (as in a melee).
void BM_CrowdUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int standingEvery = state.range(1) > 0 ? static_cast<int>(100 / state.range(1)) : 0;
    eng::World world;
    auto& nav = eng::InstallNavigation(world);
    eng::NavMeshSource level;
    level.AddWalkableBox({{0, -0.5f, 0}, {50, 0.5f, 50}});
    for (int i = -1; i <= 1; ++i)
        level.AddObstacle({{30.0f * static_cast<float>(i), 1, 15.0f * static_cast<float>(i)}, {4, 1, 8}});
    eng::NavMeshSettings settings;
    settings.cellSize = 0.3f;
    settings.maxAgents = count;
    if (!nav.Build(level, settings)) {
        state.SkipWithError("no mesh");
        return;
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coordinate(-45, 45);
    const auto at = [&] {
        for (;;)
            if (auto p = nav.ClosestPoint({coordinate(rng), 0, coordinate(rng)}, 0.1f)) return *p;
    };
    std::vector<eng::NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        auto& o = world.Create("soldier");
        o.SetLocalPosition(at());
        agents.push_back(&o.Add<eng::NavAgent>());
        agents.back()->SetDestination(at());
    }
    for (int i = 0; i < 50; ++i)
        nav.Update(0.02f);  // past the first path requests
    std::vector<eng::NavAgent*> walkers;
    for (int i = 0; i < count; ++i) {
        if (standingEvery > 0 && i % standingEvery == 0) {
            agents[static_cast<std::size_t>(i)]->Stop();
            agents[static_cast<std::size_t>(i)]->SetVelocity(glm::vec3(0.0f));
        } else {
            walkers.push_back(agents[static_cast<std::size_t>(i)]);
        }
    }
    for (auto _ : state) {
        nav.Update(0.02f);
        state.PauseTiming();
        for (auto* a : walkers) {
            const glm::vec3 d = a->Owner().Position() - a->Destination();
            if (d.x * d.x + d.z * d.z < 1) a->SetDestination(at());
        }
        state.ResumeTiming();
    }
    state.counters["agents"] = count;
    state.counters["standing"] = static_cast<double>(nav.StandingCount());
}

BENCHMARK(BM_CrowdUpdate)
    ->ArgNames({"agents", "standingPercent"})
    ->ArgsProduct({{200, 1000}, {0, 50}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
