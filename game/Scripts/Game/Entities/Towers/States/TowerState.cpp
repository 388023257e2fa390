/*
 * Gives each of a tower's state objects its own stats and forwards questions about side, upgrades
 * and targeting to the owning controller. Init must run first: until then Tower() is null, and the
 * accessors fall back to no team, no upgrades and not detectable.
 */
#include "game/Scripts/Game/Entities/Towers/States/TowerState.h"

#include <vector>

#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::core {

void TowerState::Init(TowerStateController& controller) {
    towerStateController = &controller;
    entitySO = controller.entitySO;
    if (!entitySO) {
        // Without a definition there is nothing to compute, so the stats are explicitly emptied.
        SetStats(std::nullopt);
        return;
    }
    StatsManager stats(*entitySO);
    GameData::TeamData teamData;
    if (const GameData* data = GameData::Instance()) teamData = data->GetTeamData(controller.team);
    // This is only a view, so the boost list has to stay alive until GetModifierList has returned.
    std::span<const std::shared_ptr<const BoostSO>> boosts;
    if (teamData.boostSOList) boosts = *teamData.boostSOList;
    std::vector<StatModifier> modifiers =
        UnitController::GetModifierList(teamData.LevelOf(entitySO->id), boosts);
    // The Orc malus joins the level and boost modifiers, so all are applied in one AddModifiers
    // call.
    if (controller.team == Team::Orc) {
        modifiers.emplace_back(-GameConfig::OrcTowerMalus, StatModType::PercentMult, StatType::Health);
        modifiers.emplace_back(-GameConfig::OrcTowerMalus, StatModType::PercentMult, StatType::Damage);
    }
    stats.AddModifiers(modifiers);
    SetStats(std::move(stats));
}

void TowerState::FallOnDeath(eng::ScopedConnections& into) {
    IDamageable* damageable = Get<IDamageable>();
    if (!damageable) return;
    // The caller owns the connection and decides when listening stops.
    into += damageable->OnDeath().Add(this, [this] {
        if (TowerStateController* tower = Tower())
            tower->ChangeState(TowerStateController::EState::Destroyed);
    });
}

Team TowerState::GetTeam() const {
    const TowerStateController* tower = Tower();
    return tower ? tower->GetTeam() : Team::None;
}

bool TowerState::ValidUpgrade(const TowerSO& towerSO) {
    // Focus ends first, while this tower is still in place, because a successful upgrade replaces
    // it.
    UnFocus();
    TowerStateController* tower = Tower();
    return tower && tower->UpgradeTower(towerSO.upgradeId);
}

std::span<const TowerAsset> TowerState::GetUpgrades() const {
    const TowerStateController* tower = Tower();
    if (!tower) return {};
    // The span points into the controller's own vector; changing that list or destroying the tower
    // invalidates it.
    return tower->towerUpgradeList;
}

TowerSkill* TowerState::GetSkill() const {
    return Get<TowerSkill>();
}

bool TowerState::IsDetectable() const {
    const TowerStateController* tower = Tower();
    return tower && tower->IsDetectable;
}

glm::vec3 TowerState::GetDetectionPosition() const {
    return Owner().Position() + glm::vec3(0, DetectionHeight, 0);
}

}  // namespace selvane::keldwyn::core
