#include "content/interface/BattlePage.h"

#include <string>
#include <string_view>

#include "content/interface/BattleFeedback.h"
#include "content/interface/Elements.h"
#include "content/interface/Framework.h"
#include "content/interface/ResultPages.h"
#include "content/interface/UnitCards.h"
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

constexpr glm::vec4 kElixir{0.78f, 0.27f, 0.86f, 1};
constexpr glm::vec4 kHealth{0.30f, 0.82f, 0.35f, 1};

std::shared_ptr<const eng::AnimatorController> PageAnimations() {
    using eng::AnimatorParameterType;
    using eng::ConditionMode;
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

// One switch of the pause popup: a labelled button whose on and off marks the widget swaps.
ui::ToggleWidget& Switch(eng::World& world, eng::Object& parent, std::string_view title, float y) {
    eng::Object& row = world.Create(std::string(title), &parent);
    Place(row, {0.5f, 1}, {0, y}, {520, 64}, {0.5f, 1});
    Picture(row, {1, 1, 1, 0.08f}, {}, true);
    Label(world, row, "Title", std::string(title), 30, eng::ui::TextAnchor::MiddleLeft)
        .Owner()
        .Get<RectTransform>()
        ->sizeDelta = {-40, 0};
    auto& toggle = row.Add<ui::ToggleWidget>();
    auto& button = row.Add<eng::ui::Button>();
    button.onClick.Add(&toggle, [t = &toggle] { t->ChangeState(); });
    eng::Object& on = world.Create("On", &row);
    Place(on, {1, 0.5f}, {-10, 0}, {110, 48}, {1, 0.5f});
    Picture(on, {0.25f, 0.7f, 0.3f, 1});
    Label(world, on, "Text", "ON", 26);
    eng::Object& off = world.Create("Off", &row);
    Place(off, {1, 0.5f}, {-10, 0}, {110, 48}, {1, 0.5f});
    Picture(off, {0.45f, 0.45f, 0.5f, 1});
    Label(world, off, "Text", "OFF", 26);
    toggle.onGO = &on;
    toggle.offGO = &off;
    return toggle;
}

eng::TemplateRef PausePopupTemplate() {
    return eng::MakeTemplate("PausePopup", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Stretch(root);
        root.Add<eng::ui::InputGroup>();
        Picture(root, {0, 0, 0, 0.5f}, {}, true);  // the battle behind takes no taps
        eng::Object& panel = world.Create("Panel", &root);
        Place(panel, {0.5f, 0.5f}, {0, 0}, {620, 600});
        Picture(panel, {kPanel.r, kPanel.g, kPanel.b, 1}, {}, true);
        eng::Object& title = world.Create("Title", &panel);
        Place(title, {0.5f, 1}, {0, -20}, {600, 70}, {0.5f, 1});
        Label(world, title, "Text", "Pause", 48);
        auto& popup = root.Add<ui::PausePopup>();
        popup.sounds = &Switch(world, panel, "Sounds", -110);
        popup.musics = &Switch(world, panel, "Music", -184);
        popup.vibrations = &Switch(world, panel, "Vibrations", -258);
        popup.performance = &Switch(world, panel, "Performance", -332);
        popup.sounds->OnStateChangedEvent.Add(&popup, [p = &popup](bool on) { p->OnSoundsStateChanged(on); });
        popup.musics->OnStateChangedEvent.Add(&popup, [p = &popup](bool on) { p->onMusicsStateChanged(on); });
        popup.vibrations->OnStateChangedEvent.Add(&popup,
                                                  [p = &popup](bool on) { p->OnVibrationStateChanged(on); });
        popup.performance->OnStateChangedEvent.Add(
            &popup, [p = &popup](bool on) { p->OnPerformanceStateChanged(on); });
        TextButton(world, panel, "Surrender", "Surrender", {0.5f, 0}, {-140, 70}, {240, 72},
                   {0.75f, 0.2f, 0.2f, 1})
            .onClick.Add(&popup, [p = &popup] { p->ExitGame(); });
        TextButton(world, panel, "Resume", "Resume", {0.5f, 0}, {140, 70}, {240, 72}, {0.2f, 0.55f, 0.3f, 1})
            .onClick.Add(&popup, [p = &popup] { p->Close(); });
    });
}

eng::TemplateRef ElixirIconTemplate() {
    return eng::MakeTemplate("ElixirIcon", [](eng::Object& root) {
        Place(root, {0.5f, 0.5f}, {0, 0}, {56, 56});
        Picture(root, kWhite, "ElixirDrop");
        root.Add<eng::ui::InputGroup>().blocksRaycasts = false;
        root.Add<ui::GameElixirIcon>();
    });
}

// The scene's interface root draws as one screen canvas scaled from 1920 x 1080.
eng::Object* InterfaceRoot(eng::World& world) {
    if (eng::Object* o = world.FindObject("GameSceneCanvas")) {
        if (!o->Get<eng::ui::Canvas>()) o->Add<eng::ui::Canvas>();
        if (!o->Get<eng::ui::CanvasScaler>()) {
            auto& scaler = o->Add<eng::ui::CanvasScaler>();
            scaler.uiScaleMode = eng::ui::ScaleMode::ScaleWithScreenSize;
            scaler.referenceResolution = {1920, 1080};
        }
        if (!o->Get<RectTransform>()) o->Add<RectTransform>();
        return o;
    }
    return nullptr;
}

}  // namespace

void BuildBattlePage(eng::World& world, const GameContent& content) {
    eng::Object* root = InterfaceRoot(world);
    eng::Object* pages = root ? root->Find("Pages") : nullptr;
    if (!pages) {
        eng::Log::Error("The battle scene has no interface root with pages; no battle page");
        return;
    }
    Stretch(*pages);
    RemovePlaceholderPage(*pages);

    eng::Object& pageObject = world.Create("GamePage", pages);
    Stretch(pageObject);
    auto& group = pageObject.Add<eng::ui::InputGroup>();
    auto& animator = pageObject.Add<eng::Animator>(PageAnimations());
    auto& page = pageObject.Add<ui::GamePage>();
    page.animator = &animator;
    page.pfPausePopup = PausePopupTemplate();
    page.pfVictoryPage = VictoryPageTemplate();
    page.pfDefeatPage = DefeatPageTemplate();
    if (auto* assets = root->Get<ui::GUIAssets>()) AddRewardLines(*assets);

    // Top: the shared health in the middle, speed and pause at the right.
    eng::Object& health = world.Create("PlayerHealth", &pageObject);
    Place(health, {0.5f, 1}, {0, -24}, {760, 48}, {0.5f, 1});
    // The trailing white fill under the green one shows what the last hit took.
    eng::ui::Image* healthFill = nullptr;
    eng::Object& trail = world.Create("Trail", &health);
    Stretch(trail);
    eng::Object& fill = world.Create("Fill", &health);
    Stretch(fill);
    auto& bar = health.Add<ui::SmoothHealthSlider>();
    bar.whiteFill = &Bar(world, trail, {1, 1, 1, 0.9f}, 1);
    bar.fill = &Bar(world, fill, kHealth, 1, &healthFill);
    trail.Get<eng::ui::Image>()->color = {0.05f, 0.05f, 0.08f, 0.9f};
    fill.Get<eng::ui::Image>()->color = {0, 0, 0, 0};
    page.playerHealth = &bar;
    Label(world, health, "Title", "Base", 28);

    eng::Object& speed = world.Create("TimeScaleBtn", &pageObject);
    Place(speed, {1, 1}, {-150, -24}, {120, 90}, {1, 1});
    Picture(speed, kPanel, {}, true);
    auto& speedToggle = speed.Add<TimeScaleBtn>();
    for (const std::string_view level : {"x1", "x2"}) {
        eng::Object& g = world.Create(std::string(level), &speed);
        Stretch(g);
        Label(world, g, "Text", std::string(level) + " >", 40);
        speedToggle.groups.push_back(&g);
    }
    speed.Add<eng::ui::Button>().onClick.Add(&speedToggle, [t = &speedToggle] { t->OnClick(); });

    TextButton(world, pageObject, "PauseButton", "II", {1, 1}, {-70, -69}, {90, 90}, kPanel)
        .onClick.Add(&page, [p = &page] { p->OpenPausePopup(); });

    // Bottom: the elixir bar over the hand of cards.
    eng::Object& elixir = world.Create("Elixir", &pageObject);
    Place(elixir, {0.5f, 0}, {40, 290}, {820, 44}, {0.5f, 0});
    page.elixirSlider = &Bar(world, elixir, kElixir, 999);
    eng::Object& amount = world.Create("Amount", &elixir);
    Place(amount, {0, 0.5f}, {-130, 0}, {110, 60}, {0, 0.5f});
    Picture(amount, kPanel);
    auto& amountText = Label(world, amount, "Text", "0", 40);
    page.elixirAmountText = &amountText;
    eng::Object& drop = world.Create("ElixirDrop", &amount);
    Place(drop, {0, 0.5f}, {-58, 0}, {64, 64}, {0, 0.5f});
    Picture(drop, kWhite, "ElixirDrop");
    auto& dropPulse = Pulse(drop, 1.25f, 0.15f);
    eng::Object& spawn = world.Create("ElixirSpawnAnimation", &drop);
    Stretch(spawn);
    auto& icons = spawn.Add<ui::ElixirSpawnAnimation>();
    icons.elixirScaleTween = &dropPulse;
    icons.pfElixirIcon = ElixirIconTemplate();
    page.elixirSpawnAnimation = &icons;

    eng::Object& cards = world.Create("Cards", &pageObject);
    Stretch(cards);
    page.cardParent = &cards;
    const auto& soldiers = content.definitions.soDatabase.soldierSOList;
    const float step = 216;
    const float first = -step * (static_cast<float>(soldiers.size()) - 1) / 2;
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        eng::Object& card = world.Instantiate(*UnitCardTemplate(soldiers[i]), &cards);
        Place(card, {0.5f, 0}, {first + step * static_cast<float>(i), 8}, {200, 270}, {0.5f, 0});
    }

    BuildBattleFeedback(world, pageObject);

    // Shown by the summoning tutorial; hidden until then.
    eng::Object& tutorial = world.Create("TutoSumoning", &pageObject);
    Stretch(tutorial);
    Picture(tutorial, {0, 0, 0, 0.35f});
    tutorial.SetActive(false);
    page.tutoSumoning = &tutorial;

    auto& look = pageObject.Add<ui::GamePageLook>();
    look.animator = &animator;
    look.group = &group;
    look.healthFill = healthFill;
    look.healthColour = kHealth;
}

}  // namespace content
