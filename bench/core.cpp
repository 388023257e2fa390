/*
 * Measures the engine's object and component costs without any game content. One benchmark times a
 * frame over a growing number of objects. The other times a template's full round trip:
 * instantiate, destroy, then step the world.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

struct Spinner : eng::Component {
    float angle = 0;
    void Update() override { angle += GetWorld().DeltaTime(); }
};

struct Idle : eng::Component {};

// One frame of a world whose components all have a per-frame step.
void BM_FramePerComponents(benchmark::State& state) {
    eng::World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& o = world.Create("o");
        o.Add<Spinner>();
        o.Add<Idle>();  // never stepped: it has no per-frame hook
    }
    // Runs one frame untimed, so work done only on the first step stays out of the figures.
    world.Step(0.016f);
    for (auto _ : state)
        world.Step(0.016f);
    // Counts objects, not components: each object carries two.
    state.SetItemsProcessed(state.iterations() * n);
    // Inverting the rate gives seconds per iteration: 500 frames in 0.01 s yield 0.00002.
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Instantiating (and destroying) a template of 20 objects.
void BM_Instantiate20(benchmark::State& state) {
    eng::World world;
    auto tmpl = eng::MakeTemplate("unit", [](eng::Object& root) {
        eng::Object* parent = &root;
        root.Add<Spinner>();
        for (int i = 0; i < 19; ++i) {
            // Every fourth part starts a new chain under the root: 0-3, 4-7, up to 16-18.
            auto& child = root.GetWorld().Create("part", i % 4 == 0 ? &root : parent);
            child.Add<Idle>();
            parent = &child;
        }
    });
    for (auto _ : state) {
        auto& o = world.Instantiate(*tmpl, nullptr, {1, 0, 1}, glm::quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(&o);
        world.Destroy(o);
        world.Step(0.016f);
    }
}
BENCHMARK(BM_Instantiate20)->Unit(benchmark::kMicrosecond);

}  // namespace
