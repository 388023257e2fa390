#pragma once

namespace selvane::keldwyn::core {

// The side of an entity, projectile or path link.
enum class Team : int {
    None = 0,
    Human = 1,
    Orc = 2,
};

}  // namespace selvane::keldwyn::core
