#pragma once

#include <glm/glm.hpp>

#include "game/Scripts/Tweens/ValueTween.h"

namespace selvane::keldwyn::tween {

// Scales its object by the animated value times the scale it had when created; a stop snaps it
// back to the start value's scale.
class ScaleTween : public core::ValueTween {
public:
    void Awake() override;

    glm::vec3 defaultScale{1.0f};

protected:
    void OnSequenceStartingAwake() override;
    void OnSequenceStopped() override;
    void OnProgessValue(float progressValue) override;
};

}  // namespace selvane::keldwyn::tween
