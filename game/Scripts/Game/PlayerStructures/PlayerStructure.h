#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/EntityController.h"
#include "game/Scripts/Game/Entities/Interfaces/IArrowSticking.h"
#include "game/Scripts/Game/Entities/Interfaces/IDetectable.h"

namespace selvane::keldwyn::core {

// A base building of a side: an entity with stats, a health module, a death explosion and the
// side's base-structure boost.
class PlayerStructure : public EntityController, public IDetectable, public IArrowSticking {
public:
    core::Team team = core::Team::None;
    eng::TemplateRef pfDeathExplosion;

    Team GetTeam() const override { return team; }
    int GetDetectionPriority() const final { return 0; }
    bool IsDetectable() const override { return true; }
    glm::vec3 GetDetectionPosition() const final { return Owner().Position() + glm::vec3(0, 1.5f, 0); }
    eng::Object* GetStickParent() const final { return nullptr; }

    void Awake() override;
    void Start() override { EntityController::Start(); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void HandleDeath();

private:
    eng::Connection deathConnection;
};

}  // namespace selvane::keldwyn::core
