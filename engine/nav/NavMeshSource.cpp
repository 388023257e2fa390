// Gathering what a navigation mesh is built from: walkable triangles and boxes, obstacles, and
// the shapes marked in a world.
#include <limits>

#include "engine/core/Object.h"
#include "engine/nav/NavMeshBuild.h"

namespace eng {

namespace nav {

std::array<glm::vec3, 8> Corners(const NavMeshSource::Box& b) {
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign on x, y and z, so corner 6 is (-1, 1, 1) before
        // scaling. The face table in AddWalkableBox relies on this numbering.
        const glm::vec3 s((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        out[static_cast<std::size_t>(i)] = b.center + b.rotation * (s * b.halfExtents);
    }
    return out;
}

}  // namespace nav

void NavMeshSource::AddTriangles(std::span<const glm::vec3> v, std::span<const std::uint32_t> idx,
                                 const glm::mat4& toWorld) {
    // Read before the append: incoming indices count from the start of v, so with 8 vertices
    // already stored, triangle 0, 1, 2 becomes 8, 9, 10.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& p : v)
        vertices.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
    // One or two indices left over at the end make no triangle and are dropped.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Tested before the shift by base, since a bad index could otherwise land on a vertex of
        // another shape.
        if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
        indices.insert(indices.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
    }
}

void NavMeshSource::AddWalkableBox(const Box& b) {
    const auto c = nav::Corners(b);
    // Faces wound so that their normals point out of the box (Recast reads the up face as walkable).
    static constexpr std::uint32_t faces[] = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                                              4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    // The corners are already in world space, so no transform is passed.
    AddTriangles(c, faces);
}

void NavMeshShape::SetMesh(std::span<const glm::vec3> v, std::span<const std::uint32_t> i) {
    vertices.assign(v.begin(), v.end());
    indices.assign(i.begin(), i.end());
}

NavMeshSource NavMeshSource::FromShapes(World& world) {
    NavMeshSource source;
    for (NavMeshShape* shape : world.FindAll<NavMeshShape>()) {
        const Object& o = shape->Owner();
        const glm::mat4 toWorld = o.LocalToWorld();
        // Indices decide the form: a shape that has them is taken as a mesh, and one without as
        // the box given by its center and size.
        if (!shape->Indices().empty()) {
            if (shape->role == NavMeshShape::Role::Walkable) {
                source.AddTriangles(shape->Vertices(), shape->Indices(), toWorld);
                continue;
            }
            // An obstacle mesh is reduced to its bounds, hollows included. They are measured in
            // local space and then turned with the object, and the inverted start lets the first
            // vertex set both ends.
            glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const glm::vec3& v : shape->Vertices()) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            source.AddObstacle({o.TransformPoint((lo + hi) * 0.5f),
                                (hi - lo) * 0.5f * glm::abs(o.LossyScale()), o.Rotation()});
            continue;
        }
        // Size is the full edge, and abs keeps a mirrored scale from giving negative extents: size
        // 4 at scale -1.5 gives 3.
        const NavMeshSource::Box box{o.TransformPoint(shape->center),
                                     shape->size * 0.5f * glm::abs(o.LossyScale()), o.Rotation()};
        if (shape->role == NavMeshShape::Role::Walkable)
            source.AddWalkableBox(box);
        else
            source.AddObstacle(box);
    }
    return source;
}

}  // namespace eng
