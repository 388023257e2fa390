#pragma once

#include <vector>

#include "content/data/JsonFields.h"
#include "engine/platform/Json.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace content {

namespace core = selvane::keldwyn::core;

// A segment of the lucky wheel: its weight in percent and its reward; a gold segment pays its
// multiplier times the gold of a victory at the last stage won.
struct WheelSegment {
    float chance = 0;
    core::RewardData reward;
    float goldMultiplicator = 1;
};

// The home's timed gifts as the designers set them.
struct HomeGifts {
    // The benedictions' kinds in their order on the popup: 1 gold, 2 attack, 3 health.
    std::vector<int> benedictions;
    // Day 1 first; a gold day's amount is its factor of the gold of a victory.
    std::vector<core::RewardData> dailyRewards;
    // Clockwise from the mark at the top.
    std::vector<WheelSegment> luckyWheel;
};

// The sections "benedictions", "dailyRewards" and "luckyWheel" of a data file, each checked.
void ReadBenedictions(JsonFields& f, const eng::Json& json, HomeGifts& gifts);
void ReadDailyRewards(JsonFields& f, const eng::Json& json, HomeGifts& gifts);
void ReadLuckyWheel(JsonFields& f, const eng::Json& json, HomeGifts& gifts);

}  // namespace content
