/*
 * Lets a caller steer an entity without knowing its navigation agent: give a position, poll the
 * path and distance, stop or resume in between.
 */
#pragma once

#include <glm/glm.hpp>

namespace selvane::keldwyn::core {

class IMovable {
public:
    virtual ~IMovable() = default;
    virtual bool IsMoving() const = 0;
    virtual void StopMoving() = 0;
    virtual void StartMoving() = 0;
    // Heads for the position and resumes.
    virtual void SetTargetPosition(const glm::vec3& position) = 0;
    virtual bool HasPathPending() const = 0;
    virtual float GetRemainingDistance() const = 0;
};

}  // namespace selvane::keldwyn::core
