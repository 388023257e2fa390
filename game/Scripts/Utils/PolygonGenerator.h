#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"

namespace selvane::keldwyn::core {

// A flat regular polygon, filled or as a ring, in the object's local x-y plane; rebuilt every frame
// from its fields (the tower range rings set only the radii); a change reaches the renderer. The
// object's mesh collider, if any, takes the same triangles, so rays hit what is drawn.
class PolygonGenerator : public eng::Component {
public:
    std::vector<glm::vec3> polygonPoints;
    std::vector<int> polygonTriangles;
    bool isFilled = false;
    int polygonSides = 0;
    float polygonRadius = 0;
    float centerRadius = 0;

    // Creates the mesh and gives it to the object's mesh renderer and mesh collider.
    void Start() override;
    void Update() override;

    void DrawFilled(int sides, float radius);
    void DrawHollow(int sides, float outerRadius, float innerRadius);

    static std::vector<glm::vec3> GetCircumferencePoints(int sides, float radius);

    const std::shared_ptr<eng::Mesh>& GetMesh() const { return mesh; }

private:
    std::shared_ptr<eng::Mesh> mesh;
};

}  // namespace selvane::keldwyn::core
