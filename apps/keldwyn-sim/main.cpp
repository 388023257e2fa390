#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/Simulation.h"
#include "engine/core/Log.h"

namespace {

template <class T>
bool Parse(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

int Usage(const std::string& problem) {
    eng::Log::Error(problem);
    std::cerr << "usage: keldwyn-sim --stage N [--seed S] [--summon UNIT_ID --every SECONDS] "
                 "[--max-seconds T] [--speed 1|2]\n"
                 "                   [--build POINT_INDEX:TOWER_ID@SECONDS]... "
                 "[--upgrade POINT_INDEX:BRANCH@SECONDS]...\n";
    return 2;
}

// "POINT:ID@SECONDS", the point a place in the level's list of construction points.
std::optional<content::TowerOrder> ParseOrder(std::string_view text, content::TowerOrder::Kind kind) {
    const auto colon = text.find(':');
    const auto at = text.find('@');
    if (colon == std::string_view::npos || at == std::string_view::npos || at < colon) return std::nullopt;
    content::TowerOrder order;
    order.kind = kind;
    if (!Parse(text.substr(0, colon), order.point) || order.point < 0) return std::nullopt;
    if (!Parse(text.substr(colon + 1, at - colon - 1), order.id)) return std::nullopt;
    if (!Parse(text.substr(at + 1), order.at) || !(order.at >= 0)) return std::nullopt;
    return order;
}

}  // namespace

// Plays one battle headless and prints its log and a JSON line: 0 when it ended, 1 on a time-out,
// 2 on invalid arguments or data.
int main(int argc, char** argv) {
    eng::Log::SetEcho(true);
    content::SimulationOptions options;
    bool hasStage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage("\"" + std::string(arg) + "\" needs a value");
        const std::string_view value = argv[++i];
        bool ok = false;
        if (arg == "--stage") {
            ok = Parse(value, options.stage) && options.stage >= 0;
            hasStage = ok;
        } else if (arg == "--seed") {
            ok = Parse(value, options.seed);
        } else if (arg == "--summon") {
            int id = 0;
            ok = Parse(value, id);
            options.summonId = id;
        } else if (arg == "--every") {
            ok = Parse(value, options.every) && options.every > 0;
        } else if (arg == "--max-seconds") {
            ok = Parse(value, options.maxSeconds) && options.maxSeconds > 0;
        } else if (arg == "--speed") {
            ok = Parse(value, options.speed) && options.speed >= 1 && options.speed <= 2;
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
    if (!hasStage) return Usage("--stage is required");

    content::ContentResult loaded = content::LoadContent(KELDWYN_ASSETS_DIR);
    if (!loaded.content) {
        for (const std::string& error : loaded.errors)
            eng::Log::Error("Invalid game data: " + error);
        return 2;
    }
    const content::SimulationResult result = content::RunSimulation(loaded.content, options);
    std::cout << result.json << std::endl;
    return result.ended ? 0 : 1;
}
