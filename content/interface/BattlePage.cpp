/*
 * Builds the battle scene's page under the "Pages" object of the interface root: health bar, speed
 * and pause buttons, elixir bar, hand of cards and the feedback displays. BuildBattlePage creates
 * the objects from top to bottom of the screen and stores pointers to the parts in the GamePage
 * script, which also gets the templates of its popup and result pages. Clicks reach the scripts
 * through lambdas bound here. The card catalogue is read from the root's GUIAssets, and the
 * soldiers from the content definitions. BattlePageCover tells other code how much of the screen
 * the bars take.
 */
#include "content/interface/BattlePage.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/interface/BattleFeedback.h"
#include "content/interface/DevelopmentOverlays.h"
#include "content/interface/Elements.h"
#include "content/interface/Framework.h"
#include "content/interface/MenuStyle.h"
#include "content/interface/ResultPages.h"
#include "content/interface/TowerInterface.h"
#include "content/interface/Tutorial.h"
#include "content/interface/UnitCards.h"
#include "content/templates/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Game/ElixirSpawnAnimation.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePageLook.h"
#include "game/Scripts/Canvas/GameScene/Game/PausePopup.h"
#include "game/Scripts/Canvas/GameScene/Game/TimeScaleBtn.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Canvas/Widgets/ToggleWidget.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using eng::ui::RectTransform;

namespace {

using namespace menu;

constexpr glm::vec4 kElixir = colour::Elixir;
constexpr glm::vec4 kHealth = colour::Health;
// Canvas units of the page's bars, from the top and from the bottom edge of the screen.
constexpr float kTopCover = 84;      // the shared health bar
// The elixir bar stands at 290 and is 44 high; the drop beside it, 64 high around the same middle,
// reaches 344. Keep this value in step with the places in BuildBattlePage.
constexpr float kBottomCover = 350;  // the hand of cards with the elixir bar over it

std::shared_ptr<const eng::AnimatorController> PageAnimations() {
    using eng::AnimatorParameterType;
    using eng::ConditionMode;
    // Built on the first call and shared by later ones. The page starts in Idle; OnHit plays Hit
    // for 0.3 s, and a further OnHit during it starts Hit again. At the clip's end it returns to
    // Idle without a condition. OnDisabled leads to Disabled, which has no transition out, so a
    // disabled page no longer reacts to hits.
    static const auto controller = eng::AnimatorController::Create({
        "GamePage",
        {{"OnDisabled", AnimatorParameterType::Trigger}, {"OnHit", AnimatorParameterType::Trigger}},
        {{"Hit", 0.3f, false, {}}},
        {{"Base",
          "Idle",
          {{"Idle", "", 1, ""}, {"Hit", "Hit", 1, ""}, {"Disabled", "", 1, ""}},
          {{"", "Disabled", {{ConditionMode::If, "OnDisabled", 0}}, std::nullopt, false},
           {"Idle", "Hit", {{ConditionMode::If, "OnHit", 0}}, std::nullopt, false},
           {"Hit", "Hit", {{ConditionMode::If, "OnHit", 0}}, std::nullopt, false},
           {"Hit", "Idle", {}, 1.0f, false}}}},
    });
    return controller;
}

eng::loc::LocalizedString Battle(const char* entry) {
    return {"Battle", entry, {}};
}

// One switch of the pause popup: a labelled button whose on and off marks the widget swaps.
ui::ToggleWidget& Switch(eng::World& world, eng::Object& parent, const char* name, const char* title,
                         float y) {
    // Rows are 64 high and the callers step by 74, which leaves 10 between them.
    eng::Object& row = world.Create(name, &parent);
    Place(row, {0.5f, 1}, {0, y}, {520, 64}, {0.5f, 1});
    Picture(row, {1, 1, 1, 0.08f}, {}, true).cornerRadius = radius::Small;
    // The label is stretched over the row, so a width of -40 insets it by 20 on each side.
    Localize(Label(world, row, "Title", "", font::Body, eng::ui::TextAnchor::MiddleLeft), Battle(title))
        .Owner()
        .Get<RectTransform>()
        ->sizeDelta = {-40, 0};
    auto& toggle = row.Add<ui::ToggleWidget>();
    auto& button = row.Add<eng::ui::Button>();
    AddButtonSound(row);
    // The click only asks the toggle to change. The popup listens to the toggle's state event and
    // not to the button, so the setting follows the state and not the tap.
    button.onClick.Add(&toggle, [t = &toggle] { t->ChangeState(); });
    // The two marks have the same place and size, so the toggle can swap one for the other without
    // moving anything.
    eng::Object& on = world.Create("On", &row);
    Place(on, {1, 0.5f}, {-10, 0}, {110, 48}, {1, 0.5f});
    Picture(on, colour::Green).cornerRadius = radius::Small;
    Localize(Label(world, on, "Text", "", font::Small), Battle("on"));
    eng::Object& off = world.Create("Off", &row);
    Place(off, {1, 0.5f}, {-10, 0}, {110, 48}, {1, 0.5f});
    Picture(off, {0.45f, 0.45f, 0.5f, 1}).cornerRadius = radius::Small;
    Localize(Label(world, off, "Text", "", font::Small), Battle("off"));
    toggle.onGO = &on;
    toggle.offGO = &off;
    return toggle;
}

// A button of the pause popup's bottom row with its label from the battle table.
eng::ui::Button& LabelledButton(eng::World& world, eng::Object& panel, const char* name, const char* label,
                                glm::vec2 position, glm::vec4 colour) {
    eng::ui::Button& button = TextButton(world, panel, name, "", {0.5f, 0}, position, {240, 72}, colour);
    // The button is made with an empty text, and its "Text" child then gets the localised one.
    Localize(*button.Owner().Find("Text")->Get<eng::ui::Text>(), Battle(label));
    return button;
}

eng::TemplateRef PausePopupTemplate() {
    return eng::MakeTemplate("PausePopup", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Stretch(root);
        root.Add<eng::ui::InputGroup>();
        Picture(root, {0, 0, 0, 0.5f}, {}, true);  // the battle behind takes no taps
        eng::Object& panel = world.Create("Panel", &root);
        Place(panel, {0.5f, 0.5f}, {0, 0}, {620, 600});
        // A dark outline around the body, and the title on a lighter band.
        Picture(panel, colour::Edge, {}, true).cornerRadius = radius::Large;
        eng::Object& body = world.Create("Body", &panel);
        // Negative sizes shrink the stretched body by one edge width on each side, which leaves
        // the panel visible as the outline. The corner radius is smaller by the same width, so the
        // outline stays even around the corners.
        Stretch(body).sizeDelta = {-2 * size::Edge, -2 * size::Edge};
        Picture(body, colour::Panel).cornerRadius = radius::Large - size::Edge;
        eng::Object& title = world.Create("Title", &panel);
        Place(title, {0.5f, 1}, {0, -20}, {600, 70}, {0.5f, 1});
        Picture(title, colour::PanelLight).cornerRadius = radius::Medium;
        Localize(Label(world, title, "Text", "", font::Title), Battle("pause"));
        auto& popup = root.Add<ui::PausePopup>();
        popup.sounds = &Switch(world, panel, "Sounds", "sounds", -110);
        popup.musics = &Switch(world, panel, "Music", "music", -184);
        popup.vibrations = &Switch(world, panel, "Vibrations", "vibrations", -258);
        popup.performance = &Switch(world, panel, "Performance", "performance", -332);
        // The switches must exist before this point, as the popup subscribes to each of them. The
        // captured pointer is the popup component on the same template root, so every handler acts
        // on the popup it was built with.
        popup.sounds->OnStateChangedEvent.Add(&popup, [p = &popup](bool on) { p->OnSoundsStateChanged(on); });
        popup.musics->OnStateChangedEvent.Add(&popup, [p = &popup](bool on) { p->onMusicsStateChanged(on); });
        popup.vibrations->OnStateChangedEvent.Add(&popup,
                                                  [p = &popup](bool on) { p->OnVibrationStateChanged(on); });
        popup.performance->OnStateChangedEvent.Add(
            &popup, [p = &popup](bool on) { p->OnPerformanceStateChanged(on); });
        LabelledButton(world, panel, "Surrender", "surrender", {-140, 70}, {0.75f, 0.2f, 0.2f, 1})
            .onClick.Add(&popup, [p = &popup] { p->ExitGame(); });
        LabelledButton(world, panel, "Resume", "resume", {140, 70}, {0.2f, 0.55f, 0.3f, 1})
            .onClick.Add(&popup, [p = &popup] { p->Close(); });
    });
}

eng::TemplateRef ElixirIconTemplate() {
    return eng::MakeTemplate("ElixirIcon", [](eng::Object& root) {
        Place(root, {0.5f, 0.5f}, {0, 0}, {56, 56});
        Picture(root, kWhite, "ElixirDrop");
        // The icons must not catch taps meant for the cards or buttons they pass over.
        root.Add<eng::ui::InputGroup>().blocksRaycasts = false;
        root.Add<ui::GameElixirIcon>();
    });
}

// A small plate in the player's team colour that says whose the bar beside it is.
void SideTag(eng::Object& bar, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 pivot,
             eng::loc::LocalizedString text) {
    // Anchor and pivot decide the side the tag hangs on. The health bar passes anchor 0, pivot 1
    // and -14, so the tag's right edge is 14 left of the bar; the elixir bar passes the mirror
    // image and gets its tag at the right.
    eng::Object& tag = Element(bar, name, anchor, position, {180, 44}, pivot);
    Fill(tag, colour::Edge, radius::Small);
    Fill(Stretched(tag, "Body", 3), colour::Team, radius::Small - 3);
    eng::ui::Text& caption = Caption(Stretched(tag, "Text", 6), font::Small, std::move(text));
    // Long translations shrink down to size 16 to fit the 168 units left between the insets, and
    // short ones stay at the normal small size.
    caption.resizeTextForBestFit = true;
    caption.resizeTextMinSize = 16;
    caption.resizeTextMaxSize = font::Small;
}

// The scene's interface root draws as one screen canvas scaled from 1920 x 1080.
eng::Object* InterfaceRoot(eng::World& world) {
    if (eng::Object* o = world.FindObject("GameSceneCanvas")) {
        // Adds only what the root lacks, so components that the scene already has keep their
        // settings and a repeated call adds nothing twice.
        if (!o->Get<eng::ui::Canvas>()) o->Add<eng::ui::Canvas>();
        if (!o->Get<eng::ui::CanvasScaler>()) {
            auto& scaler = o->Add<eng::ui::CanvasScaler>();
            scaler.uiScaleMode = eng::ui::ScaleMode::ScaleWithScreenSize;
            // BattlePageCover computes with the same 1920 by 1080, so a change here has to be made
            // there too.
            scaler.referenceResolution = {1920, 1080};
        }
        if (!o->Get<RectTransform>()) o->Add<RectTransform>();
        return o;
    }
    return nullptr;
}

}  // namespace

glm::vec2 BattlePageCover(glm::vec2 screen) {
    // The root canvas's scale: the reference fitted inside the screen, as the scaler does.
    const float scale = std::min(screen.x / 1920, screen.y / 1080);
    // On 2560 by 1440 the scale is 1.333, giving 112 pixels at the top and about 467 at the
    // bottom. On 1280 by 1024 the width decides: 0.667 gives 56 and about 233.
    return glm::vec2(kTopCover, kBottomCover) * scale;
}

void BuildBattlePage(eng::World& world, const GameContent& content) {
    eng::Object* root = InterfaceRoot(world);
    // Both the root and its "Pages" child are required. Without either, the error is logged and no
    // page is built, so callers can't count on a GamePage in the world afterwards.
    eng::Object* pages = root ? root->Find("Pages") : nullptr;
    if (!pages) {
        eng::Log::Error("The battle scene has no interface root with pages; no battle page");
        return;
    }
    Stretch(*pages);
    RemovePlaceholderPage(*pages);

    eng::Object& pageObject = world.Create("GamePage", pages);
    Stretch(pageObject);
    // Group and animator are made first because the page script and, at the very end, GamePageLook
    // both depend on parts of this object.
    auto& group = pageObject.Add<eng::ui::InputGroup>();
    auto& animator = pageObject.Add<eng::Animator>(PageAnimations());
    auto& page = pageObject.Add<ui::GamePage>();
    page.animator = &animator;
    page.pfPausePopup = PausePopupTemplate();
    page.pfVictoryPage = VictoryPageTemplate();
    page.pfDefeatPage = DefeatPageTemplate();
    // The assets are optional here. Without them there are no reward lines and no tower interface,
    // and further down no cards, with one error logged per soldier.
    if (auto* assets = root->Get<ui::GUIAssets>()) {
        AddRewardLines(*assets);
        BuildTowerInterface(world, pageObject, *assets, content.definitions);
    }

    // Top: the shared health in the middle, speed and pause at the right.
    eng::Object& health = world.Create("PlayerHealth", &pageObject);
    Place(health, {0.5f, 1}, {40, -24}, {620, 48}, {0.5f, 1});
    // The trailing white fill under the green one shows what the last hit took.
    eng::ui::Image* healthFill = nullptr;
    eng::Object& trail = world.Create("Trail", &health);
    Stretch(trail);
    eng::Object& fill = world.Create("Fill", &health);
    Stretch(fill);
    auto& bar = health.Add<ui::SmoothHealthSlider>();
    bar.whiteFill = &Bar(world, trail, {1, 1, 1, 0.9f}, 1);
    // Bar also writes the address of the fill's image into healthFill, which GamePageLook receives
    // at the end. The trail is created first so that this bar lies over it.
    bar.fill = &Bar(world, fill, kHealth, 1, &healthFill, false);
    page.playerHealth = &bar;
    Localize(Label(world, health, "Title", "", font::Small), Battle("base"));
    // Whose bar it is: a tag in the team's blue at its left.
    SideTag(health, "Owner", {0, 0.5f}, {-14, 0}, {1, 0.5f}, Battle("yourBase"));

    eng::Object& speed = world.Create("TimeScaleBtn", &pageObject);
    // Covers -24 to -114 from the top. The pause button is 90 high too and placed by its middle at
    // -69, so their edges line up.
    Place(speed, {1, 1}, {-150, -24}, {120, 90}, {1, 1});
    Picture(speed, kPanel, {}, true).cornerRadius = radius::Small;
    auto& speedToggle = speed.Add<TimeScaleBtn>();
    // Both labels fill the same plate, and their order in the list counts: index 0 is "speed1",
    // index 1 is "speed2".
    for (const char* level : {"speed1", "speed2"}) {
        eng::Object& g = world.Create(level, &speed);
        Stretch(g);
        Localize(Label(world, g, "Text", "", 40), Battle(level));
        speedToggle.groups.push_back(&g);
    }
    speed.Add<eng::ui::Button>().onClick.Add(&speedToggle, [t = &speedToggle] { t->OnClick(); });
    AddButtonSound(speed);

    // The pause mark: two bars.
    eng::ui::Button& pause =
        TextButton(world, pageObject, "PauseButton", "", {1, 1}, {-70, -69}, {90, 90}, kPanel);
    pause.onClick.Add(&page, [p = &page] { p->OpenPausePopup(); });
    // Each bar is 14 wide, so they cover -20 to -6 and 6 to 20, with 12 free between them.
    for (const float x : {-13.0f, 13.0f}) {
        eng::Object& bar = world.Create("Bar", &pause.Owner());
        Place(bar, {0.5f, 0.5f}, {x, 0}, {14, 44});
        Picture(bar, kWhite);
    }

    // Bottom: the elixir bar over the hand of cards.
    eng::Object& elixir = world.Create("Elixir", &pageObject);
    // The cards begin at 8 and are 270 high, so they end at 278, 12 units under this bar.
    Place(elixir, {0.5f, 0}, {40, 290}, {820, 44}, {0.5f, 0});
    page.elixirSlider = &Bar(world, elixir, kElixir, 999);
    SideTag(elixir, "Owner", {1, 0.5f}, {14, 0}, {0, 0.5f}, Battle("yourElixir"));
    eng::Object& amount = world.Create("Amount", &elixir);
    // Hangs outside the bar: it starts 130 left of the bar's edge and is 110 wide, which leaves 20
    // between them.
    Place(amount, {0, 0.5f}, {-130, 0}, {110, 60}, {0, 0.5f});
    Picture(amount, kPanel).cornerRadius = radius::Small;
    auto& amountText = Label(world, amount, "Text", "0", 40);
    page.elixirAmountText = &amountText;
    eng::Object& drop = world.Create("ElixirDrop", &amount);
    Place(drop, {0, 0.5f}, {-58, 0}, {64, 64}, {0, 0.5f});
    Picture(drop, kWhite, "ElixirDrop");
    // The drop's own tween goes to the spawn animation, so the script can pulse the drop that the
    // icons belong to.
    auto& dropPulse = Pulse(drop, 1.25f, 0.15f);
    eng::Object& spawn = world.Create("ElixirSpawnAnimation", &drop);
    Stretch(spawn);
    auto& icons = spawn.Add<ui::ElixirSpawnAnimation>();
    icons.elixirScaleTween = &dropPulse;
    icons.pfElixirIcon = ElixirIconTemplate();
    page.elixirSpawnAnimation = &icons;

    // The hand: a card of the scene's catalogue for every soldier of the team, side by side.
    eng::Object& cards = world.Create("Cards", &pageObject);
    Stretch(cards);
    page.cardParent = &cards;
    const auto& soldiers = content.definitions.soDatabase.soldierSOList;
    // A card is 200 wide, so this step leaves 16 between neighbours.
    const float step = 216;
    // Centres the hand: four soldiers give -324, -108, 108 and 324. The size becomes a float
    // before 1 is taken off, so an empty list can't wrap around; the loop then makes no card.
    const float first = -step * (static_cast<float>(soldiers.size()) - 1) / 2;
    const auto* catalogue = root->Get<ui::GUIAssets>();
    eng::Object* firstCard = nullptr;
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        // A soldier without a card is logged and skipped, but still counts for the positions, so
        // its place in the row stays empty and the other cards don't move.
        const eng::TemplateRef pf = catalogue ? catalogue->GetUnitCardById(soldiers[i]->id) : nullptr;
        if (!pf) {
            eng::Log::Error("No unit card in the catalogue for unit " + std::to_string(soldiers[i]->id));
            continue;
        }
        eng::Object& card = world.Instantiate(*pf, &cards);
        Place(card, {0.5f, 0}, {first + step * static_cast<float>(i), 8}, {200, 270}, {0.5f, 0});
        // This is the first card that was really made, not necessarily that of the first soldier.
        // If there is none, the summoning overlay isn't built and page.tutoSumoning isn't set
        // here.
        if (!firstCard) firstCard = &card;
    }
#if KELDWYN_DEVELOPMENT
    // The development restart: the battle again at once, without the curtain.
    if (HasDevelopmentViews(world)) {
        TextButton(world, pageObject, "RestartButton", "Restart", {0, 0}, {112, 110}, {200, 64}, kRed)
            .onClick.Add(&page, [p = &page] { p->Reset(); });
    }
#endif

    // Runs after the page's own parts are in place, and gets the page object as the parent for its
    // bars and banners.
    BuildBattleFeedback(world, pageObject);

    // Shown by the summoning lesson over the first card; hidden until then.
    if (firstCard) page.tutoSumoning = &BuildSumoningOverlay(world, pageObject, *firstCard, elixir);

    // Comes last because it needs the animator, the group and the fill image gathered above. The
    // colour is the one the health fill was made with, so the two must stay the same.
    auto& look = pageObject.Add<ui::GamePageLook>();
    look.animator = &animator;
    look.group = &group;
    look.healthFill = healthFill;
    look.healthColour = kHealth;
}

}  // namespace content
