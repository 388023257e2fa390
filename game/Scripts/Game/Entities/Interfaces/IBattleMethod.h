#pragma once

#include <glm/glm.hpp>

namespace eng {
class Object;
}

namespace selvane::keldwyn::core {

// One attack, driven by the targeting module (begin) and the visual's key frames (start, stop, end).
class IBattleMethod {
public:
    virtual ~IBattleMethod() = default;
    // The damaging moment of an attack begins.
    virtual void OnAttackStart() = 0;
    // The damaging window ends.
    virtual void OnAttackStop() = 0;
    // An attack on this target (null for a ground point) is launched.
    virtual void OnAttackBegin(eng::Object* target, glm::vec3 targetPosition) = 0;
    // The attack's animation has ended.
    virtual void OnAttackEnd() = 0;
    // A new attack may be launched.
    virtual bool IsAvailable() const = 0;
};

}  // namespace selvane::keldwyn::core
