#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Object;

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An orthographic camera looking along its object's forward axis. With a follow target it
// moves to the target's position plus the follow offset and turns to look at the target.
// Screen points are in pixels with the origin at the bottom left; z is the distance along
// the view direction.
class Camera : public Component {
public:
    float orthographicSize = 5;  // the lens size: half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec4 backgroundColor{0.19f, 0.24f, 0.31f, 1};
    Ref<Object> followTarget;
    glm::vec3 followOffset{0};
    bool hasFollowOffset = false;
    bool lookAtTarget = true;

    void LateUpdate() override { ApplyFollow(); }
    // Moves to the follow target now (the window calls it again just before drawing).
    void ApplyFollow();

    // Pixel size of the screen the camera draws to.
    glm::vec2 PixelSize() const;
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the camera's plane through a screen point, along the view direction.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The active camera tagged "MainCamera", else the first active camera (in creation order).
    // Asked all over the frame, so the world keeps its enabled cameras in a list.
    static Camera* Main(const World& world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
