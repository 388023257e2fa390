// The Bullet shapes of colliders: their sizes after scale, their meshes, and what lies inside them.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletWorld.h"

namespace eng::detail {

namespace {

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

std::unique_ptr<btCollisionShape> BuildMesh(ColliderEntry& e, const glm::vec3& scale) {
    const auto& mesh = static_cast<const MeshCollider&>(*e.collider);
    e.meshVertices.clear();
    e.meshIndices.clear();
    for (const glm::vec3& v : mesh.Vertices())
        e.meshVertices.insert(e.meshVertices.end(), {v.x, v.y, v.z});
    const auto& idx = mesh.Indices();
    const std::size_t count = mesh.Vertices().size();
    std::size_t dropped = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) {
            ++dropped;
            continue;
        }
        e.meshIndices.insert(e.meshIndices.end(), {static_cast<int>(idx[i]), static_cast<int>(idx[i + 1]),
                                                   static_cast<int>(idx[i + 2])});
    }
    if (dropped > 0 || idx.size() % 3 != 0)
        Log::Error("physics: mesh collider on \"" + e.owner->Name() + "\" has " + std::to_string(dropped) +
                   " triangles with indices out of range (dropped)");
    e.meshData.reset();
    if (e.meshIndices.empty()) {
        if (idx.empty()) return nullptr;  // not given a mesh yet
        Log::Error("physics: mesh collider on \"" + e.owner->Name() + "\" has no triangles");
        return nullptr;
    }
    e.meshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(count), e.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(e.meshData.get(), true);
    shape->setLocalScaling(ToBt(scale));
    return shape;
}

}  // namespace

glm::vec4 DimsOf(const ColliderEntry& e, const glm::vec3& s) {
    if (!e.collider) return glm::vec4(0.01f, 0, 0, 0);
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere: {
            const auto& c = static_cast<const SphereCollider&>(*e.collider);
            return {std::abs(c.radius) * std::max(MaxAbs(s.x, s.y), std::abs(s.z)), 0, 0, 0};
        }
        case ColliderShape::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(*e.collider);
            const int axis = std::clamp(c.direction, 0, 2);
            const float r = std::abs(c.radius) * MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float half = std::max(0.0f, std::abs(c.height * s[axis]) * 0.5f - r);
            return {r, half, static_cast<float>(axis), 0};
        }
        case ColliderShape::Box: {
            const auto& c = static_cast<const BoxCollider&>(*e.collider);
            return {glm::abs(c.size * s) * 0.5f, 0};
        }
        case ColliderShape::Mesh:
            return {glm::abs(s), 0};
    }
    return glm::vec4(0.0f);
}

std::unique_ptr<btCollisionShape> BuildShape(ColliderEntry& e, const glm::vec4& d) {
    if (!e.collider) return std::make_unique<btEmptyShape>();
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.x, 1e-4f));
        case ColliderShape::Capsule: {
            const float r = std::max(d.x, 1e-4f);
            if (d.y <= 0) return std::make_unique<btSphereShape>(r);
            const int axis = static_cast<int>(d.z);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, 2 * d.y);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, 2 * d.y);
            return std::make_unique<btCapsuleShape>(r, 2 * d.y);
        }
        case ColliderShape::Box: {
            const glm::vec3 half = glm::max(glm::vec3(d), glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Mesh:
            return BuildMesh(e, glm::vec3(d));
    }
    return nullptr;
}

bool Contains(const ColliderEntry& e, const btVector3& worldPoint) {
    if (!e.collider || !e.shape) return false;
    const glm::vec3 p = ToGlm(e.object->getWorldTransform().invXform(worldPoint));
    const glm::vec4& d = e.dims;
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere:
            return glm::dot(p, p) < d.x * d.x;
        case ColliderShape::Capsule: {
            const int axis = static_cast<int>(d.z);
            glm::vec3 q = p;
            q[axis] -= std::clamp(p[axis], -d.y, d.y);
            return glm::dot(q, q) < d.x * d.x;
        }
        case ColliderShape::Box:
            return std::abs(p.x) < d.x && std::abs(p.y) < d.y && std::abs(p.z) < d.z;
        case ColliderShape::Mesh:
            return false;
    }
    return false;
}

}  // namespace eng::detail
