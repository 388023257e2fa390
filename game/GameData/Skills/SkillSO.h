#pragma once

namespace selvane::keldwyn::core {

struct SkillSO {
    int id = 0;
    float duration = 0;  // charge time, seconds of game time
    bool hasTargetRequired = false;
};

}  // namespace selvane::keldwyn::core
