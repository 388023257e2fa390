/*
 * Discovers the links between lane nodes and keeps each side's choice of branch. StartPathFinding
 * has to run first for a side, as it fills the one link list both sides share; every later query
 * filters that list by team. A 1-based cursor per side then picks the current link, SetNextNodeId
 * moves it round the branches, and ResetCurrentLinkedNode puts it back to the first. Since the
 * cursor counts in list order, the order of probing decides which branch is number 1.
 */
#include "game/Scripts/Game/Nodes/AutoPathNode.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

#include "game/Scripts/Game/Nodes/PathRay.h"

namespace selvane::keldwyn::core {

namespace {

struct Probe {
    EPathDirection direction;
    glm::vec3 offset;
};

// The fixed probe order of discovery; it decides the order of a node's links.
constexpr std::array<Probe, 4> kProbes{{
    {EPathDirection::Forward, {0.0f, 0.0f, AutoPathNode::GridStep}},
    {EPathDirection::Right, {AutoPathNode::GridStep, 0.0f, 0.0f}},
    {EPathDirection::Backward, {0.0f, 0.0f, -AutoPathNode::GridStep}},
    {EPathDirection::Left, {-AutoPathNode::GridStep, 0.0f, 0.0f}},
}};

// The ray covers heights from +5 to -5 around the probe point.
constexpr float kProbeHeight = 5.0f;
constexpr float kProbeLength = 10.0f;

}  // namespace

std::string_view ToString(EPathDirection direction) {
    switch (direction) {
        case EPathDirection::None:
            return "None";
        case EPathDirection::Right:
            return "Right";
        case EPathDirection::Left:
            return "Left";
        case EPathDirection::Forward:
            return "Forward";
        case EPathDirection::Backward:
            return "Backward";
    }
    return "None";
}

AutoPathNode::AutoPathNode(SceneData data)
    : HasAutoDirection(data.HasAutoDirection),
      pathMask(data.pathMask),
      canBeSelectedByAgent(data.canBeSelectedByAgent),
      bluePathData(std::move(data.bluePathData)),
      redPathData(std::move(data.redPathData)) {}

const PathTeamData& AutoPathNode::GetTeamData(Team team) const {
    return team == Team::Orc ? redPathData : bluePathData;
}

PathTeamData& AutoPathNode::TeamData(Team team) {
    return team == Team::Orc ? redPathData : bluePathData;
}

std::vector<PathLinkNode> AutoPathNode::TeamLinks(Team team) const {
    std::vector<PathLinkNode> links;
    for (const PathLinkNode& link : linkedNodeList) {
        if (link.Team == team) links.push_back(link);
    }
    return links;
}

void AutoPathNode::StartPathFinding(Team team) {
    // A depth-first walk from this node. Each node is explored once, probing in the fixed order and
    // linking every neighbour found but the node it was reached from; the walk keeps its own stack,
    // so that a lane of any length is discovered without deep recursion.
    struct Frame {
        AutoPathNode* node;
        const AutoPathNode* parent;
        glm::vec3 position;
        std::size_t probe = 0;
    };
    // Local to one call, so each discovery walks the lane afresh and visits by another side or
    // spawner do not block it.
    std::unordered_set<const AutoPathNode*> visited;
    std::vector<Frame> stack;
    const auto enter = [&](AutoPathNode& node, const AutoPathNode* parent) {
        // Only the first visit pushes a frame, which ends the walk on lanes that loop or merge.
        if (visited.insert(&node).second) stack.push_back({&node, parent, node.Owner().Position()});
    };
    enter(*this, nullptr);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.probe == kProbes.size()) {
            stack.pop_back();
            continue;
        }
        // The probe index advances before any of the checks below can skip the direction;
        // otherwise a rejected direction would be tried forever.
        const Probe& probe = kProbes[frame.probe++];
        AutoPathNode& node = *frame.node;
        if (!node.CanExploreDirection(team, probe.direction)) continue;
        // From a node at (20, 0, 30), the Right probe starts at (30, 5, 30) and looks straight
        // down to height -5.
        const glm::vec3 origin = frame.position + probe.offset + glm::vec3(0.0f, kProbeHeight, 0.0f);
        eng::Object* hit =
            CastPathRay(GetWorld(), origin, glm::vec3(0.0f, -1.0f, 0.0f), kProbeLength, pathMask);
        AutoPathNode* next = hit ? hit->Get<AutoPathNode>() : nullptr;
        // Skipping the parent keeps the walk from linking straight back the way it came. A node
        // already visited by another route is not refused, so two branches can link to the same
        // node where they meet.
        if (!next || next == &node || next == frame.parent || !next->IsEnabled(team)) continue;
        // A side holds at most one link per direction on a node. Running discovery again keeps the
        // existing link and its place in the order, so cursors still point at the same branch.
        const bool duplicate = std::any_of(
            node.linkedNodeList.begin(), node.linkedNodeList.end(),
            [&](const PathLinkNode& link) { return link.Team == team && link.Direction == probe.direction; });
        if (!duplicate) node.linkedNodeList.push_back(PathLinkNode{probe.direction, next, team});
        // Explored even when the link was a duplicate, so a second spawner's lane is walked too.
        enter(*next, &node);  // may move `frame`
    }
}

// With links Orc Forward, Human Right, Human Left and a Human cursor of 2, the Orc link is not
// counted and the result is Left. A side without links, or a cursor past its last one, gives
// nullopt.
std::optional<PathLinkNode> AutoPathNode::GetCurrentLinkedNode(Team team) const {
    const int cursor = GetTeamData(team).CurrentLinkedNodeId;
    int position = 0;
    for (const PathLinkNode& link : linkedNodeList) {
        if (link.Team != team) continue;
        if (++position == cursor) return link;
    }
    return std::nullopt;
}

void AutoPathNode::AutoSetNextNodeId(Team team) {
    if (HasAutoDirection) SetNextNodeId(team);
}

// With three branches the cursor goes 1, 2, 3, then back to 1, and only that last step returns
// true. With fewer than two there is nothing to choose, so the cursor stays put and the result is
// false.
bool AutoPathNode::SetNextNodeId(Team team) {
    const int count = GetLinkedNodeCount(team);
    if (count < 2) return false;
    PathTeamData& data = TeamData(team);
    data.CurrentLinkedNodeId += 1;
    if (data.CurrentLinkedNodeId > count) {
        data.CurrentLinkedNodeId = 1;
        return true;
    }
    return false;
}

int AutoPathNode::GetLinkedNodeCount(Team team) const {
    return static_cast<int>(std::count_if(linkedNodeList.begin(), linkedNodeList.end(),
                                          [team](const PathLinkNode& link) { return link.Team == team; }));
}

bool AutoPathNode::HasDirection(EPathDirection direction, Team team) const {
    return std::any_of(linkedNodeList.begin(), linkedNodeList.end(), [&](const PathLinkNode& link) {
        return link.Team == team && link.Direction == direction;
    });
}

EPathDirection AutoPathNode::GetCurrentDirection(Team team) const {
    const auto link = GetCurrentLinkedNode(team);
    return link ? link->Direction : EPathDirection::None;
}

void AutoPathNode::ResetCurrentLinkedNode(Team team) {
    TeamData(team).CurrentLinkedNodeId = 1;
}

// A non-empty ban list replaces the forced direction altogether: with Left banned and Forward
// forced, Right may still be explored. With no bans, a forced direction is the sole one allowed,
// and None allows all four.
bool AutoPathNode::CanExploreDirection(Team team, EPathDirection direction) const {
    const PathTeamData& data = GetTeamData(team);
    if (!data.BannedDirections.empty()) {
        return std::find(data.BannedDirections.begin(), data.BannedDirections.end(), direction) ==
               data.BannedDirections.end();
    }
    return data.ForceDirection == EPathDirection::None || data.ForceDirection == direction;
}

bool AutoPathNode::IsEnabled(Team team) const {
    return GetTeamData(team).IsEnabled;
}

}  // namespace selvane::keldwyn::core
