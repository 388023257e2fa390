#pragma once

namespace selvane::keldwyn::core {

class SoldierController;

// One behaviour of a soldier; the soldier steps the current one each frame.
class CharacterState {
public:
    virtual ~CharacterState() = default;
    virtual void Init() = 0;
    virtual void Enter() = 0;
    virtual void Tick() = 0;
    virtual void Exit() = 0;

    SoldierController* CharacterController = nullptr;
};

}  // namespace selvane::keldwyn::core
