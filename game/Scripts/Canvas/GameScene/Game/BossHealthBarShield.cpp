#include "game/Scripts/Canvas/GameScene/Game/BossHealthBarShield.h"

namespace selvane::keldwyn::ui {

namespace {

float Ratio(float current, float maximum) {
    return maximum == 0 ? 0 : current / maximum;
}

}  // namespace

void BossHealthBarShield::SetArmorSystem(SliderSystem& armorSystem) {
    SetValue(Ratio(armorSystem.CurrentValue(), armorSystem.MaxValue()), false);
    // The shield bar raises this from inside itself, so it is alive whenever the listener runs.
    SliderSystem* shield = &armorSystem;
    armorSystem.OnCurrentValueChangedEvent.Add(this, [this, shield](float, float current) {
        const float ratio = Ratio(current, shield->MaxValue());
        SetValue(ratio, true);
        if (ratio <= 0) AutodDestroy();
    });
}

void BossHealthBarShield::AutodDestroy() {
    GetWorld().Destroy(Owner());
}

}  // namespace selvane::keldwyn::ui
