/*
 * Turns attacks into lost health, with shield bars absorbing damage first. Init sizes the health
 * bar and the shields from the object's IStats. TakeDamage then filters friendly fire, rolls the
 * critical, lets ApplyDamage drain the shields before the health, and raises the hit events. Death
 * is not handled at the hit: Update notices the empty health bar, raises the death events and may
 * destroy the object.
 */
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"
#include "game/Scripts/Game/Entities/Interfaces/IStats.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::core {

eng::Event<int, glm::vec3, bool, eng::Object&> HealthModule::OnStaticHitEvent;

void HealthModule::Init(bool force) {
    if (isInit && !force) return;
    isInit = true;
    const IStats* stats = Get<IStats>();
    if (!stats) return;
    healthSystem.SetMaxValue(stats->GetHealth());
    // With 100 health and a malus of 20 the bar starts at 80 of 100. The maximum must be set
    // before the shields are pushed, since PushShield takes half of it.
    healthSystem.SetCurrentValue(stats->GetHealth() - malusHealth);
    // A forced run must not stack new shields on the old ones.
    const bool shielded = HasShield();
    armorSystemStack.clear();
    const int layers = std::min(stats->GetArmor(), GameConfig::MaxArmor);
    for (int i = 0; i < layers; ++i)
        PushShield();
    ShieldMayHaveChanged(shielded);
}

// Callers read the state before their change and call this once after it, so a forced Init that
// swaps old shields for new ones raises no event.
void HealthModule::ShieldMayHaveChanged(bool before) {
    if (HasShield() != before) OnShieldEvent.Invoke(HasShield());
}

void HealthModule::PushShield() {
    if (armorSystemStack.size() >= static_cast<std::size_t>(GameConfig::MaxArmor)) return;
    auto shield = std::make_unique<SliderSystem>();
    const float size = 0.5f * healthSystem.MaxValue();
    shield->SetMaxValue(size);
    shield->SetCurrentValue(size);
    armorSystemStack.push_back(std::move(shield));
}

void HealthModule::AddArmor(int count) {
    const bool shielded = HasShield();
    for (int i = 0; i < std::min(count, GameConfig::MaxArmor); ++i)
        PushShield();
    ShieldMayHaveChanged(shielded);
}

void HealthModule::TakeDamage(const DamageData& damageData, std::optional<DamageHitData> damageHitData) {
    const IEntity* self = Get<IEntity>();
    // A hit is dropped as friendly only when both sides have a team to compare: a missing source,
    // or one without IEntity, still hurts.
    if (!damageData.HasTeamDamage && self) {
        const eng::Object* source = damageData.Source.Get();
        const IEntity* attacker = source ? source->Get<IEntity>() : nullptr;
        if (attacker && attacker->GetTeam() == self->GetTeam()) return;
    }
    // Hits that land between the killing one and the next Update are ignored and raise no events.
    if (healthSystem.CurrentValue() <= 0) return;

    const bool critical = damageData.CriticalChance >= 100 ||
                          eng::Random::Global().Value01() < damageData.CriticalChance / 100.0f;
    const float raw = critical ? damageData.Damage * damageData.CriticalDamage : damageData.Damage;
    const int damage = TruncToInt(raw);

    ApplyDamage(damage);
    onHit.Invoke(damageData, damageHitData);
    OnStaticHitEvent.Invoke(damage, Owner().Position() + glm::vec3(0, 3, 0), critical, Owner());
    // Counts the full rolled damage, including what the shields absorbed and what exceeded the
    // health left.
    if (self && self->GetTeam() == Team::Orc) {
        if (::GameManager* manager = ::GameManager::Instance()) {
            if (GameMetadataManager* counters = manager->GameMetadataManager())
                counters->DamageDealt = SaturatingAdd(counters->DamageDealt, damage);
        }
    }
    OnHitEvent.Invoke();
}

void HealthModule::ApplyDamage(int damage) {
    float remaining = static_cast<float>(damage);
    const bool shielded = HasShield();
    while (!armorSystemStack.empty()) {
        SliderSystem& top = *armorSystemStack.back();
        const float before = top.CurrentValue();
        top.SetCurrentValue(before - remaining);
        if (top.GetNormalizedValue() <= 0) armorSystemStack.pop_back();
        // With two bars of 50, a hit of 70 breaks the top one, carries 20 over, leaves 30 in the
        // next and returns before health is touched. A hit of exactly 50 breaks one bar and also
        // ends here.
        if (remaining - before <= 0) {
            ShieldMayHaveChanged(shielded);
            return;
        }
        remaining -= before;
    }
    ShieldMayHaveChanged(shielded);
    healthSystem.SetCurrentValue(healthSystem.CurrentValue() - remaining);
}

void HealthModule::Heal(int amount) {
    healthSystem.SetCurrentValue(healthSystem.CurrentValue() + static_cast<float>(amount));
    onHeal.Invoke(amount);
}

void HealthModule::Heal(int amount, eng::Object*) {
    Heal(amount);
}

int HealthModule::GetCurrentHealth() const {
    return TruncToInt(healthSystem.CurrentValue());
}

int HealthModule::GetMaxHealth() const {
    return TruncToInt(healthSystem.MaxValue());
}

void HealthModule::Start() {
    Init(false);
}

void HealthModule::Update() {
    if (healthSystem.CurrentValue() > 0) return;
    SetEnabled(false);
    onDeath.Invoke();
    OnKillEvent.Invoke();
    if (destroyOnDeath) GetWorld().Destroy(Owner());
}

}  // namespace selvane::keldwyn::core
