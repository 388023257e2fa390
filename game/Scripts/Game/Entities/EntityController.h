#pragma once

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "game/GameData/EntitySO.h"
#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"
#include "game/Scripts/Game/Entities/Interfaces/IStats.h"
#include "game/Scripts/Game/Entities/Stats/StatsManager.h"

namespace selvane::keldwyn::core {

// The base of every battle entity: its unit definition and the stats built from it.
// Stat reads are never cached; an entity without stats reads 0.
class EntityController : public eng::Component, public IEntity, public IStats {
public:
    std::shared_ptr<const EntitySO> entitySO;

    StatsManager* Stats() { return stats ? &*stats : nullptr; }
    const StatsManager* Stats() const { return stats ? &*stats : nullptr; }
    void SetStats(std::optional<StatsManager> value) { stats = std::move(value); }
    // Builds the stats once a definition is known; existing stats stay.
    void InitStats();
    void SetUnitSO(std::shared_ptr<const EntitySO> definition);

    void Awake() override;
    void Start() override {}

    eng::InstanceId GetInstanceId() const final;
    Team GetTeam() const override { return Team::None; }
    int GetArmor() const final;
    float GetAttackSpeed() const override;
    float GetCritChance() const override;
    float GetCritDamage() const override;
    float GetDamage() const override;
    // Detection and maximum range grow with the entity's world scale; the minimum range does not.
    float GetDetectionRange() const override;
    float GetHealth() const override;
    float GetMaxRange() const override;
    float GetMinRange() const override;

protected:
    float StatValue(StatType type) const;

private:
    std::optional<StatsManager> stats;
};

}  // namespace selvane::keldwyn::core
