/*
 * Pairs a reward kind with an integer amount. A default one is zero Gold, and ToString also falls
 * back to "Gold" for a value outside the enumerators.
 */
#pragma once

#include <string_view>

namespace selvane::keldwyn::core {

enum class RewardType { Gold = 0, Gem = 1, LuckyTicket = 2 };

// The enumerator's name.
constexpr std::string_view ToString(RewardType type) {
    switch (type) {
        case RewardType::Gold:
            return "Gold";
        case RewardType::Gem:
            return "Gem";
        case RewardType::LuckyTicket:
            return "LuckyTicket";
    }
    return "Gold";
}

class RewardData {
public:
    RewardType type = RewardType::Gold;
    int amount = 0;
};

}  // namespace selvane::keldwyn::core
