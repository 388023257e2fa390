/*
 * Builds the cards that stand for soldiers and towers and lists them in the interface's catalogue.
 * UnitCardTemplate lays out the pictures and texts from back to front and hands the parts that
 * change later to the UnitCard component on the root. AddUnitCards pairs each unit with the
 * template it puts on the field and appends the card under the unit's id.
 */
#include "content/interface/UnitCards.h"

#include <string>

#include "content/interface/MenuStyle.h"
#include "content/templates/BattleTemplates.h"
#include "content/templates/Sounds.h"
#include "content/templates/TowerTemplates.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace content {

namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

constexpr glm::vec2 kCardSize{200, 270};
constexpr glm::vec4 kFrame{0.23f, 0.45f, 0.92f, 1};

// The portrait's backdrop: the unit's own colour, darkened.
glm::vec4 UnitColour(int id) {
    // A soldier with a new id gets the towers' grey until it has a case here.
    switch (id) {
        case 1:
            return {0.20f, 0.46f, 0.24f, 1};  // archer
        case 2:
            return {0.62f, 0.36f, 0.14f, 1};  // spearman
        case 3:
            return {0.38f, 0.43f, 0.52f, 1};  // knight
        case 4:
            return {0.40f, 0.22f, 0.60f, 1};  // mage
        default:
            return {0.30f, 0.33f, 0.40f, 1};  // towers
    }
}

}  // namespace

// The unit must not be null, as its id is read at once for the template's name. The builder keeps
// a shared pointer to it, so the data lives as long as the template does.
eng::TemplateRef UnitCardTemplate(const std::shared_ptr<const ::UnitSO>& unit, eng::TemplateRef pfUnit) {
    return eng::MakeTemplate("Card" + std::to_string(unit->id), [unit, pfUnit](eng::Object& root) {
        auto& rect = Rect(root);
        rect.sizeDelta = kCardSize;
        // Invisible, but it makes the whole rectangle take taps, gaps and rounded corners
        // included.
        Fill(root, {0, 0, 0, 0}, 0, true);
        auto& card = root.Add<ui::UnitCard>();
        card.unitSO = unit;
        card.pfUnit = pfUnit;
        auto& button = root.Add<eng::ui::Button>();
        card.button = &button;
        button.onClick.Add(&card, [c = &card] { c->OnClick(); });
        AddButtonSound(root);

        // A negative inset of 12 makes this 224 x 294, and as the frame is created after it, only
        // the rim shows around the card.
        eng::Object& selection = Stretched(root, "SelectionFrame", -12);
        Fill(selection, colour::Gold, radius::Large);
        selection.SetActive(false);
        card.selectionFrame = &selection;
        eng::Object& frame = Stretched(root, "Frame");
        card.frame = &Fill(frame, kFrame, radius::Medium);

        eng::Object& content = Stretched(root, "Content", size::Edge);
        // The radius shrinks by the edge's width so that the inner and outer corners stay
        // parallel.
        Fill(content, colour::Panel, radius::Medium - size::Edge);
        card.content = &content;
        eng::Object& portrait = Element(content, "Portrait", {0.5f, 1}, {0, -8}, {172, 144}, {0.5f, 1});
        Fill(portrait, UnitColour(unit->id), radius::Small);
        // The unit's colour, lit from behind the figure.
        const glm::vec3 lit = glm::min(glm::vec3(UnitColour(unit->id)) * 2.2f, glm::vec3(1));
        // The factor of 2.2 can pass full brightness, hence the cap: the archer's green, 0.46,
        // would become 1.012 and is held at 1, while its red goes from 0.20 to 0.44.
        Fill(Stretched(portrait, "Glow"), glm::vec4(lit, 0.9f)).sprite = "PortraitGlow";
        Icon(Stretched(portrait, "Picture", 4), unit->uiSprite);
        eng::ui::Text& name = Caption(Element(content, "Name", {0.5f, 0}, {0, 58}, {184, 34}, {0.5f, 0}),
                                      font::Small, unit->titleLS);
        // Long names, in any language, shrink to one line.
        name.resizeTextForBestFit = true;
        name.resizeTextMinSize = 16;
        name.resizeTextMaxSize = font::Small;

        eng::Object& cost = Element(content, "Cost", {0.5f, 0}, {0, 8}, {150, 46}, {0.5f, 0});
        Fill(cost, colour::Well, 23);
        Icon(Element(cost, "ElixirIcon", {0, 0.5f}, {4, 0}, {42, 42}, {0, 0.5f}), "ElixirDrop");
        eng::Object& amount = Element(cost, "Amount", {0, 0.5f}, {48, 0}, {96, 44}, {0, 0.5f});
        card.elixirCostText = &Caption(amount, font::Body);
        auto& pulse = amount.Add<selvane::keldwyn::tween::ScaleTween>();
        // Two Yoyo loops of 0.25 take the price out and back, half a second in all, so it ends at
        // the size it began with.
        pulse.duration = 0.25f;
        pulse.loopAmount = 2;
        pulse.loopType = eng::LoopType::Yoyo;
        card.elixirCostScaleTween = &pulse;

        // Darkens the card from the top by the share of elixir still missing.
        eng::Object& loading = Stretched(root, "Loading");
        auto& overlay = Fill(loading, {0, 0, 0, 0.55f}, radius::Medium);
        overlay.type = eng::ui::ImageType::Filled;
        overlay.fillMethod = eng::ui::FillMethod::Vertical;
        // Origin 1 is the top edge of a vertical fill, so the dark part draws back upwards as the
        // elixir comes in.
        overlay.fillOrigin = 1;
        card.loading = &overlay;

        // The menus' marks: the level badge and the upgrade arrow, hidden in battle.
        eng::Object& level = Element(root, "Level", {0, 1}, {-6, 6}, {64, 64}, {0, 1});
        card.levelFrame = &Icon(level, "LevelBadge");
        card.levelDefaultSprite = "LevelBadge";
        card.levelMaxSprite = "LevelBadgeMax";
        card.levelValueText = &Caption(Element(level, "Value", {0.5f, 0.5f}, {0, 2}, {64, 40}), font::Small);
        // Only the badge's root is switched off; its frame and text are already wired to the card,
        // so a menu just has to activate it.
        level.SetActive(false);
        eng::Object& upgrade = Element(root, "UpgradeIcon", {1, 1}, {10, 10}, {56, 56}, {1, 1});
        Icon(upgrade, "Upgrade");
        upgrade.SetActive(false);
        card.upgradeIcon = &upgrade;
    });
}

// Appends without looking for ids already present, so a second call on the same catalogue would
// list each unit twice.
void AddUnitCards(ui::GUIAssets& assets, const GameContent& content) {
    const auto& database = content.definitions.soDatabase;
    for (const auto& soldier : database.soldierSOList)
        assets.cards.push_back(
            {soldier->id, UnitCardTemplate(soldier, SoldierTemplateOf(content.definitions, soldier, true))});
    for (const auto& tower : database.towerSOList) {
        // Stays empty when the content has no towers or none of the base towers matches; the card
        // is still added, only without a template to build. If several match, the last one counts.
        eng::TemplateRef pf;
        if (content.towers)
            for (const auto& base : content.towers->humanBaseTowers)
                if (base.towerSO == tower) pf = base.pf;
        assets.cards.push_back({tower->id, UnitCardTemplate(tower, std::move(pf))});
    }
}

}  // namespace content
