#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {

namespace detail {

// A few elements inside the owner itself, more on the heap: an animator's layers and parameters
// are read every frame, and a separate allocation for each is a cache miss for each.
template <class T, std::size_t N>
class InlineVector {
public:
    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;

    std::size_t size() const { return count; }
    void clear() {
        spill.clear();
        count = 0;
    }
    void push_back(const T& value) {
        if (count < N) {
            local[count] = value;
        } else {
            if (count == N) spill.assign(local.begin(), local.end());
            spill.push_back(value);
        }
        ++count;
    }
    T& operator[](std::size_t i) { return count <= N ? local[i] : spill[i]; }
    const T& operator[](std::size_t i) const { return count <= N ? local[i] : spill[i]; }

private:
    std::array<T, N> local{};
    std::vector<T> spill;  // every element once there are more than N
    std::size_t count = 0;
};

}  // namespace detail

// Named operations that key-frame events call: components register their member functions once
// ("OnAttackStartKeyFrame" -> &CharacterVisual::OnAttackStartKeyFrame). An event calls the
// operation on every enabled component of the animator's object that has it.
class KeyFrameOperations {
public:
    // Registering the same type and name again replaces the earlier one. Register a virtual
    // member on the base class and derived classes are covered.
    template <class T>
    static void Register(std::string_view name, void (T::*fn)()) {
        Add(name, std::type_index(typeid(T)), [fn](Component& c) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*fn)();
            return t != nullptr;
        });
    }
    // False when no component of the object has the operation.
    static bool Call(Object& object, std::string_view name);

private:
    static void Add(std::string_view name, std::type_index type, std::function<bool(Component&)> call);
};

// Plays an AnimatorController on its object: parameters, one state per layer, key-frame events.
// Advanced by the world's Animation service after routines (InstallAnimation).
class Animator : public Component {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Parameters and states start over from the controller's defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller.get(); }

    // An unknown name or a parameter of another type is logged (once per name) and ignored.
    void SetBool(std::string_view name, bool value);
    // The same by index, for a flag set every frame: ParameterIndex once, then by index while the
    // controller stays. A negative index is ignored.
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const {
        return Parameter(name, type);
    }
    void SetBool(int parameter, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;

    // Plays on unscaled time: an interface animation that goes on while the game is paused.
    bool unscaledTime = false;

    // Multiplies every layer's playback speed.
    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }

    struct StateInfo {
        std::string_view state;
        const AnimationClip* clip = nullptr;
        float normalizedTime = 0;  // grows past 1: its whole part counts finished loops
        float length = 0;          // seconds at speed 1
        float speed = 0;           // effective: state speed x parameter x animator speed
        bool loop = false;
    };
    int LayerCount() const { return static_cast<int>(layers.size()); }
    StateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    // Jumps to a state at once; its key frames from normalizedTime on will fire.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // The controller's clips (names and lengths), in authored order.
    std::span<const AnimationClip> Clips() const;

    // One animation update: transitions, then time advances and key-frame events fire in order.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

    std::uint64_t Order() const { return order; }

private:
    struct LayerState {
        int state = -1;
        float normalizedTime = 0;
        bool fresh = true;  // entered since the last advance: key frames at its start time fire
    };
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Complain(std::string_view what, std::string_view name, std::string_view problem) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void Enter(LayerState& layer, int state, float normalizedTime);
    float EffectiveSpeed(const AnimatorController::State& s) const;

    std::shared_ptr<const AnimatorController> controller;
    detail::InlineVector<float, 8> values;  // one per parameter: float, or 0/1 for bools and triggers
    detail::InlineVector<LayerState, 2> layers;
    float speed = 1;
    std::uint64_t order;
    bool registered = false;
    mutable std::vector<std::string> complained;
};

// The animators of a World, advanced in creation order once per frame.
class Animation {
public:
    // Animators on unscaled time take unscaledDt; the others dt.
    void Advance(float dt, float unscaledDt);
    std::size_t Count() const;

private:
    friend class Animator;
    void Register(Animator& a);
    void Unregister(Animator& a);

    std::vector<Animator*> animators;  // by creation order; null where removed during an advance
    std::vector<Animator*> incoming;
    bool advancing = false;
};

class AnimationSystem final : public System {
public:
    void Animate(World& world) override;
};

// Provides the Animation service on the world and adds the system that advances it.
Animation& InstallAnimation(World& world);

}  // namespace eng
