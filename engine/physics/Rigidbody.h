#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class Physics;
namespace detail {
struct ColliderEntry;
}

// Makes the object's first collider a moving body, simulated in the physics steps; the object's
// transform follows it. A kinematic body follows the object's transform instead.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on);
    // Linear drag: each step the velocity is scaled by max(0, 1 - drag * dt).
    float Drag() const { return drag; }
    void SetDrag(float d) { drag = d < 0 ? 0 : d; }
    // Kinematic: moved by its transform only, velocity zero; dynamic again, it starts from rest.
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool on);
    float Mass() const { return mass; }
    void SetMass(float m);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    glm::vec3 velocity{0.0f};  // while not simulated
    bool useGravity = true;
    float drag = 0;
    bool kinematic = false;
    float mass = 1;
    detail::ColliderEntry* entry = nullptr;  // the simulated collider, while there is one
};

}  // namespace eng
