#include "game/Scripts/Game/Camera/CameraController.h"

#include <algorithm>
#include <utility>

#include "engine/render/Display.h"
#include "engine/tween/Ease.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

void CameraController::Awake() {
    SceneSingleton<CameraController>::Awake();
    followCamera = Owner().Get<eng::Camera>();
    if (followCamera && followCamera->hasFollowOffset) baseOffsetZ = followCamera->followOffset.z;
    SetCameraDisiredSize(startingDesiredSize);
}

glm::vec2 CameraController::ScreenSize() const {
    const eng::Display& display = eng::Display::Of(GetWorld());
    return {static_cast<float>(display.width), static_cast<float>(display.height)};
}

eng::Object* CameraController::Target() const {
    return followCamera ? followCamera->followTarget.Get() : nullptr;
}

void CameraController::SetCameraDisiredSize(float desiredSize) {
    const glm::vec2 screen = ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const bool tablet = Utils::IsTablet({static_cast<int>(screen.x), static_cast<int>(screen.y)});
    baseOrthoSize = (tablet ? desiredSize * 1.5f : desiredSize) / (screen.x / screen.y) * 0.5f;
    // The follow offset stays, and a running size animation goes on.
    if (followCamera) followCamera->orthographicSize = std::max(baseOrthoSize, MinimumLensSize);
}

void CameraController::SetZoomCamera(float ratio, float duration) {
    ApplySize(baseOrthoSize / ratio, duration);
}

void CameraController::DeltaZoomCamera(float delta) {
    const float current = followCamera ? followCamera->orthographicSize : baseOrthoSize;
    ApplySize(current + delta, 0);
}

void CameraController::ApplySize(float size, float duration) {
    size = std::max(size, MinimumLensSize);
    if (!followCamera || size == followCamera->orthographicSize) return;
    if (duration > 0) {
        sizeTween.Kill();
        eng::Camera* lens = followCamera.Get();
        sizeTween = eng::TweenManager::Of(GetWorld())
                        .To([lens] { return lens->orthographicSize; }, [this](float s) { SetSize(s); }, size,
                            duration)
                        .SetEase(eng::Ease::Linear)
                        .SetTarget(this);
        return;
    }
    SetSize(size);
}

void CameraController::SetSize(float size) {
    size = std::max(size, MinimumLensSize);
    if (!followCamera) return;
    followCamera->orthographicSize = size;
    if (followCamera->hasFollowOffset && baseOrthoSize > 0)
        followCamera->followOffset.z = baseOffsetZ * (2 - size / baseOrthoSize);
}

void CameraController::GoTo(const glm::vec3& position, float zoom, float duration,
                            std::function<void()> onComplete) {
    moveToTween.Kill();
    if (eng::Object* target = Target()) {
        if (duration > 0 && glm::distance(position, Owner().Position()) > 3) {
            ManualMoveEnabled = false;
            moveToTween =
                eng::TweenManager::Of(GetWorld())
                    .Move(*target, position, duration)
                    .SetEase(eng::Ease::Linear)
                    .OnComplete([self = eng::Ref<CameraController>(this), done = std::move(onComplete)] {
                        if (self) self->ManualMoveEnabled = true;
                        if (done) done();
                    });
        } else {
            target->SetPosition(position);
            if (onComplete) onComplete();
        }
    }
    ApplySize(baseOrthoSize / zoom, 0.1f);
}

glm::vec3 CameraController::GetTargetPosition() const {
    const eng::Object* target = Target();
    return target ? target->Position() : glm::vec3(0);
}

void CameraController::OnSwipeDeltaChanged(const glm::vec3& swipeDelta) {
    eng::Object* target = Target();
    if (!target) return;
    target->SetLocalPosition(target->LocalPosition() + target->LocalRotation() * -swipeDelta);
}

void CameraController::SetConfinerSize(glm::vec2 position, glm::vec2 desiredSize) {
    eng::Object* confiner = confinerTransform.Get();
    if (!confiner) return;
    confiner->SetLocalPosition({position.x, confiner->LocalPosition().y, position.y});
    confiner->SetLocalScale({desiredSize.x, 1, desiredSize.y});
}

void CameraController::Update() {
    eng::Object* target = Target();
    if (!target) return;
    const glm::vec3 step = glm::vec3(moveInput.x, 0, moveInput.y) * dragMoveSpeed * GetWorld().DeltaTime();
    target->SetLocalPosition(target->LocalPosition() + target->LocalRotation() * step);
}

void CameraController::LateUpdate() {
    eng::Object* target = Target();
    const eng::Object* confiner = confinerTransform.Get();
    if (!target || !confiner) return;
    const glm::vec2 screen = ScreenSize();
    if (screen.y <= 0) return;
    const float halfViewWidth = baseOrthoSize * (screen.x / screen.y);
    const float halfViewDepth = baseOrthoSize;
    const glm::vec3 scale = confiner->LocalScale();
    const float halfWidth = scale.x * 10 * 0.5f;
    const float halfDepth = scale.z * 10 * 0.5f;
    const float limitX = std::max(halfWidth, halfViewWidth) - halfViewWidth;
    const float limitZ = std::max(halfDepth, halfViewDepth) - halfViewDepth;
    const glm::vec3 centre = confiner->Position();
    glm::vec3 p = target->Position();
    p.x = std::clamp(p.x, centre.x - limitX, centre.x + limitX);
    p.z = std::clamp(p.z, centre.z - limitZ, centre.z + limitZ);
    if (p != target->Position()) target->SetPosition(p);
}

}  // namespace selvane::keldwyn::core
