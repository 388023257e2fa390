// Loading a level with many lane nodes: the loader's checks, then the lanes' discovery in the battle.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/levels/Battlefield.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Json.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace fs = std::filesystem;

constexpr int kColumns = 4;

// Level 1 with its lanes replaced by a ladder of `count` nodes, kColumns wide: every node links to
// its grid neighbours, every third row cannot be selected (short chains, no loop), the Human
// spawner stands on the first node and the Orc spawner on the last.
std::string LadderLevel(int count) {
    std::ifstream in(fs::path(KELDWYN_ASSETS_DIR) / "levels" / "Level1.json");
    eng::Json level = eng::Json::parse(in);
    eng::Json nodes = eng::Json::array();
    for (int i = 0; i < count; ++i) {
        const int row = i / kColumns;
        eng::Json node = {{"name", "N" + std::to_string(i)},
                          {"position", {10 * (i % kColumns), 0, 10 * row}}};
        if (row % 3 == 1) node["canBeSelectedByAgent"] = false;
        nodes.push_back(std::move(node));
    }
    level["pathNodes"] = std::move(nodes);
    const eng::Json last = level["pathNodes"].back()["position"];
    for (eng::Json& spawner : level["spawners"])
        spawner["position"] = spawner["team"] == "Orc" ? last : eng::Json{0, 0, 0};
    return level.dump();
}

// A folder holding the ladder level of each size, written once.
const fs::path& LevelDir(int count) {
    static std::map<int, fs::path> dirs;
    auto [it, added] = dirs.try_emplace(count);
    if (added) {
        it->second = fs::temp_directory_path() /
                     ("keldwyn-bench-lanes-" + std::to_string(getpid()) + "-" + std::to_string(count));
        fs::create_directories(it->second);
        std::ofstream(it->second / "Level1.json") << LadderLevel(count);
    }
    return it->second;
}

const content::Definitions& Shipped() {
    static const auto content = content::LoadContent(KELDWYN_ASSETS_DIR).content;
    return content->definitions;
}

// Reading the file and every check of the level: node names and grid, unselectable loops, and
// each spawner's lanes reaching the other side.
void BM_LoadLevel(benchmark::State& state) {
    const fs::path& dir = LevelDir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        content::LevelsResult result = content::LoadLevels(dir, Shipped());
        if (result.levels.size() != 1)
            state.SkipWithError(result.errors.empty() ? "no level" : result.errors[0].c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadLevel)->Arg(2'000)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// The lanes in a world: the node objects with their colliders, then both sides' discovery from
// their spawners' nodes, as a level's spawners start it.
void BM_DiscoverLanes(benchmark::State& state) {
    const fs::path& dir = LevelDir(static_cast<int>(state.range(0)));
    content::LevelsResult result = content::LoadLevels(dir, Shipped());
    if (result.levels.size() != 1) {
        state.SkipWithError(result.errors.empty() ? "no level" : result.errors[0].c_str());
        return;
    }
    const std::vector<content::LaneNodeData>& nodes = result.levels[0].pathNodes;
    const auto lanes =
        eng::MakeTemplate("Lanes", [&](eng::Object& root) { content::BuildLaneNodes(root, nodes); });
    std::size_t links = 0;
    for (auto _ : state) {
        eng::World world;
        eng::InstallPhysics(world);
        eng::Object& root = world.Instantiate(*lanes, nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        auto* first = root.FindDeep(nodes.front().name)->Get<core::AutoPathNode>();
        auto* last = root.FindDeep(nodes.back().name)->Get<core::AutoPathNode>();
        first->StartPathFinding(core::Team::Human);
        last->StartPathFinding(core::Team::Orc);
        links = first->LinkedNodes().size() + last->LinkedNodes().size();
        benchmark::DoNotOptimize(links);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DiscoverLanes)->Arg(2'000)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
