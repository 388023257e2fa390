#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace {

namespace core = selvane::keldwyn::core;

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kPerSide = 100;

// Resident memory of this process, in megabytes.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Both sides topped up to kPerSide living soldiers, spread over the four units.
void TopUp(GameManager& match, int& next) {
    for (core::PlayerManager* side : {static_cast<core::PlayerManager*>(match.HumanPlayer()),
                                      static_cast<core::PlayerManager*>(match.OrcPlayer())}) {
        while (static_cast<int>(side->GetSoldiers().size()) < kPerSide &&
               !side->ForceSummonSoldier(next++ % 4 + 1).empty()) {
        }
    }
}

// The game's window drawing a stage-1 battle with its battle page while 200 soldiers live,
// offscreen on the software renderer (the GPU is waited for in each frame), with the draw calls,
// the meshes and the triangles of a frame. With argument 0 the same battle runs without a window: the game's
// own share of the frame.
void BM_BattlePageFrame200Soldiers(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::SetEcho(false);
    eng::World world;
    content::EngineOptions engine;
    if (drawn) {
        engine.window.emplace();
        engine.window->width = 1280;
        engine.window->height = 720;
        engine.window->finishEachFrame = true;
    }
    eng::Window* window = content::InstallEngineServices(world, std::move(engine));
    if (!window && drawn) {
        state.SkipWithError("no offscreen window");
        return;
    }
    if (!content::RegisterScenes(world)) {
        state.SkipWithError("invalid game data");
        return;
    }
    content::StartBattle(world, 1);
    GameManager* match = nullptr;
    for (int i = 0; i < 60 && !(match && match->IsRunning()); ++i) {
        world.Step(1.0f / 60);
        match = GameManager::Instance();
    }
    if (!match || !match->IsRunning()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    int next = 0;
    TopUp(*match, next);
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60);

    double total = 0;
    long frames = 0, drawCalls = 0, meshes = 0, triangles = 0;
    int living = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TopUp(*match, next);
        living = static_cast<int>(match->HumanPlayer()->GetSoldiers().size() +
                                  match->OrcPlayer()->GetSoldiers().size());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world.Step(1.0f / 60);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        if (window) {
            drawCalls += window->LastStats().drawCalls;
            meshes += window->LastStats().meshes;
            triangles += window->LastStats().triangles;
        }
    }
    // KELDWYN_BENCH_SHOT=file.png keeps a picture of the battle measured.
    if (const char* shot = std::getenv("KELDWYN_BENCH_SHOT"); shot && window) {
        window->CaptureNextFrame();
        world.Step(1.0f / 60);
        eng::WritePng(shot, window->CapturedFrame());
    }
    const double ms = frames > 0 ? total / static_cast<double>(frames) : 0;
    state.counters["frame_ms"] = ms;
    state.counters["budget_share"] = ms / kBudgetMs;
    state.counters["living_soldiers"] = living;
    state.counters["draw_calls"] =
        frames > 0 ? static_cast<double>(drawCalls) / static_cast<double>(frames) : 0;
    state.counters["meshes"] = frames > 0 ? static_cast<double>(meshes) / static_cast<double>(frames) : 0;
    state.counters["triangles"] =
        frames > 0 ? static_cast<double>(triangles) / static_cast<double>(frames) : 0;
    state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_BattlePageFrame200Soldiers)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
