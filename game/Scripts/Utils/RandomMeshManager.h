#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"

namespace selvane::keldwyn::core {

// Gives its object's mesh renderer one mesh of the list, picked at random when it starts.
class RandomMeshManager : public eng::Component {
public:
    std::vector<eng::MeshRef> meshList;

    void Start() override;
};

}  // namespace selvane::keldwyn::core
