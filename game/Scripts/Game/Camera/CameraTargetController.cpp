/*
 * Moves its own object in three ways: held input stepped per frame, swipe deltas applied at once,
 * and scripted moves run as tweens. The stepping flag is off while a tween runs, so held input and
 * the tween do not both write the position.
 */
#include "game/Scripts/Game/Camera/CameraTargetController.h"

#include <utility>

#include "engine/tween/Tween.h"

namespace selvane::keldwyn::core {

void CameraTargetController::OnSwipeDeltaChanged(const glm::vec3& swipeDelta) {
    eng::Object& self = Owner();
    // The delta is read in the object's own axes, so it is rotated before it is added to the local
    // position.
    self.SetLocalPosition(self.LocalPosition() + self.LocalRotation() * -swipeDelta);
}

void CameraTargetController::MoveTo(const glm::vec3& position, float duration, eng::Ease ease, float offset,
                                    std::function<void()> onComplete) {
    eng::TweenManager& tweens = eng::TweenManager::Of(GetWorld());
    // An earlier tween on this object would go on writing its position against the new move.
    tweens.KillTarget(&Owner());
    if (duration > 0 && glm::distance(Owner().Position(), position) > offset) {
        stepping = false;
        // The callback holds a Ref because the component may be gone when the tween ends; held
        // input resumes only after done has returned.
        tweens.Move(Owner(), position, duration)
            .SetEase(ease)
            .OnComplete([self = eng::Ref<CameraTargetController>(this), done = std::move(onComplete)] {
                if (done) done();
                if (self) self->stepping = true;
            });
        return;
    }
    Owner().SetPosition(position);
    if (onComplete) onComplete();
}

void CameraTargetController::Update() {
    if (!stepping) return;
    eng::Object& self = Owner();
    // Input y becomes ground z. At full deflection, speed 5 and a 0.02 s frame, the step is 0.1
    // units.
    const glm::vec3 step = glm::vec3(moveInput.x, 0, moveInput.y) * moveSpeed * GetWorld().DeltaTime();
    self.SetLocalPosition(self.LocalPosition() + self.LocalRotation() * step);
}

}  // namespace selvane::keldwyn::core
