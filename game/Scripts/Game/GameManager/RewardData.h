#pragma once

namespace selvane::keldwyn::core {

enum class RewardType { Gold = 0, Gem = 1, LuckyTicket = 2 };

class RewardData {
public:
    RewardType type = RewardType::Gold;
    int amount = 0;
};

}  // namespace selvane::keldwyn::core
