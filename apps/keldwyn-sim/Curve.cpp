#include "Curve.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/platform/Json.h"

namespace sim {

namespace {

struct Run {
    int stage = 0;
    std::uint32_t seed = 0;
    std::string state = "error";  // Victory, Defeat, a time-out's state, or error
    int stars = 0;
    double seconds = 0;
    int spent = 0;
};

// Quotes a path for the shell; the rest of a child's command line is numbers.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void Play(const std::string& self, const CurveOptions& options, Run& run) {
    char args[160];
    std::snprintf(args, sizeof args,
                  " --stage %d --seed %u --player basic --speed %d --max-seconds %g --quiet 2>/dev/null",
                  run.stage, run.seed, options.speed, static_cast<double>(options.maxSeconds));
    std::string command = Quoted(self);
    if (!options.assets.empty()) command += " --assets " + Quoted(options.assets);
    FILE* child = popen((command + args).c_str(), "r");
    if (!child) return;
    std::string out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, child))
        out += buffer;
    pclose(child);
    // The report is the last line.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    const auto line = out.rfind('\n');
    const eng::JsonParseResult parsed =
        eng::ParseJson(line == std::string::npos ? out : out.substr(line + 1));
    if (!parsed) return;
    const eng::Json& report = *parsed.value;
    if (!report.contains("state") || !report.contains("gameTime")) return;
    run.state = report["state"].get<std::string>();
    run.seconds = report["gameTime"].get<double>();
    run.stars = report.value("victoryStars", 0);
    run.spent = report.value("elixirSpent", 0);
}

std::string Length(double seconds) {
    const int s = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

std::string Cell(const Run& run) {
    if (run.state == "error") return "error";
    std::string outcome = run.state == "Victory"  ? "won " + std::to_string(run.stars) + "★"
                          : run.state == "Defeat" ? std::string("lost")
                                                  : "time-out (" + run.state + ")";
    return outcome + " " + Length(run.seconds) + " " + std::to_string(run.spent);
}

int LevelOf(int stage) {
    return stage <= 0 ? 0 : (stage - 1) % 25 + 1;
}

int DifficultyOf(int stage) {
    return stage <= 0 ? 0 : (stage - 1) / 25 + 1;
}

}  // namespace

int RunCurve(const std::string& self, const CurveOptions& options) {
    std::vector<Run> runs;
    for (int stage = options.firstStage; stage <= options.lastStage; ++stage)
        for (const std::uint32_t seed : options.seeds)
            runs.push_back({stage, seed});
    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const int jobs = std::clamp(options.jobs, 1, static_cast<int>(std::max<std::size_t>(runs.size(), 1)));
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < runs.size(); i = next++)
                Play(self, options, runs[i]);
        });
    for (std::thread& worker : workers)
        worker.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::ostringstream table;
    table << "| stage | level |";
    for (const std::uint32_t seed : options.seeds)
        table << " seed " << seed << " |";
    table << "\n|---|---|";
    for (std::size_t i = 0; i < options.seeds.size(); ++i)
        table << "---|";
    table << "\n";
    struct Summary {
        int won = 0, runs = 0, errors = 0;
        double shortest = 1e9, longest = 0;
    };
    std::map<int, Summary> summaries;
    for (std::size_t i = 0; i < runs.size(); i += options.seeds.size()) {
        table << "| " << runs[i].stage << " | " << LevelOf(runs[i].stage) << " |";
        for (std::size_t s = 0; s < options.seeds.size(); ++s) {
            const Run& run = runs[i + s];
            table << " " << Cell(run) << " |";
            Summary& summary = summaries[DifficultyOf(run.stage)];
            summary.runs += 1;
            if (run.state == "error") {
                summary.errors += 1;
                continue;
            }
            summary.won += run.state == "Victory" ? 1 : 0;
            summary.shortest = std::min(summary.shortest, run.seconds);
            summary.longest = std::max(summary.longest, run.seconds);
        }
        table << "\n";
    }
    std::cout << table.str() << "\n| difficulty | won | shortest | longest |\n|---|---|---|---|\n";
    for (const auto& [difficulty, summary] : summaries) {
        std::cout << "| " << difficulty << " | " << summary.won << " of " << summary.runs;
        if (summary.errors > 0) std::cout << " (" << summary.errors << " failed to run)";
        std::cout << " | " << (summary.runs > summary.errors ? Length(summary.shortest) : "-") << " | "
                  << (summary.runs > summary.errors ? Length(summary.longest) : "-") << " |\n";
    }
    char footer[128];
    std::snprintf(footer, sizeof footer, "\n%zu battles in %.0f s of wall time, %d at a time.\n", runs.size(),
                  wall, jobs);
    std::cout << footer;
    const bool failed =
        std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.state == "error"; });
    return failed ? 1 : 0;
}

}  // namespace sim
