#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/Nodes/EPathDirection.h"
#include "game/Scripts/Game/Nodes/PathLinkNode.h"
#include "game/Scripts/Game/Nodes/PathTeamData.h"

namespace selvane::keldwyn::core {

// A node of a lane. Links are not authored: each side discovers its own from a starting node by
// probing the four grid neighbours with downward rays. Team None reads the Human record.
class AutoPathNode : public eng::Component {
public:
    // What the level data sets on a node.
    struct SceneData {
        std::uint32_t pathMask = 0;
        bool canBeSelectedByAgent = true;
        PathTeamData bluePathData;
        PathTeamData redPathData;
        bool HasAutoDirection = true;
    };

    static constexpr float GridStep = 10.0f;

    AutoPathNode() = default;
    explicit AutoPathNode(SceneData data);

    // Round-robin branch choice; one flag for both sides, each side keeping its own cursor.
    bool HasAutoDirection = true;

    void StartPathFinding(Team team);
    std::optional<PathLinkNode> GetNextNode(Team team) const { return GetCurrentLinkedNode(team); }
    std::optional<PathLinkNode> GetCurrentLinkedNode(Team team) const;
    void AutoSetNextNodeId(Team team);
    // True when the cursor wrapped past the last branch back to 1.
    bool SetNextNodeId(Team team);
    int GetLinkedNodeCount(Team team) const;
    bool HasDirection(EPathDirection direction, Team team) const;
    EPathDirection GetCurrentDirection(Team team) const;
    void ResetCurrentLinkedNode(Team team);
    bool CanExploreDirection(Team team, EPathDirection direction) const;
    bool IsEnabled(Team team) const;
    bool CanBeSelectedByAgent() const { return canBeSelectedByAgent; }

    std::uint32_t PathMask() const { return pathMask; }
    const PathTeamData& GetTeamData(Team team) const;
    const std::vector<PathLinkNode>& LinkedNodes() const { return linkedNodeList; }

private:
    PathTeamData& TeamData(Team team);
    std::vector<PathLinkNode> TeamLinks(Team team) const;

    std::uint32_t pathMask = 0;
    bool canBeSelectedByAgent = true;
    PathTeamData bluePathData;
    PathTeamData redPathData;
    std::vector<PathLinkNode> linkedNodeList;
};

}  // namespace selvane::keldwyn::core
