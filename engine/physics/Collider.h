#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {

class Physics;
namespace detail {
struct ColliderEntry;
}

enum class ColliderShape { Sphere, Capsule, Box, Mesh };

// A shape on its object's layer that follows the object's transform (scale included). It is in the
// physics world while it is active; queries never find the colliders of inactive objects.
class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape Shape() const = 0;

    // Offset of the shape's centre in the object's local frame.
    glm::vec3 center{0.0f};
    // A trigger is found by queries and reports OnTriggerEnter, but bodies pass through it.
    bool isTrigger = false;

    // Raised on both colliders in the physics step where two of them first touch; the argument
    // is the other one. Triggers raise OnTriggerEnter instead of OnCollisionEnter.
    Event<Collider&> OnCollisionEnter;
    Event<Collider&> OnTriggerEnter;

    // Creation order of the colliders: the order of every query result.
    std::uint64_t Order() const { return order; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();

private:
    friend class Physics;
    std::uint64_t order;
    detail::ColliderEntry* entry = nullptr;  // set while registered with a physics world
};

class SphereCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    float radius = 0.5f;
};

// A capsule along one local axis (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

class BoxCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Box; }
    glm::vec3 size{1.0f};
};

// A static triangle mesh in the object's local frame (level geometry). Rays hit both faces.
class MeshCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    // Indices come in threes; an index out of range drops its triangle (logged).
    void SetMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    std::uint64_t MeshVersion() const { return meshVersion; }

private:
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::uint64_t meshVersion = 0;
};

}  // namespace eng
