/*
 * Walks a soldier along linked lane nodes until its battle module reports a target. Tick either
 * hands over to the battle state or checks progress; DecideNextMove picks the successor and
 * GoToNextNode accepts it or skips on. Those two call each other while skipping, with skippedNodes
 * bounding the chain across calls.
 */
#include "game/Scripts/Game/Entities/Character/States/CharacterNodeState.h"

#include <string>

#include "game/Scripts/Game/Entities/Character/SoldierController.h"

namespace selvane::keldwyn::core {

void CharacterNodeState::Enter() {
    // Also runs on return from a fight, where the skip test in GoToNextNode passes over a node the
    // soldier has already left behind.
    GoToNextNode(currentNode.Get());
}

void CharacterNodeState::Tick() {
    const IBattle* battle = CharacterController->BattleModule();
    if (battle && battle->GetTarget()) {
        CharacterController->ChangeState(SoldierController::EState::Battle);
        return;
    }
    MoveToNode();
}

float CharacterNodeState::GetDistanceWithNode(const AutoPathNode& node) const {
    return glm::distance(CharacterController->Owner().Position(), node.Owner().Position());
}

void CharacterNodeState::MoveToNode() {
    const IMovable* movable = CharacterController->MovableModule();
    if (!movable) return;
    const float remaining = movable->GetRemainingDistance();
    // Whether a path is pending only matters near the node (and asking walks to the crowd).
    if (remaining < ReachDistance && !movable->HasPathPending()) DecideNextMove();
    // The distance read above, also when the node was just left: the guard is about where we stood.
    if (remaining < StuckDistance) {
        // Time adds up only in frames spent within StuckDistance, and DecideNextMove clears it for
        // the next node.
        duration += CharacterController->GetWorld().DeltaTime();
        if (duration > StuckDuration) DecideNextMove();
    }
}

void CharacterNodeState::DecideNextMove() {
    duration = 0;
    AutoPathNode* node = currentNode.Get();
    // Without a current node the soldier stays where GoToNextNode stopped it.
    if (!node) return;
    const Team team = CharacterController->GetTeam();
    const auto link = node->GetNextNode(team);
    if (link) node->AutoSetNextNodeId(team);
    GoToNextNode(link ? link->Node.Get() : nullptr);
}

void CharacterNodeState::GoToNextNode(AutoPathNode* node) {
    currentNode = node;
    IMovable* movable = CharacterController->MovableModule();
    if (!node) {
        skippedNodes = 0;
        if (movable) movable->StopMoving();
        return;
    }
    const auto next = node->GetNextNode(CharacterController->GetTeam());
    // If this node is 6 units away and its successor 4, walking to this one would be a detour, so
    // it is skipped.
    const bool successorCloser =
        next && next->Node && GetDistanceWithNode(*next->Node) < GetDistanceWithNode(*node);
    if (successorCloser || !node->CanBeSelectedByAgent()) {
        // Hops 1 to 64 recurse; the 65th logs the error and falls through, so the soldier walks to
        // that node after all.
        if (++skippedNodes <= MaxSkippedNodes) {
            DecideNextMove();
            return;
        }
        eng::Log::Error("Soldier " + CharacterController->Owner().Name() +
                        " stopped skipping lane nodes after " + std::to_string(MaxSkippedNodes) +
                        " hops, at node " + node->Owner().Name());
    }
    skippedNodes = 0;
    if (movable) movable->SetTargetPosition(node->Owner().Position());
}

}  // namespace selvane::keldwyn::core
