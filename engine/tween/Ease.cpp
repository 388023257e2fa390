/*
 * Turns normalised time into eased progress and maps curves to their names. From InSine on, the
 * enum's values come in threes (in, out, in-out), so Evaluate gets a family and a form by division
 * and needs one "in" curve per family; Family derives the other two forms. The name table is
 * indexed by the same values, so the enum, the table and the switch in Evaluate must change
 * together.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42, so eased values
// can leave 0..1.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1. n is d squared, so the first reaches 1 at t = 1/d, and the
// offsets make the later ones start and end there too.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // Keeps the ends exact; the formula alone gives about -0.0005 at t = 0.
    if (t <= 0 || t >= 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

constexpr std::array<std::string_view, 32> kNames = {
    "Unset",        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart",
    "InQuint",      "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",
    "OutCirc",      "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic",
    "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce"};

// The in, out and in-out forms of one "in" curve.
template <class F>
float Family(int form, float t, F in) {
    // With x * x as the curve, the in-out form gives 0.125 at t = 0.25 and 0.875 at 0.75. The
    // halves meet at 0.5 because the curve ends at 1.
    switch (form) {
        case 0:
            return in(t);
        case 1:
            return 1 - in(1 - t);
        default:
            return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::Unset) ease = Ease::OutQuad;
    if (ease == Ease::Linear) return t;
    // OutCubic is 9 and InSine 2, so index is 7: family 2, form 1.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const int family = index / 3, form = index % 3;
    switch (family) {
        case 0:
            return Family(form, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
        case 1:
            return Family(form, t, [](float x) { return x * x; });
        case 2:
            return Family(form, t, [](float x) { return x * x * x; });
        case 3:
            return Family(form, t, [](float x) { return x * x * x * x; });
        case 4:
            return Family(form, t, [](float x) { return x * x * x * x * x; });
        case 5:
            // The power alone would start at about 0.001, not 0.
            return Family(form, t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); });
        case 6:
            return Family(form, t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case 7:
            return Family(form, t, [](float x) { return x * x * ((kBack + 1) * x - kBack); });
        case 8:
            return Family(form, t, InElastic);
        default:
            return Family(form, t, [](float x) { return 1 - OutBounce(1 - x); });
    }
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const auto same = [](std::string_view a, std::string_view b) {
        // The sizes are compared first because std::equal reads as many characters of b as a has.
        // tolower needs the unsigned char cast, as a negative char is undefined there.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (same(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view NameOf(Ease ease) {
    // A negative value turns into a huge index, so it too reads as "Unset".
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Unset";
}

}  // namespace eng
