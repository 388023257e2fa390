/*
 * Ties a bar to one boss: it clears shield bars left under the shield parent, shows the current
 * health, subscribes to later changes and then creates a child bar for each shield layer. From
 * then on the health bar and the shield bars each follow their own event. A boss without a health
 * module gets no further than the clearing.
 */
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBar.h"

#include "game/Scripts/Canvas/GameScene/Game/BossHealthBarShield.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

void BossHealthBar::SetBoss(core::SoldierController& boss) {
    if (eng::Object* parent = shieldParent.Get())
        core::Utils::ClearChildrenOfParent<BossHealthBarShield>(*parent);
    core::HealthModule* health = boss.Get<core::HealthModule>();
    if (!health) return;
    health->Init(false);
    SetValue(health->GetNormalizedValue(), false);
    // The listener ignores the event's two numbers and asks the module for its ratio, through a
    // reference so that a module that has gone is skipped.
    eng::Ref<core::HealthModule> module = health;
    health->HealthSystem().OnCurrentValueChangedEvent.Add(this, [this, module](float, float) {
        if (module) SetValue(module->GetNormalizedValue(), true);
    });
    if (!pfShield || !shieldParent) return;
    // The last shield of the stack is its top: it takes the hits first and shows first.
    const auto& shields = health->ArmorSystemStack();
    // Walked backwards to put the top first: a stack of A, B, C creates the bars C, B, A.
    for (auto it = shields.rbegin(); it != shields.rend(); ++it) {
        eng::Object& created = GetWorld().Instantiate(*pfShield, shieldParent.Get());
        if (auto* bar = created.Get<BossHealthBarShield>())
            bar->SetArmorSystem(**it);
        else
            eng::Log::Error("Shield bar template " + pfShield->name + " has no shield bar");
    }
}

}  // namespace selvane::keldwyn::ui
