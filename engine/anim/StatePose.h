#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

namespace eng {

class Animator;

// What an animator's states show on an object without a skinned pose: while the animator is in
// one of the named states, its object's local scale is the scale it started with times a curve of
// the state's normalised time. An object stands in its first entry's state that holds.
class StatePose : public Component {
public:
    struct Entry {
        std::string state;
        int layer = 0;
        AnimationCurve scale;  // over normalised time 0..1; 1 is the object's own scale
    };

    std::vector<Entry> entries;

    void Start() override;
    void LateUpdate() override;

private:
    Animator* FindAnimator() const;

    glm::vec3 baseScale{1.0f};
    bool posed = false;
};

}  // namespace eng
