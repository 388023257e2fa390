#pragma once

namespace selvane::keldwyn::core {

class AIManager;

// One behaviour of the opponent brain; the brain calls Init once, then Enter, Tick (each frame) and
// Exit as it switches between them.
class AIAction {
public:
    virtual ~AIAction() = default;

    AIManager* Manager() const { return manager; }
    void SetManager(AIManager* value) { manager = value; }

    virtual void Init() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Tick() = 0;
    virtual bool IsValid() = 0;

private:
    AIManager* manager = nullptr;
};

}  // namespace selvane::keldwyn::core
