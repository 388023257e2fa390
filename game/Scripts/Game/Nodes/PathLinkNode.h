#pragma once

#include "engine/core/Ref.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/Nodes/EPathDirection.h"

namespace selvane::keldwyn::core {

class AutoPathNode;

// One discovered link, from the node that holds it to `Node`, serving `Team` only.
struct PathLinkNode {
    EPathDirection Direction = EPathDirection::None;
    eng::Ref<AutoPathNode> Node;
    core::Team Team = core::Team::None;
};

}  // namespace selvane::keldwyn::core
