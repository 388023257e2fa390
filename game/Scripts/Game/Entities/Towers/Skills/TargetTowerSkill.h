#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"

namespace selvane::keldwyn::core {

// A skill placed by a tap: once activated and charged, the next tap on the clickable layers within
// the tower's reach fires it there; a tap out of reach leaves a refusal marker and the skill waits on.
class TargetTowerSkill : public TowerSkill {
public:
    // How long a refusal marker stays, seconds of game time.
    static constexpr double NopeDuration = 4.0;
    // World units by which a tap may miss the edge of the reach and still count as on it.
    static constexpr float RangeTolerance = 1e-3f;

    // Set in the template: what a target tap can hit, the marker where a strike is aimed and the
    // one where a refused tap lands.
    eng::LayerMask clickLayerMask = eng::LayerMask::All();
    eng::TemplateRef pfWarning;
    eng::TemplateRef pfNope;

    // Fires at the point (once the waiting ends): the marker, the charge spent, the strike. A skill
    // that cannot fire now ends its waiting and keeps its charge.
    void ActiveSkill(glm::vec3 position);

    // Waits for its tap.
    void Update() override;
    // Hidden while waiting: the waiting is cancelled.
    void OnDisable() override { Cancel(); }

protected:
    TargetTowerSkill() = default;
    virtual bool CanPlayTargetSkill() const { return true; }
    virtual void PlayTargetSkill(glm::vec3 position) = 0;
};

}  // namespace selvane::keldwyn::core
