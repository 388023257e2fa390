#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Interfaces/IMovable.h"

namespace selvane::keldwyn::core {

// What the movement wrapper needs of the navigation agent on the same object.
class MovableAgent {
public:
    virtual ~MovableAgent() = default;
    virtual void SetDestination(const glm::vec3& destination) = 0;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
    virtual bool IsStopped() const = 0;
    virtual glm::vec3 Velocity() const = 0;
    virtual void SetVelocity(const glm::vec3& velocity) = 0;
    virtual float RemainingDistance() const = 0;
    virtual bool PathPending() const = 0;
    // Where the current path ends.
    virtual glm::vec3 PathEndPoint() const = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual float AngularSpeed() const = 0;
    virtual void SetAngularSpeed(float speed) = 0;
};

// IMovable over the object's navigation agent, with the speed boost. While the agent goes, a
// magenta line of the development view runs from the soldier to the end of its path (drawn by
// the soldier's own per-frame step, so that the module itself needs none).
class EntityMovableModule : public eng::Component, public IMovable {
public:
    float SpeedBoost() const { return speedboost; }
    // Speed and turn speed become (1 + value) times their template values.
    void SetSpeedBoost(float value);

    bool IsMoving() const override;
    void StopMoving() override;
    void StartMoving() override;
    void SetTargetPosition(const glm::vec3& position) override;
    bool HasPathPending() const override;
    float GetRemainingDistance() const override;

    static constexpr glm::vec4 PathLineColor{1, 0, 1, 1};
    // The path line, when the development view shows and the agent goes.
    void DrawPath() const;
    // Whether path lines show at all: the soldier asks before it reaches for its module, so a
    // battle without the development view touches no module for them.
    static bool PathLinesShown(const eng::World& world);

    void Awake() override;

private:
    eng::Ref<MovableAgent> agent;
    float speedboost = 0;
    float defaultSpeed = 0;
    float defaultAngularSpeed = 0;
};

}  // namespace selvane::keldwyn::core
