#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace {

// 1,000 sphere colliders scattered over a 100 x 100 field (two layers), then 1,000 sphere overlaps
// of radius 3 at random points: what 1,000 targeting modules ask in one frame.
struct Field {
    eng::World world;
    eng::Physics& physics = eng::InstallPhysics(world);
    std::vector<glm::vec3> probes;

    Field() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(0, 100);
        for (int i = 0; i < 1000; ++i) {
            auto& o = world.Create("unit");
            o.SetLocalPosition({at(rng), 0, at(rng)});
            o.SetLayer(eng::LayerMask::NameToLayer(i % 2 ? "Entity" : "Structure"));
            o.Add<eng::SphereCollider>().radius = 0.5f;
        }
        for (int i = 0; i < 1000; ++i)
            probes.push_back({at(rng), 0, at(rng)});
    }
};

void Overlaps(benchmark::State& state, bool autoSync) {
    Field f;
    f.physics.SetAutoSyncTransforms(autoSync);
    f.physics.SyncTransforms();
    const auto mask = eng::LayerMask::GetMask("Entity");
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& p : f.probes)
            found += f.physics.OverlapSphere(p, 3, mask).size();
    }
    benchmark::DoNotOptimize(found);
    state.counters["found/query"] =
        static_cast<double>(found) / static_cast<double>(state.iterations() * f.probes.size());
}

// Each query first brings every collider to its transform (the default).
void BM_1000SphereOverlapsAmong1000(benchmark::State& state) {
    Overlaps(state, true);
}
// Transforms synced once, then the queries alone.
void BM_1000SphereOverlapsAmong1000_SyncedOnce(benchmark::State& state) {
    Overlaps(state, false);
}

BENCHMARK(BM_1000SphereOverlapsAmong1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000SphereOverlapsAmong1000_SyncedOnce)->Unit(benchmark::kMillisecond);

}  // namespace
