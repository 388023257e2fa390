#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace eng {

// Easing functions, by their usual names (InOutQuad...). Unset means "the default", OutQuad.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Any curve over normalised time (an animation curve, for instance): 0..1 in, eased value out.
using EaseFunction = std::function<float(float)>;

// The eased value at normalised time t (clamped to 0..1).
float Evaluate(Ease ease, float t);
// "InOutQuad", "linear", "OutBounce"... case-insensitive; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view NameOf(Ease ease);

}  // namespace eng
