#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// The difficulty curve: the basic player on a range of stages for several seeds. Each battle runs in
// a process of its own (battles share no state, and the engine's services are per process), `jobs`
// at a time, and the table comes back as Markdown, one row per stage and a summary per difficulty.
struct CurveOptions {
    int firstStage = 1;
    int lastStage = 100;
    std::vector<std::uint32_t> seeds{1, 2, 3};
    int jobs = 1;
    int speed = 2;
    float maxSeconds = 900;
    std::string assets;  // the data folder the battles load
};

// `self` is this program's path; it runs one battle per child with --quiet.
int RunCurve(const std::string& self, const CurveOptions& options);

}  // namespace sim
