#pragma once

// Inside the physics room only (it includes Bullet): the entries that stand for colliders and
// bodies in the Bullet world, and that world.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"

namespace eng {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Touching counts as overlapping; Bullet also reports points a little apart (its margins).
inline constexpr btScalar kContactSlop = 1e-4f;

namespace detail {

struct ColliderEntry {
    Physics* physics = nullptr;
    Collider* collider = nullptr;  // null for a body that has no collider of its own
    Rigidbody* body = nullptr;     // the body that simulates this entry
    Object* owner = nullptr;
    std::uint64_t order = 0;
    std::size_t index = 0;  // in Impl::entries
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::vector<int> meshIndices;
    std::vector<btScalar> meshVertices;
    std::unique_ptr<btRigidBody> object;
    bool inWorld = false;
    // What the Bullet object was last brought to.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec4 dims{-1.0f};  // effective shape sizes
    std::uint64_t meshVersion = 0;
    std::uint64_t transformStamp = 0;  // of the owner, when last brought to it (0: never)
};

// Shapes.cpp. Effective sizes after the object's scale: sphere (r), capsule (r, half cylinder,
// axis), box (half extents), mesh (scale).
glm::vec4 DimsOf(const ColliderEntry& e, const glm::vec3& scale);
// The Bullet shape of those sizes; null for a mesh collider without triangles (logged).
std::unique_ptr<btCollisionShape> BuildShape(ColliderEntry& e, const glm::vec4& dims);
// Whether a point lies inside an entry's convex shape (rays starting inside do not hit it).
bool Contains(const ColliderEntry& e, const btVector3& worldPoint);

}  // namespace detail

using detail::ColliderEntry;

struct Physics::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;  // pairs of collider orders
    glm::vec3 gravity{0.0f};
    World* host = nullptr;  // the world whose moves this physics follows
    std::uint64_t syncedAt = 0;
    std::uint64_t syncedMeshEdits = 0;

    ~Impl();
    static ColliderEntry* EntryOf(const btCollisionObject* o);
    btTransform TransformOf(const ColliderEntry& e) const;
    void AddToWorld(ColliderEntry& e);
    void RemoveFromWorld(ColliderEntry& e);
    // Static, kinematic or dynamic, from the body that simulates the entry (if any).
    void Configure(ColliderEntry& e);
    // Brings one entry to its object's transform and its collider's sizes.
    void Sync(ColliderEntry& e);
    ColliderEntry& NewEntry(Physics& physics, Object& owner, Collider* collider, std::uint64_t order);
    void DeleteEntry(ColliderEntry& e);
    // The entry a body simulates: its object's first registered collider, or one of its own.
    void Rebind(Object& owner);
    void SyncAll();
    // Before a query: only the colliders of objects moved since the last sync (and what is under
    // them). Collider sizes changed without any transform change are picked up by the next
    // physics step.
    void SyncIfMoved();
    void SyncTree(Object& o);
};

}  // namespace eng
