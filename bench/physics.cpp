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

// A frame of targeting in a dense battle: 1,000 units (each with a few parts, so they lie apart
// on the heap as soldiers do) walk a little, then each asks for the nearest unit of the other side
// within 6 of it. Ties and misses come up as they do in a fight.
void BM_1000NearestAmongMoving1000(benchmark::State& state) {
    eng::World world;
    eng::Physics& physics = eng::InstallPhysics(world);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(0, 100), step(-0.05f, 0.05f);
    const int sides[] = {eng::LayerMask::NameToLayer("Entity"), eng::LayerMask::NameToLayer("Structure")};
    std::vector<eng::Object*> units;
    for (int i = 0; i < 1000; ++i) {
        auto& o = world.Create("unit");
        o.SetLocalPosition({at(rng), 0, at(rng)});
        o.SetLayer(sides[i % 2]);
        o.Add<eng::CapsuleCollider>().radius = 0.5f;
        for (int part = 0; part < 8; ++part)
            world.Create("part", &o).SetLocalPosition({0, 0.2f * static_cast<float>(part), 0});
        units.push_back(&o);
    }
    const auto mask = eng::LayerMask::GetMask("Entity", "Structure");
    std::size_t found = 0;
    for (auto _ : state) {
        for (eng::Object* u : units)
            u->SetLocalPosition(u->LocalPosition() + glm::vec3(step(rng), 0, step(rng)));
        for (eng::Object* u : units) {
            const int side = u->Layer();
            found += physics.OverlapSphereNearest(u->LocalPosition(), 6, mask, [side](eng::Collider& c) {
                return c.Owner().Layer() != side;
            }) != nullptr;
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["found/query"] =
        static_cast<double>(found) / static_cast<double>(state.iterations() * units.size());
}

BENCHMARK(BM_1000SphereOverlapsAmong1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000NearestAmongMoving1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000SphereOverlapsAmong1000_SyncedOnce)->Unit(benchmark::kMillisecond);

}  // namespace
