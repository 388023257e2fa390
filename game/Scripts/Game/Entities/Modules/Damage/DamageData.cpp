/*
 * Copies an attacker's damage and critical stats into a DamageData; for a null source or one
 * without IStats the numbers keep their zero defaults.
 */
#include "game/Scripts/Game/Entities/Modules/Damage/DamageData.h"

#include "game/Scripts/Game/Entities/Interfaces/IStats.h"

namespace selvane::keldwyn::core {

DamageData DamageUtils::GetDamageDataFromGO(eng::Object* source) {
    DamageData data;
    if (const IStats* stats = source ? source->Get<IStats>() : nullptr) {
        data.Damage = stats->GetDamage();
        data.CriticalDamage = stats->GetCritDamage();
        data.CriticalChance = stats->GetCritChance();
    }
    data.Source = source;
    return data;
}

}  // namespace selvane::keldwyn::core
