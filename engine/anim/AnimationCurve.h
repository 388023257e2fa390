#pragma once

#include <span>
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key; infinite holds the previous value (a step)
    float outTangent = 0;  // slope leaving the key
};

// A curve through key frames, cubic Hermite between them, held flat before the first key and after
// the last. Designers author it over normalised time (0 to 1); any range works.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);
    std::span<const Keyframe> Keys() const { return keys; }

private:
    std::vector<Keyframe> keys;  // by time
};

}  // namespace eng
