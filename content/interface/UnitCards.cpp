#include "content/interface/UnitCards.h"

#include <string>

#include "content/interface/Elements.h"
#include "content/interface/UnitPictures.h"
#include "content/templates/BattleTemplates.h"
#include "content/templates/Sounds.h"
#include "content/templates/TowerTemplates.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace content {

namespace ui = selvane::keldwyn::ui;

namespace {

constexpr glm::vec4 kHumanBlue{0.16f, 0.36f, 0.78f, 1};
constexpr glm::vec4 kCardFill{0.10f, 0.16f, 0.30f, 1};

}  // namespace

eng::TemplateRef UnitCardTemplate(const std::shared_ptr<const ::UnitSO>& unit, eng::TemplateRef pfUnit) {
    return eng::MakeTemplate("Card" + std::to_string(unit->id), [unit, pfUnit](eng::Object& o) {
        eng::World& world = o.GetWorld();
        Place(o, {0.5f, 0}, {0, 0}, {190, 250}, {0.5f, 0});
        auto& frame = Picture(o, kHumanBlue, {}, true);
        auto& button = o.Add<eng::ui::Button>();
        AddButtonSound(o);
        auto& card = o.Add<ui::UnitCard>();
        card.unitSO = unit;
        card.pfUnit = pfUnit;
        card.button = &button;
        card.frame = &frame;
        button.onClick.Add(&card, [c = &card] { c->OnClick(); });

        eng::Object& content = world.Create("Content", &o);
        Stretch(content).sizeDelta = {-14, -14};
        Picture(content, kCardFill);
        card.content = &content;
        eng::Object& portrait = world.Create("Portrait", &content);
        Place(portrait, {0.5f, 1}, {0, -14}, {124, 124}, {0.5f, 1});
        Picture(portrait, kWhite, unit->uiSprite);
        eng::Object& name = world.Create("NameArea", &content);
        Place(name, {0.5f, 0}, {0, 62}, {176, 34}, {0.5f, 0});
        Localize(Label(world, name, "Name", "", 26), unit->titleLS);

        eng::Object& cost = world.Create("Cost", &content);
        Place(cost, {0.5f, 0}, {0, 8}, {150, 48}, {0.5f, 0});
        Picture(cost, {0, 0, 0, 0.45f});
        eng::Object& drop = world.Create("ElixirIcon", &cost);
        Place(drop, {0, 0.5f}, {6, 0}, {40, 40}, {0, 0.5f});
        Picture(drop, kWhite, "ElixirDrop");
        eng::Object& amount = world.Create("Amount", &cost);
        Place(amount, {0, 0.5f}, {48, 0}, {96, 44}, {0, 0.5f});
        auto& costText = amount.Add<eng::ui::Text>();
        costText.fontSize = 34;
        costText.alignment = eng::ui::TextAnchor::MiddleCenter;
        costText.raycastTarget = false;
        card.elixirCostText = &costText;
        auto& pulse = amount.Add<selvane::keldwyn::tween::ScaleTween>();
        pulse.duration = 0.25f;
        pulse.loopAmount = 2;
        pulse.loopType = eng::LoopType::Yoyo;
        card.elixirCostScaleTween = &pulse;

        // The upgrade screens' level badge (top left) and upgrade mark (top right), hidden in battle.
        eng::Object& level = world.Create("LevelFrame", &o);
        Place(level, {0, 1}, {-6, 6}, {64, 64}, {0, 1});
        card.levelFrame = &Picture(level, kGold);
        card.levelDefaultSprite = "";
        card.levelMaxSprite = "Star";
        auto& levelText = Label(world, level, "Level", "", 30);
        levelText.color = {0.15f, 0.1f, 0.02f, 1};
        card.levelValueText = &levelText;
        level.SetActive(false);
        eng::Object& upgrade = world.Create("UpgradeIcon", &o);
        Place(upgrade, {1, 1}, {8, 8}, {46, 46}, {1, 1});
        Picture(upgrade, kWhite, std::string(UpgradeMarkSprite));
        upgrade.SetActive(false);
        card.upgradeIcon = &upgrade;

        // Darkens the card from the top by the share of elixir still missing.
        eng::Object& loading = world.Create("Loading", &o);
        Stretch(loading);
        auto& overlay = Picture(loading, {0, 0, 0, 0.55f});
        overlay.type = eng::ui::ImageType::Filled;
        overlay.fillMethod = eng::ui::FillMethod::Vertical;
        overlay.fillOrigin = 1;
        card.loading = &overlay;

        eng::Object& selection = world.Create("SelectionFrame", &o);
        Stretch(selection).sizeDelta = {10, 10};
        Picture(selection, {1, 0.9f, 0.3f, 0.5f});
        selection.SetActive(false);
        card.selectionFrame = &selection;
    });
}

void AddUnitCards(eng::World& world, const GameContent& content) {
    auto* catalogue = world.FindFirst<ui::GUIAssets>();
    if (!catalogue) {
        eng::Log::Error("The scene has no interface catalogue; no unit cards");
        return;
    }
    ui::GUIAssets& assets = *catalogue;
    const Definitions& definitions = content.definitions;
    for (const auto& unit : definitions.soDatabase.soldierSOList)
        assets.cards.push_back(
            {unit->id, UnitCardTemplate(unit, SoldierTemplateOf(definitions, unit, true))});
    for (const auto& tower : definitions.soDatabase.towerSOList) {
        eng::TemplateRef pf;
        if (content.towers)
            for (const auto& base : content.towers->humanBaseTowers)
                if (base.towerSO == tower) pf = base.pf;
        assets.cards.push_back({tower->id, UnitCardTemplate(tower, std::move(pf))});
    }
}

}  // namespace content
