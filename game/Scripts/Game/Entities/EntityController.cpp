/*
 * Builds an entity's stats from its unit definition and answers the stat getters from them.
 * SetUnitSO and Awake both go through InitStats, so the stats appear at whichever call first finds
 * a definition. Each getter reads through StatValue at the time of the call.
 */
#include "game/Scripts/Game/Entities/EntityController.h"

#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::core {

void EntityController::InitStats() {
    // Stats already built are kept, so a second definition passed to SetUnitSO replaces entitySO
    // but not the stats.
    if (entitySO && !stats) stats.emplace(*entitySO);
}

void EntityController::SetUnitSO(std::shared_ptr<const EntitySO> definition) {
    entitySO = std::move(definition);
    InitStats();
}

void EntityController::Awake() {
    InitStats();
}

eng::InstanceId EntityController::GetInstanceId() const {
    return Owner().Id();
}

float EntityController::StatValue(StatType type) const {
    return stats ? stats->GetStatValue(type) : 0.0f;
}

int EntityController::GetArmor() const {
    return TruncToInt(StatValue(StatType::Armor));
}

float EntityController::GetAttackSpeed() const {
    return StatValue(StatType::AttackSpeed);
}

float EntityController::GetCritChance() const {
    return StatValue(StatType::CriticalChance);
}

float EntityController::GetCritDamage() const {
    return StatValue(StatType::CriticalDamage);
}

float EntityController::GetDamage() const {
    return StatValue(StatType::Damage);
}

float EntityController::GetDetectionRange() const {
    // A range of 10 at an x scale of 1.5 gives 15; the other axes do not count.
    return StatValue(StatType::DetectionRange) * Owner().LossyScale().x;
}

float EntityController::GetHealth() const {
    return StatValue(StatType::Health);
}

float EntityController::GetMaxRange() const {
    return StatValue(StatType::MaxAttackRange) * Owner().LossyScale().x;
}

float EntityController::GetMinRange() const {
    return StatValue(StatType::MinAttackRange);
}

}  // namespace selvane::keldwyn::core
