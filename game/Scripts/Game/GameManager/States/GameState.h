#pragma once

class GameManager;

namespace selvane::keldwyn::core {

// One state of the match; the manager calls Enter, Tick (each frame) and Exit.
class GameState {
public:
    virtual ~GameState() = default;

    ::GameManager* GameManager() const { return gameManager; }
    void SetGameManager(::GameManager* manager) { gameManager = manager; }

    virtual void Enter() {}
    virtual void Tick() {}
    virtual void Exit() {}

protected:
    // What both result states do on entry: real speed, no pause, no music, no world taps, no focus.
    void FreezeMatch();

private:
    ::GameManager* gameManager = nullptr;
};

}  // namespace selvane::keldwyn::core
