// Plays many headless battles in one process, across every stage of the adventure and many seeds,
// with the basic player, and prints the resident memory as it goes: at the start, every `--every`
// battles, and at the end, with the growth per battle after the first tenth (once every level's
// resources have been made). Run under LeakSanitizer (the sanitizer build), it also finds leaks.
//
//   soak [--battles N] [--every N]
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/Simulation.h"
#include "engine/core/Log.h"

namespace {

// Resident size of this process in MB, from /proc/self/status.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

bool ReadCount(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    int battles = 1000;
    int every = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int* target = arg == "--battles" ? &battles : arg == "--every" ? &every : nullptr;
        if (!target || i + 1 >= argc || !ReadCount(argv[++i], *target)) {
            std::cerr << "usage: soak [--battles N] [--every N] (whole numbers above 0)\n";
            return 2;
        }
    }
    eng::Log::SetEcho(false);  // a battle logs a few lines; the figures are what matters here
    const auto content = content::LoadContentOrLog(KELDWYN_ASSETS_DIR);
    if (!content) return 2;
    // Every stage whose level exists, in the adventure's order.
    std::vector<int> stages;
    for (int stage = 0; stage <= 100; ++stage)
        if (!content::StageProblem(*content, stage)) stages.push_back(stage);

    const double start = ResidentMb();
    std::printf("battles 0  resident %.1f MB\n", start);
    const int warm = std::max(1, battles / 10);
    double warmResident = start;
    int ended = 0, victories = 0;
    for (int i = 0; i < battles; ++i) {
        content::SimulationOptions options;
        options.stage = stages[static_cast<std::size_t>(i) % stages.size()];
        options.seed = 1 + static_cast<std::uint32_t>(i / stages.size());
        options.player = content::Player::Basic;
        const content::SimulationResult result = content::RunSimulation(content, options);
        ended += result.ended ? 1 : 0;
        victories += result.state == "Victory" ? 1 : 0;
        if (i + 1 == warm) warmResident = ResidentMb();
        if ((i + 1) % every == 0 || i + 1 == battles)
            std::printf("battles %d  resident %.1f MB\n", i + 1, ResidentMb());
        std::fflush(stdout);
    }
    const double end = ResidentMb();
    const double perBattle = battles > warm ? (end - warmResident) * 1024.0 / (battles - warm) : 0;
    std::printf(
        "%d battles (%d ended within the time limit, %d victories): resident %.1f MB at the start, %.1f MB "
        "after %d, "
        "%.1f MB at the end: %.1f KB per battle after the first %d\n",
        battles, ended, victories, start, warmResident, warm, end, perBattle, warm);
    // A battle still running at the time limit is the data's balance, not a fault of the run.
    return 0;
}
