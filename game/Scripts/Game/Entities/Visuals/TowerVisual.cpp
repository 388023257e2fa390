/*
 * Shows a tower's damage and carries out its attacks. The crack level is polled from health in
 * Update, not taken from hit events, so it also falls again when health rises. An attack takes one
 * of two routes: the animation's key frames call the parent's attack method, or, without an
 * animation, OnAttack calls it directly.
 */
#include "game/Scripts/Game/Entities/Visuals/TowerVisual.h"

#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"

namespace selvane::keldwyn::core {

int TowerVisual::CrackLevel(float v) {
    // The bounds are inclusive and tested from the lowest up: 0.5 fails this test and gives 2,
    // while 0.76 passes them all and gives 0.
    if (v <= 0.25f) return 3;
    if (v <= 0.5f) return 2;
    if (v <= 0.75f) return 1;
    return 0;
}

void TowerVisual::Awake() {
    RegisterAttackKeyFrames<TowerVisual>();
    EntityVisual::Awake();
    if (const eng::Object* p = Parent()) damageable = p->Get<IDamageable>();
}

void TowerVisual::Start() {
    // The base puts the team material on first; the tiling has to follow, or it would be written
    // to a material that is then replaced.
    EntityVisual::Start();
    for (const auto& renderer : meshRenderer) {
        if (auto* r = renderer.Get()) r->Material().SetFloat(crackTillingId, crackTilling);
    }
}

void TowerVisual::Update() {
    const IDamageable* d = damageable.Get();
    if (!d) return;
    const int level = CrackLevel(d->GetNormalizedValue());
    // A level without a texture leaves the last one in place, and an empty list turns cracks off.
    // The initial -1 matches no level, so level 0 also gets its texture.
    if (level >= static_cast<int>(crackTextureList.size()) || level == currentCrackLevel) return;
    currentCrackLevel = level;
    for (const auto& renderer : meshRenderer) {
        if (auto* r = renderer.Get()) {
            r->Material().SetTexture(baseCrackMapId, crackTextureList[static_cast<std::size_t>(level)]);
        }
    }
}

void TowerVisual::OnHit(const DamageData& damageData, const std::optional<DamageHitData>& damageHitData) {
    EntityVisual::OnHit(damageData, damageHitData);
    if (eng::Animator* a = GetAnimator()) a->SetTrigger("OnHit");
}

void TowerVisual::OnAttack(eng::Object* target, glm::vec3 targetPosition) {
    EntityVisual::OnAttack(target, targetPosition);
    if (hasAttackAnimation) {
        if (eng::Animator* a = GetAnimator()) a->SetTrigger("OnAttack");
        return;
    }
    // No animation to drive it: the shot fires in this frame.
    if (auto* method = BattleMethodOf(Parent())) {
        // Start and end come back to back; OnAttackStop is not called on this route.
        method->OnAttackStart();
        method->OnAttackEnd();
    }
}

void TowerVisual::OnAttackStartKeyFrame() {
    if (auto* method = BattleMethodOf(Parent())) method->OnAttackStart();
}

void TowerVisual::OnAttackStopKeyFrame() {
    if (auto* method = BattleMethodOf(Parent())) method->OnAttackStop();
}

void TowerVisual::OnAttackAnimationEndKeyFrame() {
    if (auto* method = BattleMethodOf(Parent())) method->OnAttackEnd();
}

}  // namespace selvane::keldwyn::core
