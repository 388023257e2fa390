#pragma once

#include <vector>

#include "engine/render/Texture.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "game/Scripts/Game/Entities/Visuals/EntityVisual.h"

namespace selvane::keldwyn::core {

// A tower state's visual: crack textures by health, and either the attack trigger or a direct
// attack start and end.
class TowerVisual : public EntityVisual {
public:
    bool hasAttackAnimation = false;
    float crackTilling = 20;
    std::vector<eng::TextureRef> crackTextureList;

    // 3 at a quarter of health or less, 2 at half, 1 at three quarters, 0 above.
    static int CrackLevel(float normalizedHealth);
    int CurrentCrackLevel() const { return currentCrackLevel; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnHit(const DamageData& damageData, const std::optional<DamageHitData>& damageHitData) override;
    void OnAttack(eng::Object* target, glm::vec3 targetPosition) override;

    void OnAttackStartKeyFrame();
    void OnAttackStopKeyFrame();
    void OnAttackAnimationEndKeyFrame();

private:
    std::string_view baseCrackMapId = eng::props::kBaseCrackMap;
    std::string_view crackTillingId = eng::props::kCrackTilling;
    eng::Ref<IDamageable> damageable;
    int currentCrackLevel = -1;
};

}  // namespace selvane::keldwyn::core
