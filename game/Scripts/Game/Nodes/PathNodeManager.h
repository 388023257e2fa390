#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"

namespace selvane::keldwyn::core {

// The lanes' two starting nodes, for the level's readers; spawners find their own.
class PathNodeManager : public eng::Component {
public:
    eng::Ref<AutoPathNode> blueStartingPathNode;
    eng::Ref<AutoPathNode> redStartingPathNode;
};

}  // namespace selvane::keldwyn::core
