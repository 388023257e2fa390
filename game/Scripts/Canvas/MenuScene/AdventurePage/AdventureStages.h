#pragma once

namespace selvane::keldwyn::ui {

// How the adventure's stages are numbered: 25 per difficulty from stage 1; stage 0 is the tutorial
// battle and belongs to no difficulty.
struct AdventureStages {
    static constexpr int StagesPerDifficulty = 25;
    static constexpr int StarsPerStage = 3;

    // The stage of the slot at list index i (from 0) on difficulty d.
    static constexpr int StageId(int difficulty, int index) {
        return StagesPerDifficulty * difficulty - (StagesPerDifficulty - 1) + index;
    }
    // The difficulty of the stage after the last one won: 1 before any victory and after the
    // tutorial, 2 once stage 25 is won; not capped.
    static constexpr int HighestOpenDifficulty(int lastStageWon) {
        return lastStageWon / StagesPerDifficulty + 1;
    }
    // The stars of a difficulty as a whole percentage of its 75, truncated.
    static int StarShare(int stars) { return static_cast<int>(static_cast<float>(stars) / 75.0f * 100.0f); }
};

}  // namespace selvane::keldwyn::ui
