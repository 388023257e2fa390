/*
 * Soldier kinds with fixed numbers; a WaveCharacter left unset is an Archer.
 */
#pragma once

namespace selvane::keldwyn::core {

enum class ESoliderType : int {
    Archer = 0,
    Spear = 1,
    Knight = 2,
    Mage = 3,
};

}  // namespace selvane::keldwyn::core
