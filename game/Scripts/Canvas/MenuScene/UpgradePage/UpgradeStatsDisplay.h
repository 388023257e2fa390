#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/GameData/Boosts/BoostSO.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/SliderUnitElixirBoost.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/StatSlot.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::ui {

// The focused unit's preview: its picture, its health and damage per second now with the gain of
// the next level, and its progress toward the next elixir reduction.
class UpgradeStatsDisplay : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<core::StatSlot> healthSlot;
    eng::Ref<core::StatSlot> dpsSlot;
    eng::Ref<core::SliderUnitElixirBoost> sliderUnitElixirBoost;
    eng::Ref<eng::ui::Image> soldierImage;
    eng::Ref<eng::ui::Image> towerImage;
    eng::Ref<tween::ScaleTween> illustrationScaleTween;
    eng::Ref<tween::ScaleTween> statsScaleTween;
    eng::Ref<tween::ScaleTween> upgradeScaleTween;
    eng::Ref<eng::Object> upgradeIconParent;
    eng::TemplateRef pfUpgradeIcon;
    eng::TemplateRef pfElixirIcon;

    // Icons of the upgrade animation, and how far they scatter (canvas units either way).
    static constexpr int UpgradeIconCount = 25;
    static constexpr int ElixirIconCount = 10;
    static constexpr int IconSpread = 500;

    // Without a catalogue card for the focused unit, the preview and picture keep what they show.
    void UpdateUI();
    void UpdateStats(const ::UnitSO* unit);
    void UpdateIllustration(const ::UnitSO* unit);
    // Bound in the scene to the page's focus and upgrade events.
    void PlayNewFocusAnimation();
    void PlayUpgradeAnimation();

    // The preview's two texts for a unit at a level, with the given evolve boosts: health, then
    // damage per second, each followed by the next level's gain in green.
    struct Preview {
        std::string health;
        std::string damagePerSecond;
    };
    static Preview PreviewTexts(const ::UnitSO& unit, int level,
                                std::span<const std::shared_ptr<const core::BoostSO>> boosts,
                                const eng::World* world = nullptr);

private:
    void Scatter(const eng::TemplateRef& pf, int count);
};

}  // namespace selvane::keldwyn::ui
