/*
 * Measures the per-frame cost of tweens and of a large UI tree. The tween benchmark steps one
 * manager whose tweens write into a plain array of floats. The other two share Screen, which
 * builds its tree once and refreshes the event system, so their loops time only hit tests or
 * refreshes.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

// One frame of 500 tweens running at once (a tenth of them in sequences).
void BM_Tweens500(benchmark::State& state) {
    eng::TweenManager tweens;
    std::vector<float> values(500, 0.0f);
    // The tweens keep references into values, so the vector must not be resized once they exist.
    // Endless yoyo loops keep the load constant however many iterations run.
    const auto make = [&](float& v) {
        return tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
            .SetLoops(-1, eng::LoopType::Yoyo);
    };
    for (int i = 0; i < 450; ++i)
        make(values[i]);
    // Ten sequences of five joined tweens make up the remaining 50.
    for (int i = 450; i < 500; i += 5) {
        auto seq = tweens.NewSequence();
        for (int k = 0; k < 5; ++k)
            seq.Join(tweens.To([&v = values[i + k]] { return v; }, [&v = values[i + k]](float x) { v = x; },
                               1.0f, 1.0f));
        seq.SetLoops(-1, eng::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Step(0.016f, 0.016f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Tweens500)->Unit(benchmark::kMicrosecond);

// A screen of 1,000 elements: 10 panels of 11 rows of 8 icons each (10 + 110 + 880).
struct Screen {
    eng::World world;
    eng::ui::EventSystem& events = eng::ui::EventSystem::Install(world);
    Screen() {
        auto& canvas = world.Create("Canvas");
        canvas.Add<eng::ui::RectTransform>();
        canvas.Add<eng::ui::Canvas>();
        const auto box = [&](eng::Object& parent, glm::vec2 at, glm::vec2 size) -> eng::Object& {
            auto& o = world.Create("e", &parent);
            auto& rt = o.Add<eng::ui::RectTransform>();
            // Both anchors and the pivot share one corner, so a box is placed by its offset from
            // the parent's corner.
            rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f);
            rt.anchoredPosition = at;
            rt.sizeDelta = size;
            o.Add<eng::ui::Image>();
            return o;
        };
        for (int p = 0; p < 10; ++p) {
            auto& panel = box(canvas, {p * 190.0f, 0}, {180, 1000});
            for (int r = 0; r < 11; ++r) {
                auto& row = box(panel, {0, r * 90.0f}, {180, 85});
                for (int i = 0; i < 8; ++i)
                    box(row, {i * 22.0f, 0}, {20, 90});
            }
        }
        events.Refresh();
    }
};

void BM_HitTest1000(benchmark::State& state) {
    Screen s;
    // In the boxes' own coordinates the point lies in panel 5 (x 950 to 1130), row 6 (y 540 to
    // 625) and that row's first icon (x 950 to 970), so the three levels overlap there.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.events.HitTest({955, 555}));
    state.counters["elements"] = static_cast<double>(s.events.DrawList().size());
}
BENCHMARK(BM_HitTest1000)->Unit(benchmark::kMicrosecond);

// Resolving every rectangle of the tree into the draw list (once a frame, and by each HitTest).
void BM_Refresh1000(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.events.Refresh();
        benchmark::DoNotOptimize(s.events.DrawList().data());
    }
}
BENCHMARK(BM_Refresh1000)->Unit(benchmark::kMicrosecond);

}  // namespace
