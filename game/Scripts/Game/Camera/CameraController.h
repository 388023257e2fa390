#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/Camera/BattleFraming.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The battle camera: an orthographic follow camera looking at a movable target on the ground. It
// sizes the view from the screen shape, zooms, makes scripted moves and keeps the target inside
// the confiner.
class CameraController : public SceneSingleton<CameraController> {
public:
    // Visible width in world units at creation.
    static constexpr float DefaultDesiredSize = 30;
    // The lens never gets smaller than this: wheel and pinch steps add up without a bound, and a
    // size of 0 or below would turn the view inside out.
    static constexpr float MinimumLensSize = 0.5f;

    // Visible width in world units at creation; the scene may set another before it.
    float startingDesiredSize = DefaultDesiredSize;
    // World units per second of the move action at full deflection.
    float dragMoveSpeed = 5;
    // Follow offset along z at the base size; the camera's own offset replaces it at creation.
    float baseOffsetZ = -50;
    // False during a scripted move and once the match has left Running.
    bool ManualMoveEnabled = true;
    // The largest lens of a battle's opening view: a closer view keeps the soldiers readable.
    float maxFramingLensSize = 21;
    // The screen rows the battle's interface covers at a screen size; none when unset.
    std::function<ScreenCover(glm::vec2 screen)> coveredRows;

    eng::Object* Confiner() const { return confinerTransform.Get(); }
    void SetConfiner(eng::Object* confiner) { confinerTransform = confiner; }
    // Lens size at zoom 1.
    float BaseOrthoSize() const { return baseOrthoSize; }
    void SetBaseOrthoSize(float size) { baseOrthoSize = size; }
    // The lens of the last desired size (SetCameraDisiredSize): a close look, where a battle's
    // opening view is wider.
    float DesiredOrthoSize() const { return desiredOrthoSize; }

    // Shows desiredSize world units across the screen width (1.5 times that on a tablet).
    void SetCameraDisiredSize(float desiredSize);
    void SetZoomCamera(float ratio, float duration);
    void DeltaZoomCamera(float delta);
    void GoTo(const glm::vec3& position, float zoom, float duration, std::function<void()> onComplete);
    glm::vec3 GetTargetPosition() const;
    void OnMove(glm::vec2 value) { moveInput = value; }
    // Moves the target against the finger's ground delta, so the ground stays under the finger.
    void OnSwipeDeltaChanged(const glm::vec3& swipeDelta);
    void SetConfinerSize(glm::vec2 position, glm::vec2 desiredSize);
    // Opens the battle on the field: the player's base above the interface's bottom cover and the
    // lanes ahead, at a lens `zoom` times the framed one. The frame follows later screen sizes,
    // keeping the player's zoom.
    void FrameField(const BattleField& field, float zoom = 1);
    // The opening view for the field at the current screen size.
    BattleFrame FrameFor(const BattleField& field) const;
    // The angle between the ground and the camera's line of sight, from its follow offset.
    float Pitch() const;

    eng::Camera* FollowCamera() const { return followCamera.Get(); }

    void Awake() override;
    void Update() override;
    // The confiner clamp, after every per-frame step.
    void LateUpdate() override;

private:
    void ApplySize(float size, float duration);
    void SetSize(float size);
    eng::Object* Target() const;
    glm::vec2 ScreenSize() const;

    eng::Ref<eng::Object> confinerTransform;
    eng::Ref<eng::Camera> followCamera;
    eng::Tween moveToTween;
    eng::Tween sizeTween;
    glm::vec2 moveInput{0};
    float baseOrthoSize = 0;
    float desiredOrthoSize = 0;
    // The field framed last, and the screen it was framed for.
    std::optional<BattleField> framedField;
    float framedZoom = 1;
    glm::vec2 framedScreen{0};
    // The opening view's target, where the confiner must let the camera be.
    std::optional<glm::vec3> framedTarget;
};

}  // namespace selvane::keldwyn::core
