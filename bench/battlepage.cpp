#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderLists.h"
#include "engine/render/Renderer.h"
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
// the meshes (and how many of them coarse) and the triangles of a frame. With argument 0 the same battle runs
// without a window: the game's own share of the frame.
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
        // KELDWYN_BENCH_SIZE=2560x1440 draws the same battle in another window size (for pictures;
        // the figures are measured at 1280 x 720).
        if (const char* size = std::getenv("KELDWYN_BENCH_SIZE")) {
            int w = 0, h = 0;
            if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
                engine.window->width = w;
                engine.window->height = h;
            }
        }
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

    // KELDWYN_BENCH_FINE=1 draws every figure with its fine parts at any size (to compare with the
    // coarse look drawn when they are small on screen).
    const bool fineOnly = std::getenv("KELDWYN_BENCH_FINE") != nullptr;
    const auto keepFine = [&] {
        if (const eng::RenderLists* lists = eng::RenderLists::Of(world); lists && fineOnly)
            for (eng::MeshRenderer* r : lists->meshes.items)
                r->SetCoarseMesh(nullptr, 0);
    };
    double total = 0;
    long frames = 0, drawCalls = 0, meshes = 0, coarse = 0, triangles = 0;
    int living = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TopUp(*match, next);
        keepFine();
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
            coarse += window->LastStats().coarseMeshes;
            triangles += window->LastStats().triangles;
        }
    }
    // KELDWYN_BENCH_SHOT=file.png keeps a picture of the battle measured.
    if (const char* shot = std::getenv("KELDWYN_BENCH_SHOT"); shot && window) {
        keepFine();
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
    state.counters["coarse_meshes"] =
        frames > 0 ? static_cast<double>(coarse) / static_cast<double>(frames) : 0;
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
