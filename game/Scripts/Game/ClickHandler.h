#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace selvane::keldwyn::core {

// Delivers a tap to the world object it sits on (whose collider is on the same object). Each
// handler casts its own ray on a release, so only the handler on the first collider hit fires.
class ClickHandler : public eng::Component {
public:
    // Set in the template.
    eng::LayerMask layerMask = eng::LayerMask::All();
    // After activation, wait for a frame without a release before accepting taps, so the tap
    // that showed the object does not also click it.
    bool emptyInputRequiredForActivation = false;

    eng::Event<> OnClickAction;
    // Last hit of this handler's tap ray.
    std::optional<eng::RaycastHit> Hit;

    bool HasInteraction() const { return hasInteraction; }

    // Raises the click at once, without any of the checks of a real tap.
    void TriggerClick() { OnClickAction.Invoke(); }

    void OnEnable() override;
    void Update() override;

private:
    bool hasInteraction = false;
};

}  // namespace selvane::keldwyn::core
