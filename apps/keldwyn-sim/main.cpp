#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "CommandLine.h"
#include "Curve.h"
#include "content/Content.h"
#include "content/Simulation.h"
#include "engine/core/Log.h"

namespace {

using app::ParseNumber;

constexpr std::string_view kUsage =
    "usage: keldwyn-sim --stage N [--seed S] [--summon UNIT_ID --every SECONDS] "
    "[--player basic] [--max-seconds T] [--speed 1|2]\n"
    "                   [--build POINT_INDEX:TOWER_ID@SECONDS]... "
    "[--upgrade POINT_INDEX:BRANCH@SECONDS]... [--assets DIR] [--quiet]\n"
    "       keldwyn-sim --curve FIRST-LAST [--seeds S,S,...] [--jobs N] [--speed 1|2] [--max-seconds T] "
    "[--assets DIR]\n"
    "       keldwyn-sim --help\n";

int Usage(const std::string& problem) {
    eng::Log::Error(problem);
    std::cerr << kUsage;
    return 2;
}

// "FIRST-LAST", both stages.
bool ParseRange(std::string_view text, int& first, int& last) {
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, dash), first) && ParseNumber(text.substr(dash + 1), last) &&
           first >= 0 && last >= first;
}

// "1,2,3".
bool ParseSeeds(std::string_view text, std::vector<std::uint32_t>& seeds) {
    seeds.clear();
    while (true) {
        const auto comma = text.find(',');
        std::uint32_t seed = 0;
        if (!ParseNumber(text.substr(0, comma), seed)) return false;
        seeds.push_back(seed);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

// This program's own path, for the curve's children.
std::string SelfPath(const char* argv0) {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string(argv0);
}

// "POINT:ID@SECONDS", the point a place in the level's list of construction points.
std::optional<content::TowerOrder> ParseOrder(std::string_view text, content::TowerOrder::Kind kind) {
    const auto colon = text.find(':');
    const auto at = text.find('@');
    if (colon == std::string_view::npos || at == std::string_view::npos || at < colon) return std::nullopt;
    content::TowerOrder order;
    order.kind = kind;
    if (!ParseNumber(text.substr(0, colon), order.point) || order.point < 0) return std::nullopt;
    if (!ParseNumber(text.substr(colon + 1, at - colon - 1), order.id)) return std::nullopt;
    if (!ParseNumber(text.substr(at + 1), order.at) || !(order.at >= 0)) return std::nullopt;
    return order;
}

bool IsHumanSoldier(const content::GameContent& content, int id) {
    const auto& soldiers = content.definitions.soDatabase.soldierSOList;
    return std::any_of(soldiers.begin(), soldiers.end(), [id](const auto& unit) { return unit->id == id; });
}

// "1, 2, 3, 4": the ids of the soldiers the player can summon.
std::string HumanSoldierIds(const content::GameContent& content) {
    std::string ids;
    for (const auto& unit : content.definitions.soDatabase.soldierSOList)
        ids += (ids.empty() ? "" : ", ") + std::to_string(unit->id);
    return ids;
}

}  // namespace

// Plays one battle headless and prints its log and a JSON line: 0 when it ended, 1 on a time-out,
// 2 on invalid arguments or data.
int main(int argc, char** argv) {
    eng::Log::SetEcho(true);
    content::SimulationOptions options;
    bool hasStage = false;
    std::optional<sim::CurveOptions> curve;
    std::optional<std::vector<std::uint32_t>> seeds;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string assets = KELDWYN_ASSETS_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--quiet") {
            eng::Log::SetEcho(false);
            continue;
        }
        if (i + 1 >= argc) return Usage(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        bool ok = false;
        if (arg == "--stage") {
            ok = ParseNumber(value, options.stage) && options.stage >= 0;
            hasStage = ok;
        } else if (arg == "--seed") {
            ok = ParseNumber(value, options.seed);
        } else if (arg == "--summon") {
            int id = 0;
            ok = ParseNumber(value, id);
            options.summonId = id;
        } else if (arg == "--every") {
            ok = ParseNumber(value, options.every) && options.every > 0;
        } else if (arg == "--max-seconds") {
            ok = ParseNumber(value, options.maxSeconds) && options.maxSeconds > 0;
        } else if (arg == "--speed") {
            ok = ParseNumber(value, options.speed) && options.speed >= 1 && options.speed <= 2;
        } else if (arg == "--player") {
            ok = value == "basic" || value == "scripted";
            options.player = value == "basic" ? content::Player::Basic : content::Player::Scripted;
        } else if (arg == "--curve") {
            curve.emplace();
            ok = ParseRange(value, curve->firstStage, curve->lastStage);
        } else if (arg == "--seeds") {
            seeds.emplace();
            ok = ParseSeeds(value, *seeds);
        } else if (arg == "--assets") {
            assets = std::string(value);
            ok = !assets.empty();
        } else if (arg == "--jobs") {
            ok = ParseNumber(value, jobs) && jobs >= 1;
        } else if (arg == "--build" || arg == "--upgrade") {
            const auto order = ParseOrder(value, arg == "--build" ? content::TowerOrder::Kind::Build
                                                                  : content::TowerOrder::Kind::Upgrade);
            ok = order.has_value();
            if (order) options.towerOrders.push_back(*order);
        } else {
            return Usage("Unknown argument \"" + std::string(arg) + "\"");
        }
        if (!ok) return Usage("Invalid value \"" + std::string(value) + "\" for " + std::string(arg));
    }
    if (curve) {
        if (hasStage || options.summonId || !options.towerOrders.empty())
            return Usage(
                "--curve plays the basic player on its own stages; it takes no --stage, --summon or orders");
        curve->jobs = jobs;
        curve->speed = options.speed;
        if (options.maxSeconds != content::SimulationOptions{}.maxSeconds)
            curve->maxSeconds = options.maxSeconds;
        if (seeds) curve->seeds = *seeds;
        curve->assets = assets;
        return sim::RunCurve(SelfPath(argv[0]), *curve);
    }
    if (!hasStage) return Usage("--stage is required");

    const auto content = content::LoadContentOrLog(assets);
    if (!content) return 2;
    if (const auto problem = content::StageProblem(*content, options.stage)) {
        eng::Log::Error("Cannot play: " + *problem);
        return 2;
    }
    if (options.summonId && !IsHumanSoldier(*content, *options.summonId))
        return Usage("--summon needs the id of a Human soldier (" + HumanSoldierIds(*content) + "), not " +
                     std::to_string(*options.summonId));
    const content::SimulationResult result = content::RunSimulation(content, options);
    std::cout << result.json << std::endl;
    return result.ended ? 0 : 1;
}
