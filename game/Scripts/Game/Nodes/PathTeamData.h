#pragma once

#include <vector>

#include "game/Scripts/Game/Nodes/EPathDirection.h"

namespace selvane::keldwyn::core {

// One side's discovery settings and branch cursor on a node.
struct PathTeamData {
    // Followed alone by discovery, unless BannedDirections has entries.
    EPathDirection ForceDirection = EPathDirection::None;
    std::vector<EPathDirection> BannedDirections;
    // False: this side's discovery neither links to nor passes through the node.
    bool IsEnabled = true;
    // 1-based, into this side's links of the node in list order.
    int CurrentLinkedNodeId = 1;
};

}  // namespace selvane::keldwyn::core
