#pragma once

namespace selvane::keldwyn::ui {

// What the highest stage won opens on the home page: -1 before any victory, 0 after the tutorial
// battle, which opens nothing.
struct ProgressGates {
    static constexpr bool UpgradeTab(int lastStageWon) { return lastStageWon > 0; }
    static constexpr bool EvolveTab(int lastStageWon) { return lastStageWon > 1; }
    static constexpr bool ShopTab(int lastStageWon) { return lastStageWon > 2; }
    static constexpr bool RankedTab(int lastStageWon) { return lastStageWon >= 1000; }
    // The wheel and the right-hand group of home-feature buttons.
    static constexpr bool Wheel(int lastStageWon) { return lastStageWon > 0; }
    static constexpr bool DailyGift(int lastStageWon) { return lastStageWon > 1; }
    static constexpr bool Success(int lastStageWon) { return lastStageWon > 2; }
    // The benedictions and the left-hand group.
    static constexpr bool Benediction(int lastStageWon) { return lastStageWon > 3; }
};

}  // namespace selvane::keldwyn::ui
