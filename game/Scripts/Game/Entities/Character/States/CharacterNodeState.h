#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Character/States/CharacterState.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"

namespace selvane::keldwyn::core {

// Walking the lane node by node.
class CharacterNodeState : public CharacterState {
public:
    // A node counts as reached within this distance, once no path is pending.
    static constexpr float ReachDistance = 2.0f;
    // Stuck guard: this long within StuckDistance of the node moves the soldier on anyway.
    static constexpr float StuckDistance = 5.0f;
    static constexpr float StuckDuration = 1.5f;
    // Skipping unselectable nodes stops after this many hops, so bad level data cannot loop.
    static constexpr int MaxSkippedNodes = 64;

    eng::Ref<AutoPathNode> currentNode;
    float duration = 0;

    void Init() override {}
    void Enter() override;
    void Tick() override;
    void Exit() override {}

    void SetStartingNode(AutoPathNode* node) { currentNode = node; }
    void GoToCurrentNode() { GoToNextNode(currentNode.Get()); }
    float GetDistanceWithNode(const AutoPathNode& node) const;

private:
    void MoveToNode();
    void DecideNextMove();
    void GoToNextNode(AutoPathNode* node);

    int skippedNodes = 0;
};

}  // namespace selvane::keldwyn::core
