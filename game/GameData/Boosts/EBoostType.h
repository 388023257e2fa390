/*
 * The kinds of boost, each with its number written out, so reordering the lines does not change a
 * value.
 */
#pragma once

namespace selvane::keldwyn::core {

enum class EBoostType : int {
    GoldBoost = 0,
    ConstructionSpeedBoost = 1,
    ElixirSpeedBoost = 2,
    StartingElixirBoost = 3,
    DamageBoost = 4,
    HealthBoost = 5,
    CritChanceBoost = 6,
    PlayerBaseStructureBoost = 7,
    BenedictionAttack = 8,
    BenedictionHealth = 9,
};

}  // namespace selvane::keldwyn::core
