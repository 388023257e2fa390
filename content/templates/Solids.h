#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Mesh.h"

namespace content {

// Low-poly solids of unit size to build models from, as the primitives: box of side 1, ball of
// diameter 1, rod of height 2 and radius 0.5 along y, cone of height 1 on its base. A tube is a rod
// without its ends, and a stick a four-sided tube: for shafts and poles too thin to show their ends.
// A patch is the box's face towards +z alone, for marks on a surface (eyes, a buckle) seen only from
// ahead, and a sleeve its four sides, for a limb whose ends are buried in what it joins. A spike is
// a cone without its base, for horns and ears rooted in a head.
const eng::Mesh& Box();
const eng::Mesh& Patch();
const eng::Mesh& Sleeve();
const eng::Mesh& Ball();
const eng::Mesh& Rod();
const eng::Mesh& Cone();
const eng::Mesh& Spike();
const eng::Mesh& Tube();
const eng::Mesh& Stick();
// A rod's two ends joined at its middle, without the band between them: a thin disc (a brim, a
// round shield) as it is seen from afar, where its edge is a pixel's part.
const eng::Mesh& Disc();

// The same solid with fewer faces, for a model seen too small to show them: a ball of five sides
// (three bands, as the round one), rods and tubes of five sides, cones of four, spikes and sticks of three.
// Boxes, patches and sleeves, which have no faces to spare, are themselves.
const eng::Mesh& CoarseOf(const eng::Mesh& solid);

glm::quat Turn(glm::vec3 axis, float degrees);

// A model being assembled from solids in one frame of reference, each in a colour of its own;
// drawn with a white material, its colours show as they are (a coloured material tints them).
struct Shape {
    // A coarse shape is the model's look from afar: every solid added is its CoarseOf, and the
    // model's builder leaves out the marks too small to see (it reads this flag).
    explicit Shape(bool coarse = false) : coarse(coarse) {}
    eng::Mesh mesh;
    bool coarse;
    void Add(const eng::Mesh& solid, glm::vec3 at, glm::vec3 size, glm::vec4 colour,
             glm::quat turn = glm::quat(1, 0, 0, 0));
    // The same solid on both sides of the model's yz plane.
    void Pair(const eng::Mesh& solid, glm::vec3 at, glm::vec3 size, glm::vec4 colour,
              glm::quat turn = glm::quat(1, 0, 0, 0));
    // The finished model, flat-shaded, to be shared by everything that shows it. An upright model
    // (one that only ever leans a little, seen from above) leaves out the faces that look down.
    enum class Facing { Any, Upright };
    eng::MeshRef Done(std::string name, Facing facing = Facing::Any);
};

}  // namespace content
