#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Mesh.h"

namespace content {

// Low-poly solids of unit size to build models from, as the primitives: box of side 1, ball of
// diameter 1, rod of height 2 and radius 0.5 along y, cone of height 1 on its base.
const eng::Mesh& Box();
const eng::Mesh& Ball();
const eng::Mesh& Rod();
const eng::Mesh& Cone();

glm::quat Turn(glm::vec3 axis, float degrees);

// A model being assembled from solids in one frame of reference, each in a colour of its own;
// drawn with a white material, its colours show as they are (a coloured material tints them).
struct Shape {
    eng::Mesh mesh;
    void Add(const eng::Mesh& solid, glm::vec3 at, glm::vec3 size, glm::vec4 colour,
             glm::quat turn = glm::quat(1, 0, 0, 0));
    // The same solid on both sides of the model's yz plane.
    void Pair(const eng::Mesh& solid, glm::vec3 at, glm::vec3 size, glm::vec4 colour,
              glm::quat turn = glm::quat(1, 0, 0, 0));
    // The finished model, flat-shaded, to be shared by everything that shows it.
    eng::MeshRef Done(std::string name);
};

}  // namespace content
