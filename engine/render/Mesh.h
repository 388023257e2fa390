#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Cone };

struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

// Triangles from vertex and index arrays. Normals, uvs and colours are optional (empty or one per vertex).
struct Mesh {
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    // Whoever changes the arrays of a mesh already drawn bumps it (MarkChanged), so the renderer
    // makes its copy again.
    std::uint64_t revision = 0;

    void MarkChanged() { ++revision; }

    // Indices in range and whole triangles; optional arrays empty or matching the vertices.
    bool IsValid() const;
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    Bounds GetBounds() const;

    // Unit primitives centred on the origin: cube of side 1, sphere of diameter 1, capsule and
    // cylinder of height 2 and radius 0.5 along y, plane of 10 x 10 facing +y, cone of height 1.
    static Mesh Primitive(PrimitiveType type);
    // One shared copy per primitive type.
    static std::shared_ptr<const Mesh> Shared(PrimitiveType type);

    // Model building. A solid of revolution around y through a profile of (radius, y) points from
    // bottom to top, with `sides` faces around; a profile that starts and ends on the axis is closed.
    static Mesh Lathe(std::string name, std::span<const glm::vec2> profile, int sides);
    // Adds `part` moved by `transform`, its vertices in `colour` (times the part's own colours).
    void Append(const Mesh& part, const glm::mat4& transform, glm::vec4 colour = glm::vec4(1));
    // The same triangles, each on vertices of its own with its face's normal: the hard-edged look of
    // a low-poly model. Uvs and colours are kept.
    Mesh Faceted() const;
};
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace eng
