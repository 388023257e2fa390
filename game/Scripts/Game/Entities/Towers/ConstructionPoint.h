#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/Entities/Towers/TowerBrain.h"
#include "game/Scripts/Game/Entities/Towers/TowerSketchController.h"

namespace selvane::keldwyn::core {

class HumanPlayerManager;

// An empty slot of the battlefield where a tower can stand: tapped to build, replaced by the
// tower it gets. Its object carries the tag "BuildingPoint".
class ConstructionPoint : public TowerBrain {
public:
    static constexpr const char* Tag = "BuildingPoint";

    Team team = Team::None;
    // The slot's look, hidden while a ghost stands on it.
    eng::Ref<eng::Object> visual;
    // Passed to the tower built here; false marks a mount slot whose tower cannot be targeted.
    bool isDetectable = true;
    // A tower that stands here from the start, for free.
    eng::TemplateRef defaultPfTower;
    bool isTutoConstructionEmitter = false;
    eng::Ref<TowerSketchController> iSketch;

    Team GetTeam() const override { return team; }
    void UnFocus() override;
    void ActiveUpgrade(const TowerSO& towerSO) override;
    // Builds the tower for the human side, which pays for it, and removes the point.
    bool ValidUpgrade(const TowerSO& towerSO) override;
    // The same for any side that pays with elixir (the opponent brain's), without the focus.
    bool BuildFor(HumanPlayerManager& side, const TowerSO& towerSO);
    std::span<const TowerAsset> GetUpgrades() const override;
    bool IsUpgrade() const override { return false; }
    TowerSkill* GetSkill() const override { return nullptr; }
    void CreateSketch(const TowerSO& towerSO);

    // Places the default tower, ready to fight.
    void Start() override;

private:
    void RemoveSketch();
};

}  // namespace selvane::keldwyn::core
