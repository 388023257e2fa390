#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    Object* object = nullptr;
};

// The physics world of a World: colliders, bodies and queries. Game code reaches it with
// world.Find<Physics>(); InstallPhysics puts it in place with the system that steps it.
class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The closest hit along the ray within maxDistance, on the mask's layers. A collider that
    // contains the ray's origin is not hit.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimited, LayerMask mask = LayerMask::All());
    // Every collider hit (once each, at its nearest hit), nearest first; ties in collider order.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kUnlimited, LayerMask mask = LayerMask::All());
    // Colliders touching the sphere / the capsule between two end points, in collider order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         LayerMask mask = LayerMask::All());
    std::vector<Collider*> OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                          LayerMask mask = LayerMask::All());
    // The nearest collider touching the sphere that `accept` takes, by the distance from `center`
    // to the collider's object, ties in collider order: what a scan of OverlapSphere's result
    // keeping the strictly nearest accepted one would give. The colliders near the sphere are
    // taken nearest first: each is asked of `accept`, then tested by shape, until one passes both,
    // so `accept` is asked only of the nearest few. It may run queries of its own but must not
    // change the world.
    Collider* OverlapSphereNearest(const glm::vec3& center, float radius, LayerMask mask,
                                   const std::function<bool(Collider&)>& accept);
    // Where a ray first meets `target`, when it meets nothing else on the mask before: like
    // Raycast, but measured on the shapes' own geometry (spheres, capsules and boxes exactly,
    // meshes by Bullet), so a short ray among many colliders stays cheap. None when the ray misses
    // the target, starts inside it, or something else comes first.
    std::optional<RaycastHit> RaycastTo(const Object& target, const glm::vec3& origin,
                                        const glm::vec3& direction, float maxDistance = kUnlimited,
                                        LayerMask mask = LayerMask::All());

    // One simulation step: bodies move, transforms follow, then contact events are raised.
    void Step(float dt);
    // Brings every collider to its object's transform. Queries and steps do it first unless
    // auto-sync is off (then call it after moving objects, before a batch of queries).
    void SyncTransforms();
    void SetAutoSyncTransforms(bool on) { autoSync = on; }
    bool AutoSyncTransforms() const { return autoSync; }

    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(const glm::vec3& g);
    // Colliders in the physics world now.
    std::size_t ColliderCount() const;

private:
    friend class Collider;
    friend class PhysicsSystem;
    friend Physics& InstallPhysics(World& world);
    friend class Rigidbody;
    struct Impl;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void ApplyBodyState(Rigidbody& b);
    glm::vec3 BodyVelocity(const Rigidbody& b) const;
    void SetBodyVelocity(Rigidbody& b, const glm::vec3& v);

    std::unique_ptr<Impl> impl;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool autoSync = true;
};

// Steps the world's Physics in each fixed step.
class PhysicsSystem final : public System {
public:
    void FixedStep(World& world, float dt) override;
    // Brings the colliders of everything moved this frame to their objects before the moves are forgotten.
    void EndFrame(World& world) override;
};

// Provides a Physics service on the world and adds the system that steps it.
Physics& InstallPhysics(World& world);

}  // namespace eng
