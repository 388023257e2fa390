#pragma once

#include "engine/nav/Navigation.h"
#include "game/Scripts/Game/Entities/Modules/EntityMovableModule.h"

namespace selvane::keldwyn::core {

// The movement wrapper's agent over the engine's crowd agent on the same object.
class NavMovableAgent : public eng::Component, public MovableAgent {
public:
    void Awake() override { agent = Get<eng::NavAgent>(); }

    void SetDestination(const glm::vec3& destination) override {
        if (eng::NavAgent* a = Agent()) a->SetDestination(destination);
    }
    void Stop() override {
        if (eng::NavAgent* a = Agent()) a->Stop();
    }
    void Resume() override {
        if (eng::NavAgent* a = Agent()) a->Resume();
    }
    bool IsStopped() const override { return !Agent() || Agent()->IsStopped(); }
    glm::vec3 Velocity() const override { return Agent() ? Agent()->Velocity() : glm::vec3(0.0f); }
    void SetVelocity(const glm::vec3& velocity) override {
        if (eng::NavAgent* a = Agent()) a->SetVelocity(velocity);
    }
    // A path that could not be made reads as never reached, not as arrived.
    float RemainingDistance() const override {
        return Agent() ? Agent()->RemainingDistance() : eng::NavAgent::kUnknown;
    }
    bool PathPending() const override { return Agent() && Agent()->PathPending(); }
    glm::vec3 PathEndPoint() const override { return Agent() ? Agent()->PathEndPoint() : Owner().Position(); }
    float Speed() const override { return Agent() ? Agent()->speed : 0; }
    void SetSpeed(float speed) override {
        if (eng::NavAgent* a = Agent()) a->speed = speed;
    }
    float AngularSpeed() const override { return Agent() ? Agent()->angularSpeed : 0; }
    void SetAngularSpeed(float speed) override {
        if (eng::NavAgent* a = Agent()) a->angularSpeed = speed;
    }

private:
    // The agent found at creation, or the object's first one when that is gone or came later.
    eng::NavAgent* Agent() const {
        eng::NavAgent* a = agent.Get();
        return a ? a : Get<eng::NavAgent>();
    }

    eng::Ref<eng::NavAgent> agent;
};

}  // namespace selvane::keldwyn::core
