#pragma once

#include <glm/glm.hpp>

#include "game/Scripts/Tweens/ValueTween.h"

namespace selvane::keldwyn::core {

enum class EMoveAxis { Horizontal = 0, Vertical = 1 };

// Slides its element along one axis of its anchored position: into the place it had before its
// first start (moveValue away beforehand), or away from it.
class MoveTween : public ValueTween {
public:
    EMoveAxis moveAxis = EMoveAxis::Horizontal;
    bool startFromTransformPosition = false;
    float moveValue = 0;  // layout units
    bool hasDefaultPosition = false;
    glm::vec2 defaultPosition{0.0f};

protected:
    // Remembers the place once; without a layout element it logs once and moves nothing.
    void OnSequenceStartingAwake() override;
    void OnProgessValue(float progressValue) override;

private:
    int Axis() const { return moveAxis == EMoveAxis::Vertical ? 1 : 0; }
};

}  // namespace selvane::keldwyn::core
