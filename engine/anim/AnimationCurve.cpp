/*
 * Samples a value over time from key frames. The constructor and AddKey both leave the keys
 * ordered by time, which Evaluate's binary search for the surrounding pair relies on.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    // Negated so that a NaN time also lands here and gives the first value.
    if (!(t > keys.front().time)) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The time now lies strictly between the first and last key, so `next` is a real key with
    // another before it.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Tangents are per unit of time, but `s` runs from 0 to 1: slope 2 over a span of 0.5 becomes
    // 1.
    const float m0 = a.outTangent * span;
    const float m1 = b.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * m1;
}

}  // namespace eng
