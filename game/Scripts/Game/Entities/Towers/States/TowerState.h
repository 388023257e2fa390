#pragma once

#include <span>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Interfaces/IArrowSticking.h"
#include "game/Scripts/Game/Entities/Interfaces/IDetectable.h"
#include "game/Scripts/Game/Entities/Towers/TowerBrain.h"

namespace selvane::keldwyn::core {

class TowerStateController;

// One of a tower's three state objects (construction, fighting, ruin), with its own copy of the
// tower's stats; the tower shows one at a time.
class TowerState : public TowerBrain, public IDetectable, public IArrowSticking {
public:
    // How far above the state's object attacks aim.
    static constexpr float DetectionHeight = 3.0f;

    eng::Ref<eng::Object> stickingTransform;
    // The template's feedback sequence (construction and ruin); the state only starts it.
    eng::Event<> onEnableFeedback;

    TowerStateController* Tower() const { return towerStateController.Get(); }

    // The tower's definition, at its side's level and boosts; an Orc tower has half the health and
    // half the damage.
    void Init(TowerStateController& controller);

    Team GetTeam() const override;
    bool ValidUpgrade(const TowerSO& towerSO) override;
    std::span<const TowerAsset> GetUpgrades() const override;
    bool IsUpgrade() const override { return false; }
    TowerSkill* GetSkill() const override;

    int GetDetectionPriority() const override { return 0; }
    eng::Object* GetStickParent() const override { return stickingTransform.Get(); }
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    bool IsDetectable() const override;
    glm::vec3 GetDetectionPosition() const override;

protected:
    TowerState() = default;
    // The tower turns into its ruin when this state's health runs out.
    void FallOnDeath(eng::ScopedConnections& into);

    eng::Ref<TowerStateController> towerStateController;
};

}  // namespace selvane::keldwyn::core
