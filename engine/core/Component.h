#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Object;
class World;

using RoutineId = std::uint64_t;

// Which of the stepped hooks a component type overrides; only those are called.
enum StepMask : unsigned {
    kStepUpdate = 1u << 0,
    kStepLateUpdate = 1u << 1,
    kStepFixedUpdate = 1u << 2,
};

// The base of everything that lives on an object. Override only the hooks you need.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Once, when the object first exists and is active, inside the call that created it.
    virtual void Awake() {}
    // Each time the component becomes active (right after Awake on creation).
    virtual void OnEnable() {}
    // Each time the component becomes inactive, and before it is destroyed.
    virtual void OnDisable() {}
    // Once, just before the component's first per-frame step.
    virtual void Start() {}
    // Each fixed physics step (0.02 s of scaled time), before the per-frame steps.
    virtual void FixedUpdate() {}
    // Each frame.
    virtual void Update() {}
    // Each frame, after every per-frame step, routine and animation.
    virtual void LateUpdate() {}
    // Once, at the end of the frame in which the component or its object was destroyed.
    virtual void OnDestroy() {}

    Object& Owner() const { return *owner; }
    World& GetWorld() const { return *world; }
    InstanceId Id() const { return id; }
    // Creation order within its world: a later component has a larger number.
    std::uint64_t Sequence() const { return sequence; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled, on an active object, and not being destroyed (inline: asked all over the frame).
    bool IsActive() const { return activeNow && !destroying && !ownerDestroying; }
    bool Started() const { return started; }

    // Starts a routine owned by this component: its first step runs now; it stops when the
    // object becomes inactive or is destroyed. Returns 0 when the object is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId routine);
    void StopAllRoutines();

    template <class T>
    T* Get() const;

private:
    friend class Object;
    friend class World;
    Object* owner = nullptr;
    World* world = nullptr;  // the owner's, kept here so hot paths need not reach the owner
    InstanceId id = 0;
    std::uint64_t sequence = 0;  // creation order across the world
    unsigned steps = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool activeNow = false;        // OnEnable has run and OnDisable has not
    bool creationPending = false;  // inside an open batch
    bool destroying = false;       // Destroy(component) was asked
    bool ownerDestroying = false;  // the owner's own flag, mirrored for the frame's loops
    bool dead = false;             // destroyed; freed at the end of the frame
    bool laysOut = false;          // counted in its object's LayoutsBelow
};

template <class T>
constexpr unsigned StepsOf() {
    unsigned s = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) s |= kStepUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) s |= kStepLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) s |= kStepFixedUpdate;
    return s;
}

// A component type that lays out rectangles says so with `static constexpr bool kLaysOut = true;`:
// every object counts those on it and under it (Object::LayoutsBelow), so a layout pass can leave
// out the trees that hold none.
template <class T>
constexpr bool LaysOut() {
    if constexpr (requires { T::kLaysOut; })
        return T::kLaysOut;
    else
        return false;
}

template <class T>
InstanceId IdOfAny(const T* p) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
        return IdOfObject(p);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return IdOfComponent(p);
    } else {
        return IdOfComponent(dynamic_cast<const Component*>(p));
    }
}

}  // namespace eng
