#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"

namespace lanes_test {

namespace core = selvane::keldwyn::core;

inline const int kPathLayer = eng::LayerMask::NameToLayer("Path");
inline const std::uint32_t kPathMask = eng::LayerMask::Of(kPathLayer).value;

// A lane node on the path layer with a thin box collider at its position, so that the probe
// rays reach it from 5 units above to 5 units below.
inline core::AutoPathNode& AddNode(eng::World& world, const std::string& name, glm::vec3 position,
                                   core::AutoPathNode::SceneData data = {}) {
    eng::Object& object = world.Create(name);
    object.SetLayer(kPathLayer);
    object.SetPosition(position);
    object.Add<eng::BoxCollider>().size = {2, 0.02f, 2};
    if (data.pathMask == 0) data.pathMask = kPathMask;
    return object.Add<core::AutoPathNode>(std::move(data));
}

// A world with physics and lane nodes placed by hand.
class LaneWorld : public ::testing::Test {
protected:
    LaneWorld() { eng::InstallPhysics(world); }

    core::AutoPathNode& Node(const std::string& name, glm::vec3 position,
                             core::AutoPathNode::SceneData data = {}) {
        return AddNode(world, name, position, std::move(data));
    }

    static std::string Describe(const core::AutoPathNode& node, core::Team team) {
        std::string out;
        for (const core::PathLinkNode& link : node.LinkedNodes()) {
            if (link.Team != team) continue;
            if (!out.empty()) out += ' ';
            out += std::string(core::ToString(link.Direction)) + ":" +
                   (link.Node ? link.Node->Owner().Name() : "?");
        }
        return out;
    }

    eng::World world;
};

}  // namespace lanes_test
