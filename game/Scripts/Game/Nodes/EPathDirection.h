#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace selvane::keldwyn::core {

// World axes: Forward is +Z, Right is +X, Backward is -Z, Left is -X.
enum class EPathDirection : int {
    None = 0,
    Right = 1,
    Left = 2,
    Forward = 3,
    Backward = 4,
};

std::string_view ToString(EPathDirection direction);

}  // namespace selvane::keldwyn::core
