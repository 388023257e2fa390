/*
 * Steers the battle camera through its follow target and its lens size. Pans, swipes and GoTo move
 * the target, and LateUpdate then holds it within the confiner, widened by the framed field.
 * baseOrthoSize is the size at zoom 1: zoom ratios divide it, and the follow offset is scaled by
 * how far the lens is from it. FrameField replaces that base and stores the field and the screen
 * size, so that LateUpdate can frame the field again when the window changes shape.
 */
#include "game/Scripts/Game/Camera/CameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Display.h"
#include "engine/tween/Ease.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

namespace {

// The share of the follow offset's z left at the widest zoom: the camera stays a little behind.
constexpr float kSteepestOffset = 0.1f;

}  // namespace

void CameraController::Awake() {
    SceneSingleton<CameraController>::Awake();
    followCamera = Owner().Get<eng::Camera>();
    // Read once, before any zoom scales the offset; SetSize works from this value, so repeated
    // zooms do not compound.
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
    // The desired size is the width to show, turned into half a height. On a 1080 by 1920 screen
    // that is no tablet, 18 gives 18 / 0.5625 * 0.5 = 16.
    baseOrthoSize = (tablet ? desiredSize * 1.5f : desiredSize) / (screen.x / screen.y) * 0.5f;
    desiredOrthoSize = baseOrthoSize;
    // The follow offset stays, and a running size animation goes on.
    if (followCamera) followCamera->orthographicSize = std::max(baseOrthoSize, MinimumLensSize);
}

void CameraController::SetZoomCamera(float ratio, float duration) {
    // A larger ratio looks closer: with a base of 16, a ratio of 2 asks for a size of 8.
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
        // Each step goes through SetSize, so the follow offset tilts along with the lens.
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
    // Closer looks come in lower over the ground; far ones rise toward straight down, never past it
    // (the view would turn over).
    if (followCamera->hasFollowOffset && baseOrthoSize > 0)
        followCamera->followOffset.z = baseOffsetZ * std::max(2 - size / baseOrthoSize, kSteepestOffset);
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
                        // Manual moving comes back before the callback, so a new GoTo started
                        // there can switch it off again. The reference is checked because the
                        // controller may be gone by then, and the callback still runs.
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
    // The target moves against the swipe, so the ground seems to follow the finger.
    target->SetLocalPosition(target->LocalPosition() + target->LocalRotation() * -swipeDelta);
}

void CameraController::SetConfinerSize(glm::vec2 position, glm::vec2 desiredSize) {
    eng::Object* confiner = confinerTransform.Get();
    if (!confiner) return;
    // The y of both 2D values is depth here and goes to z; the confiner keeps its own height.
    confiner->SetLocalPosition({position.x, confiner->LocalPosition().y, position.y});
    confiner->SetLocalScale({desiredSize.x, 1, desiredSize.y});
}

float CameraController::Pitch() const {
    const float height = followCamera && followCamera->hasFollowOffset ? followCamera->followOffset.y : 50;
    // Uses the unscaled offset, so the current zoom does not change the framing. A height of 50
    // with an offset of -50 gives 45 degrees; an offset of 0 gives almost straight down.
    return std::atan2(height, std::max(-baseOffsetZ, 1e-3f));
}

BattleFrame CameraController::FrameFor(const BattleField& field) const {
    const glm::vec2 screen = ScreenSize();
    const ScreenCover cover = coveredRows ? coveredRows(screen) : ScreenCover(0);
    // The zoom raises or lowers only the cap on the lens: a field that fits below the cap is
    // framed the same.
    return FrameBattle(field, screen, cover, Pitch(), maxFramingLensSize * framedZoom);
}

void CameraController::FrameField(const BattleField& field, float zoom) {
    framedField = field;
    // Must be set before FrameFor, which reads it; zero or less counts as 1.
    framedZoom = zoom > 0 ? zoom : 1;
    framedScreen = ScreenSize();
    const BattleFrame frame = FrameFor(field);
    // A screen without a size gives no lens. The field is already stored, so LateUpdate computes
    // the frame once the size changes.
    if (frame.lensSize <= 0) return;
    // A move or zoom still running would pull the view off the new frame.
    moveToTween.Kill();
    sizeTween.Kill();
    ManualMoveEnabled = true;
    baseOrthoSize = frame.lensSize;
    SetSize(baseOrthoSize);
    framedTarget = frame.target;
    if (eng::Object* target = Target()) target->SetPosition(frame.target);
}

void CameraController::Update() {
    eng::Object* target = Target();
    if (!target) return;
    const glm::vec3 step = glm::vec3(moveInput.x, 0, moveInput.y) * dragMoveSpeed * GetWorld().DeltaTime();
    target->SetLocalPosition(target->LocalPosition() + target->LocalRotation() * step);
}

void CameraController::LateUpdate() {
    eng::Object* target = Target();
    const glm::vec2 screen = ScreenSize();
    if (framedField && target && screen != framedScreen && screen.x > 0 && screen.y > 0) {
        // A new window shape: the field framed again, the player's own zoom and pan kept.
        const float zoomed =
            followCamera && baseOrthoSize > 0 ? followCamera->orthographicSize / baseOrthoSize : 1;
        // Taken before framedTarget is replaced below: only a view still resting on the old
        // opening point goes along to the new one.
        const bool unmoved = framedTarget && glm::distance(target->Position(), *framedTarget) < 1e-3f;
        framedScreen = screen;
        const BattleFrame frame = FrameFor(*framedField);
        if (frame.lensSize > 0) {
            baseOrthoSize = frame.lensSize;
            // A lens of 12 over a base of 16 is 0.75, so a new base of 20 gives 15. A running size
            // animation is left to finish.
            if (!sizeTween.IsActive()) SetSize(baseOrthoSize * zoomed);
            framedTarget = frame.target;
            if (unmoved) target->SetPosition(frame.target);
        }
    }
    const eng::Object* confiner = confinerTransform.Get();
    if (!target || !confiner) return;
    if (screen.y <= 0) return;
    // Measured at the base size, not the current lens, so zooming does not change how far the view
    // may travel.
    const float halfViewWidth = baseOrthoSize * (screen.x / screen.y);
    const float halfViewDepth = baseOrthoSize;
    const glm::vec3 scale = confiner->LocalScale();
    const float halfWidth = scale.x * 10 * 0.5f;
    const float halfDepth = scale.z * 10 * 0.5f;
    // With a half width of 30 and a half view of 9 the target may stray 21 from the centre; a
    // confiner narrower than the view gives 0, which pins it there.
    const float limitX = std::max(halfWidth, halfViewWidth) - halfViewWidth;
    const float limitZ = std::max(halfDepth, halfViewDepth) - halfViewDepth;
    const glm::vec3 centre = confiner->Position();
    glm::vec2 low{centre.x - limitX, centre.z - limitZ}, high{centre.x + limitX, centre.z + limitZ};
    // The opening view and every lane node and structure of the field stay reachable.
    if (framedTarget && framedField) {
        // Stretches the box just enough to hold the point and never shrinks it.
        const auto admit = [&](glm::vec2 p) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        };
        admit({framedTarget->x, framedTarget->z});
        admit({framedField->home.x, framedField->home.z});
        for (const glm::vec3& sight : framedField->sights)
            admit({sight.x, sight.z});
    }
    glm::vec3 p = target->Position();
    p.x = std::clamp(p.x, low.x, high.x);
    p.z = std::clamp(p.z, low.y, high.y);
    if (p != target->Position()) target->SetPosition(p);
}

}  // namespace selvane::keldwyn::core
