#pragma once

#include <optional>

#include "engine/core/Component.h"

namespace eng {

// Depth of field: sharp up to `gaussianStart` from the camera, fully blurred from `gaussianEnd`.
struct DepthOfField {
    bool active = true;
    float gaussianStart = 10;
    float gaussianEnd = 30;
};

// A post-processing volume and the settings of its profile. The window keeps them as render state
// for the development tools that tune them; it draws no blur.
class PostProcessVolume : public Component {
public:
    std::optional<DepthOfField> depthOfField;

    // The profile's depth of field, or null when the profile has none.
    DepthOfField* TryGetDepthOfField() { return depthOfField ? &*depthOfField : nullptr; }
};

}  // namespace eng
