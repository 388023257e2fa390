/*
 * Computes and draws the preview of the selected unit. UpdateUI looks the unit up once, passes it
 * to the texts and the picture, then sets the slider from the saved level. PreviewTexts works out
 * the stats at the current level and at the one above with the same boosts, so the difference is
 * what the level alone adds. The two animation methods start tweens, and an upgrade also scatters
 * icons; neither changes the texts.
 */
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradeStatsDisplay.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"
#include "game/Scripts/Game/Entities/Stats/StatsManager.h"
#include "game/Scripts/Game/Entities/UnitController.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::ui {

namespace {

constexpr const char* kGainOpen = "<color=#00FF00> +";
constexpr const char* kGainClose = "</color>";

struct Stats {
    float health, damage, attackSpeed;
};

// A new StatsManager is built for each call, so the modifiers of one level never pile up on those
// of another.
Stats StatsAt(const ::UnitSO& unit, int level, std::span<const std::shared_ptr<const core::BoostSO>> boosts) {
    core::StatsManager stats(unit);
    stats.AddModifiers(core::UnitController::GetModifierList(level, boosts));
    return {stats.GetStatValue(core::StatType::Health), stats.GetStatValue(core::StatType::Damage),
            stats.GetStatValue(core::StatType::AttackSpeed)};
}

// The decimal separator of the selected language ("." without one).
std::string DecimalSeparator(const eng::World* world) {
    const auto* loc = world ? world->Find<eng::loc::Localization>() : nullptr;
    if (!loc || !loc->SelectedLocale()) return ".";
    // The separator is whatever stands between the first 0 and the last 5: "0,5" gives ",". A
    // format without the leading zero, such as ".5", or with nothing between the digits falls back
    // to ".".
    const std::string half = loc->FormatNumber(0.5);  // "0.5", "0,5"
    const auto first = half.find('0'), last = half.rfind('5');
    return first != std::string::npos && last != std::string::npos && last > first + 1
               ? half.substr(first + 1, last - first - 1)
               : ".";
}

// Two decimals at most, ties to even, in the shortest form: 12.5, not 12.50.
std::string TwoDecimals(float value, const eng::World* world) {
    // Under the default rounding mode 0.125 becomes 12.5, then 12, and so 0.12.
    const double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    // The text still has its point here, so trimming stops there and keeps the zeros of whole
    // numbers: "100.00" becomes "100." and then "100".
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    // A tiny negative value such as -0.001 rounds to negative zero, prints as "-0.00" and is
    // trimmed to "-0".
    if (text == "-0") text = "0";
    // The separator is swapped last, because the trimming above looks for ".".
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, DecimalSeparator(world));
    return text;
}

// Ids the database does not know are skipped. Without a save or a database the list is empty, and
// the preview then shows the stats without evolve boosts.
std::vector<std::shared_ptr<const core::BoostSO>> EvolveBoosts() {
    std::vector<std::shared_ptr<const core::BoostSO>> boosts;
    core::SaveController* save = core::SaveController::Instance();
    const core::SODatabase* database = core::SODatabase::Instance();
    if (!save || !database) return boosts;
    for (const int id : save->GetBoosts())
        if (auto boost = database->GetBoostById(id)) boosts.push_back(std::move(boost));
    return boosts;
}

void Play(const eng::Ref<tween::ScaleTween>& tween) {
    if (tween::ScaleTween* t = tween.Get()) t->StartSequence();
}

}  // namespace

UpgradeStatsDisplay::Preview UpgradeStatsDisplay::PreviewTexts(
    const ::UnitSO& unit, int level, std::span<const std::shared_ptr<const core::BoostSO>> boosts,
    const eng::World* world) {
    const Stats now = StatsAt(unit, level, boosts);
    const Stats next = StatsAt(unit, level + 1, boosts);
    const float dps = now.damage * now.attackSpeed;
    // The gain is the difference of two products, so growth in either damage or attack speed
    // counts: 10 damage at 1.5 is 15, 12 at 1.5 is 18, and the gain is 3.
    const float dpsGain = next.damage * next.attackSpeed - dps;
    Preview p;
    // The space and plus sit inside the color tag. Health 120 rising to 132 reads
    // "120<color=#00FF00> +12</color>".
    p.health = std::to_string(core::TruncToInt(now.health)) + kGainOpen +
               std::to_string(core::TruncToInt(next.health - now.health)) + kGainClose;
    // The current value keeps up to two decimals, while the gain is rounded to a whole number
    // before the conversion: 2.6 reaches it as 3. The health gain is converted without that
    // rounding.
    p.damagePerSecond = TwoDecimals(dps, world) + kGainOpen +
                        std::to_string(core::TruncToInt(std::nearbyint(dpsGain))) + kGainClose;
    return p;
}

void UpgradeStatsDisplay::UpdateUI() {
    const int id = UpgradePage::SelectedUnitId;
    const std::shared_ptr<const ::UnitSO> unit = UpgradePage::FindUnit(id);
    // Both calls return at once on null. The slider part below still runs without a unit, using
    // the level the save gives for the id.
    UpdateStats(unit.get());
    UpdateIllustration(unit.get());
    core::SaveController* save = core::SaveController::Instance();
    const int level = save ? save->GetEntityLevel(id) : 1;
    if (core::SliderUnitElixirBoost* slider = sliderUnitElixirBoost.Get()) {
        // The progress is the last digit of the level: level 23 gives 3, and level 30 starts again
        // at 0.
        slider->SetBoostValue(static_cast<float>(level % 10));
        // What every tenth level takes off the unit's price.
        slider->SetReductionAmount(core::GameConfig::GetElixirReduction(core::GameConfig::IsTowerId(id), 10));
    }
}

void UpgradeStatsDisplay::UpdateStats(const ::UnitSO* unit) {
    if (!unit) return;
    core::SaveController* save = core::SaveController::Instance();
    const int level = save ? save->GetEntityLevel(unit->id) : 1;
    const auto boosts = EvolveBoosts();
    const Preview p = PreviewTexts(*unit, level, boosts, &GetWorld());
    if (core::StatSlot* s = healthSlot.Get()) s->SetText(p.health);
    if (core::StatSlot* s = dpsSlot.Get()) s->SetText(p.damagePerSecond);
}

void UpgradeStatsDisplay::UpdateIllustration(const ::UnitSO* unit) {
    if (!unit) return;
    const bool tower = core::GameConfig::IsTowerId(unit->id);
    eng::ui::Image* shown = tower ? towerImage.Get() : soldierImage.Get();
    // The other kind's image is hidden before the check for a missing one, so a tower never leaves
    // the soldier's picture showing, even when no tower image is set.
    if (eng::ui::Image* hidden = tower ? soldierImage.Get() : towerImage.Get())
        hidden->Owner().SetActive(false);
    if (!shown) return;
    shown->Owner().SetActive(true);
    shown->sprite = unit->uiSprite;
    // The native size comes from the sprite, so this must follow its assignment.
    shown->SetNativeSize();
}

void UpgradeStatsDisplay::PlayNewFocusAnimation() {
    Play(illustrationScaleTween);
    Play(statsScaleTween);
    if (core::SliderUnitElixirBoost* slider = sliderUnitElixirBoost.Get()) slider->PlayScaleAnimation();
}

void UpgradeStatsDisplay::PlayUpgradeAnimation() {
    Play(statsScaleTween);
    Play(upgradeScaleTween);
    if (core::SliderUnitElixirBoost* slider = sliderUnitElixirBoost.Get()) slider->PlayScaleAnimation();
    Scatter(pfUpgradeIcon, UpgradeIconCount);
    // The button raises the upgrade event after paying, so the level read here is the new one:
    // going from 19 to 20 adds the elixir icons, going from 20 to 21 does not.
    const int id = UpgradePage::SelectedUnitId;
    core::SaveController* save = core::SaveController::Instance();
    // The elixir price has just dropped at this level.
    if (UpgradePage::FindUnit(id) && save && save->GetEntityLevel(id) % 10 == 0)
        Scatter(pfElixirIcon, ElixirIconCount);
}

// Does nothing without a template or a parent. The icons are not tracked here, so their removal
// has to come from elsewhere. The two offsets are drawn separately, which fills a square around
// the parent's anchor point and not a circle.
void UpgradeStatsDisplay::Scatter(const eng::TemplateRef& pf, int count) {
    eng::Object* parent = upgradeIconParent.Get();
    if (!pf || !parent) return;
    eng::Random& random = eng::Random::Global();
    for (int i = 0; i < count; ++i) {
        eng::Object& icon = GetWorld().Instantiate(*pf, parent);
        const float x = static_cast<float>(random.Range(-IconSpread, IconSpread));
        const float y = static_cast<float>(random.Range(-IconSpread, IconSpread));
        if (auto* rect = icon.Get<eng::ui::RectTransform>()) {
            rect->anchoredPosition = {x, y};
        } else {
            icon.SetLocalPosition({x, y, 0});
        }
    }
}

}  // namespace selvane::keldwyn::ui
