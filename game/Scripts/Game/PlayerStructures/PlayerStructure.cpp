/*
 * Handles what player structures share: boosts to their stats on waking and an explosion on death.
 * OnEnable ties HandleDeath to the damageable's death event and OnDisable unties it, so a disabled
 * structure does not react.
 */
#include "game/Scripts/Game/PlayerStructures/PlayerStructure.h"

#include "game/GameData/Boosts/EBoostType.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "game/Scripts/Game/Explosion/Explosion.h"
#include "game/Scripts/Game/GameManager/GameData.h"

namespace selvane::keldwyn::core {

void PlayerStructure::Awake() {
    EntityController::Awake();
    const GameData* data = GameData::Instance();
    StatsManager* stats = Stats();
    if (!data || !stats) return;
    const GameData::TeamData teamData = data->GetTeamData(GetTeam());
    if (!teamData.boostSOList) return;
    // Each matching boost adds its value to both Health and Damage, and several matching boosts
    // each add their own pair of modifiers. Empty entries and other boost types are passed over.
    for (const auto& boost : *teamData.boostSOList) {
        if (!boost || boost->type != EBoostType::PlayerBaseStructureBoost) continue;
        stats->AddModifier(StatModifier(boost->value, StatModType::PercentMult, StatType::Health));
        stats->AddModifier(StatModifier(boost->value, StatModType::PercentMult, StatType::Damage));
    }
}

void PlayerStructure::OnEnable() {
    if (IDamageable* damageable = Get<IDamageable>())
        deathConnection = damageable->OnDeath().Add(this, [this] { HandleDeath(); });
}

void PlayerStructure::OnDisable() {
    deathConnection.Disconnect();
}

void PlayerStructure::HandleDeath() {
    // Without an explosion template the structure dies with no blast and so no blast damage.
    if (!pfDeathExplosion) return;
    eng::Object& blast =
        GetWorld().Instantiate(*pfDeathExplosion, nullptr, Owner().Position(), glm::quat(1, 0, 0, 0));
    // The blast hits with the structure's own damage and critical values.
    if (Explosion* explosion = blast.Get<Explosion>())
        explosion->SetDamageData(DamageUtils::GetDamageDataFromGO(&Owner()));
}

}  // namespace selvane::keldwyn::core
