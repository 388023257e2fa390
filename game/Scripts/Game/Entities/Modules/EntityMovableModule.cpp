/*
 * Steers the object's MovableAgent for callers that know only IMovable. Awake caches the agent and
 * its template speeds, so it must run before the movement commands have any effect. When the
 * object has no agent, those commands do nothing and the queries report no movement and no pending
 * path.
 */
#include "game/Scripts/Game/Entities/Modules/EntityMovableModule.h"

#include <limits>

#include "engine/render/DebugLines.h"

namespace selvane::keldwyn::core {

void EntityMovableModule::Awake() {
    agent = Owner().Get<MovableAgent>();
    if (MovableAgent* a = agent.Get()) {
        defaultSpeed = a->Speed();
        defaultAngularSpeed = a->AngularSpeed();
    }
}

bool EntityMovableModule::PathLinesShown(const eng::World& world) {
    const eng::DebugLines* lines = world.Find<eng::DebugLines>();
    return lines && lines->IsVisible();
}

void EntityMovableModule::DrawPath() const {
    if (!PathLinesShown(GetWorld())) return;
    const MovableAgent* a = agent.Get();
    if (!a || a->IsStopped()) return;
    // PathLinesShown has already found the lines in this world, so the pointer is used unchecked.
    eng::DebugLines* lines = GetWorld().Find<eng::DebugLines>();
    lines->DrawLine(Owner().Position(), a->PathEndPoint(), PathLineColor);
}

void EntityMovableModule::SetSpeedBoost(float value) {
    speedboost = value;
    if (MovableAgent* a = agent.Get()) {
        // Scales the template speed, not the current one, so boosts replace each other: 0.5
        // followed by 0.2 gives 1.2 times, not 1.8.
        a->SetSpeed((1 + value) * defaultSpeed);
        a->SetAngularSpeed((1 + value) * defaultAngularSpeed);
    }
}

bool EntityMovableModule::IsMoving() const {
    const MovableAgent* a = agent.Get();
    return a && glm::length(a->Velocity()) > 0.1f;
}

void EntityMovableModule::StopMoving() {
    if (MovableAgent* a = agent.Get()) {
        a->Stop();
        // IsMoving judges by velocity, not by the stopped flag, so the velocity is cleared too.
        a->SetVelocity(glm::vec3(0.0f));
    }
}

void EntityMovableModule::StartMoving() {
    if (MovableAgent* a = agent.Get()) a->Resume();
}

void EntityMovableModule::SetTargetPosition(const glm::vec3& position) {
    if (MovableAgent* a = agent.Get()) a->SetDestination(position);
    StartMoving();
}

bool EntityMovableModule::HasPathPending() const {
    const MovableAgent* a = agent.Get();
    return a && a->PathPending();
}

float EntityMovableModule::GetRemainingDistance() const {
    const MovableAgent* a = agent.Get();
    // Without an agent nothing is ever reached.
    return a ? a->RemainingDistance() : std::numeric_limits<float>::infinity();
}

}  // namespace selvane::keldwyn::core
