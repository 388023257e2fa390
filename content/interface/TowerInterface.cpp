/*
 * Builds the interface around the towers of a battle. BuildTowerInterface fills the catalogue of
 * skill buttons and gives the handler the tower popup's template, which carries the templates of
 * its slots, of the confirmation and of the skill's cancel panel. Those four and the aim markers
 * are static, made on the first call and shared afterwards, while a skill button's template is
 * made per call. AddTowerWorldCanvas and AddFocusOnTap work on a single tower and connect its
 * canvas and its taps to its brain.
 */
#include "content/interface/TowerInterface.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/interface/Elements.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GameScene/Game/TowerUIHandler.h"
#include "game/Scripts/Canvas/GameScene/Popup/ActionCancel/SkillCancelPopup.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerPopup.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerSlot.h"
#include "game/Scripts/Canvas/GameScene/Popup/TowerValidation/TowerValidationPopup.h"
#include "game/Scripts/Canvas/GameScene/Skills/TowerSkillBtn.h"
#include "game/Scripts/Game/Entities/Towers/TowerClickFocusHandler.h"
#include "game/Scripts/Game/Entities/Towers/UI/TowerWorldCanvas.h"
#include "game/Scripts/Game/WorldCanvas/Billboard.h"
#include "game/Scripts/Utils/UtilsDestroy.h"

namespace content {

namespace {

namespace ui = selvane::keldwyn::ui;
using eng::ui::RectTransform;

// Used for the slot itself and for the grid's cells, so the two cannot drift apart.
constexpr glm::vec2 kSlotSize{190, 250};
// Brings the portrait's 256 units down to about 154, which fits a slot 190 wide.
constexpr float kPortraitScale = 0.6f;
constexpr glm::vec4 kSkillRim{0.96f, 0.76f, 0.22f, 1};
// The canvas over a tower, in world units per canvas unit.
constexpr float kWorldCanvasScale = 0.012f;

eng::loc::LocalizedString Battle(std::string entry) {
    return {"Battle", std::move(entry), {}};
}

eng::TemplateRef SlotTemplate() {
    // The static makes the template once; later calls return the same reference.
    static const eng::TemplateRef pf = eng::MakeTemplate("NewTowerSlot", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Place(root, {0.5f, 0.5f}, {0, 0}, kSlotSize);
        Picture(root, {0.16f, 0.2f, 0.3f, 0.95f}, {}, true).cornerRadius = 18;
        auto& slot = root.Add<ui::NewTowerSlot>();
        root.Add<eng::ui::Button>().onClick.Add(&slot, [s = &slot] { s->OnClick(); });
        eng::Object& portrait = world.Create("Img", &root);
        // The pivot is at the top, so scaling shrinks the portrait toward its upper edge. It
        // covers 10 to about 164 from the slot's top, and the cost plate starts at 186.
        Place(portrait, {0.5f, 1}, {0, -10}, {256, 256}, {0.5f, 1})
            .Owner()
            .SetLocalScale(glm::vec3(kPortraitScale));
        slot.img = &Picture(portrait, kWhite);
        eng::Object& cost = world.Create("Cost", &root);
        Place(cost, {0.5f, 0}, {14, 12}, {130, 52}, {0.5f, 0});
        Picture(cost, {0, 0, 0, 0.45f}).cornerRadius = 14;
        slot.costText = &Label(world, cost, "Text", "0", 36);
        // Hangs out to the left of the cost plate by 34 units. The plate is shifted 14 to the
        // right in return, so drop and plate together look centred.
        eng::Object& drop = world.Create("Elixir", &cost);
        Place(drop, {0, 0.5f}, {-34, 0}, {50, 50}, {0, 0.5f});
        Picture(drop, kWhite, "ElixirDrop");
        eng::Object& upgrade = world.Create("UpgradeIcon", &root);
        Place(upgrade, {1, 1}, {6, 6}, {62, 62}, {1, 1});
        Picture(upgrade, kWhite, "Upgrade");
        slot.upgradeIcon = &upgrade;
        eng::Object& skill = world.Create("Skill", &root);
        Place(skill, {0, 1}, {-8, 8}, {70, 70}, {0, 1});
        // The holder shrinks what is put in it: a skill button of 110 shows at about 68, close to
        // the holder's nominal 70.
        skill.SetLocalScale(glm::vec3(0.62f));
        slot.skillParent = skill.Get<RectTransform>();
    });
    return pf;
}

eng::TemplateRef ValidationTemplate() {
    static const eng::TemplateRef pf = eng::MakeTemplate("TowerValidationPopup", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Stretch(root);
        root.Add<eng::ui::InputGroup>();
        // The battle behind takes no taps while the question is open.
        Picture(root, {0, 0, 0, 0}, {}, true);
        auto& popup = root.Add<selvane::keldwyn::core::TowerValidationPopup>();
        eng::Object& panel = world.Create("Panel", &root);
        // The pivot lies below the panel, a quarter of its height of 300 under the lower edge.
        // Placed at a point, the panel therefore floats 75 units above it, centred sideways.
        popup.popupTransform = &Place(panel, {0, 0}, {0, 0}, {560, 300}, {0.5f, -0.25f});
        Picture(panel, kPanel, {}, true).cornerRadius = 22;
        eng::Object& title = world.Create("Title", &panel);
        Place(title, {0.5f, 1}, {0, -14}, {520, 56}, {0.5f, 1});
        auto& titleText = Label(world, title, "Text", "", 38);
        titleText.color = kGold;
        // Title and description change with the tower, so they get a binder without an entry,
        // which the popup receives. The buttons have fixed texts and are localized directly.
        auto& titleBinder = titleText.Owner().Add<eng::loc::LocalizedText>();
        titleBinder.target = &titleText;
        popup.titleLSE = &titleBinder;
        eng::Object& description = world.Create("Description", &panel);
        Place(description, {0.5f, 1}, {0, -76}, {520, 110}, {0.5f, 1});
        auto& descriptionText = Label(world, description, "Text", "", 26);
        auto& descriptionBinder = descriptionText.Owner().Add<eng::loc::LocalizedText>();
        descriptionBinder.target = &descriptionText;
        popup.descriptionLSE = &descriptionBinder;
        auto& cancel = TextButton(world, panel, "CancelBtn", "", {0.5f, 0}, {-130, 62}, {220, 76}, kRed);
        // TextButton creates the label as a child, and it is looked up there and used at once, so
        // the button must have one.
        Localize(*cancel.Owner().GetInChildren<eng::ui::Text>(), Battle("towerCancel"));
        cancel.onClick.Add(&popup, [p = &popup] { p->CancelBtnClicked(); });
        auto& valid = TextButton(world, panel, "ValidBtn", "", {0.5f, 0}, {130, 62}, {220, 76}, kGreen);
        Localize(*valid.Owner().GetInChildren<eng::ui::Text>(), Battle("towerConfirm"));
        valid.onClick.Add(&popup, [p = &popup] { p->ValidateBtnClicked(); });
        popup.validBtn = valid.Owner().Get<RectTransform>();
    });
    return pf;
}

eng::TemplateRef SkillCancelTemplate() {
    static const eng::TemplateRef pf = eng::MakeTemplate("SkillCancelPopup", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Stretch(root);
        // Only its panel takes taps: the aim is a tap on the battlefield.
        root.Add<eng::ui::InputGroup>();
        // Needs no pointers to its parts: its texts are fixed, and the one thing that reaches it
        // is the cancel tap.
        auto& popup = root.Add<ui::SkillCancelPopup>();
        eng::Object& panel = world.Create("Panel", &root);
        Place(panel, {0.5f, 1}, {0, -110}, {640, 150}, {0.5f, 1});
        Picture(panel, kPanel, {}, true).cornerRadius = 22;
        eng::Object& hint = world.Create("Hint", &panel);
        Place(hint, {0.5f, 1}, {0, -8}, {620, 60}, {0.5f, 1});
        Localize(Label(world, hint, "Text", "", 32), Battle("skillAim"));
        auto& cancel = TextButton(world, panel, "CancelBtn", "", {0.5f, 0}, {0, 46}, {240, 64}, kRed);
        Localize(*cancel.Owner().GetInChildren<eng::ui::Text>(), Battle("skillCancel"));
        cancel.onClick.Add(&popup, [p = &popup] { p->Cancel(); });
    });
    return pf;
}

eng::TemplateRef NewTowerTemplate() {
    static const eng::TemplateRef pf = eng::MakeTemplate("NewTowerPopup", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Stretch(root);
        root.Add<eng::ui::InputGroup>();
        auto& popup = root.Add<ui::NewTowerPopup>();
        // A tap beside the popup closes it, and the tower loses its focus.
        Picture(root, {0, 0, 0, 0}, {}, true);
        root.Add<eng::ui::Button>().onClick.Add(&popup, [p = &popup] { p->Close(); });
        eng::Object& panel = world.Create("Panel", &root);
        // Same idea as in the confirmation: 0.15 of the height of 260 keeps the panel 39 units
        // above the point it is placed at.
        popup.popupTransform = &Place(panel, {0, 0}, {0, 0}, {1080, 260}, {0.5f, -0.15f});
        eng::Object& slots = world.Create("Slots", &panel);
        Stretch(slots);
        auto& grid = slots.Add<eng::ui::GridLayoutGroup>();
        // Four cells of 190 take 760 of the panel's 1080 units, before spacing.
        grid.cellSize = kSlotSize;
        grid.constraintCount = 4;
        grid.childAlignment = eng::ui::TextAnchor::MiddleCenter;
        popup.grid = &grid;
        popup.slotParent = slots.Get<RectTransform>();
        eng::Object& section = world.Create("SkillSection", &panel);
        // Anchored to the panel's right edge with its own left edge as pivot, so it stands outside
        // the panel, 40 units beyond it. The radius below is half of 130, which makes it a circle.
        Place(section, {1, 0.5f}, {40, 0}, {130, 130}, {0, 0.5f});
        Picture(section, kPanel, {}, true).cornerRadius = 65;
        eng::Object& skill = world.Create("SkillParent", &section);
        Stretch(skill);
        popup.skillSection = &section;
        popup.skillParent = skill.Get<RectTransform>();
        eng::Object& close = world.Create("CloseBtn", &panel);
        Place(close, {1, 1}, {10, 10}, {64, 64}, {0.5f, 0.5f});
        Picture(close, kWhite, "Close", true);
        close.Add<eng::ui::Button>().onClick.Add(&popup, [p = &popup] { p->Close(); });
        // The popup carries the templates of what it opens, so it does not have to look them up
        // elsewhere.
        popup.pfSlot = SlotTemplate();
        popup.pfTowerValidationPopup = ValidationTemplate();
        popup.pfSkillCancelPopup = SkillCancelTemplate();
    });
    return pf;
}

// The marker gives off 0.6 of its own colour, so it stays readable in shade. The warning's 1, 0.3,
// 0.15 becomes 0.6, 0.18, 0.09. Transparency stays with the base colour, as the emission's alpha
// is fixed at 1.
eng::MaterialRef MarkerMaterial(const char* name, glm::vec4 colour) {
    auto m = eng::MakeMaterial(name, colour);
    m->SetColor(eng::props::kEmissionColor, {colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, 1});
    return m;
}

}  // namespace

eng::TemplateRef SkillButtonTemplate(const std::shared_ptr<const core::SkillSO>& skill,
                                     const std::string& icon) {
    // A null skill is accepted and gives the name "TowerSkillBtn0". The builder captures the
    // shared pointer by value, so the skill stays alive as long as the template.
    return eng::MakeTemplate("TowerSkillBtn" + std::to_string(skill ? skill->id : 0),
                             [skill, icon](eng::Object& root) {
                                 eng::World& world = root.GetWorld();
                                 Place(root, {0.5f, 0.5f}, {0, 0}, {110, 110});
                                 auto& button = root.Add<selvane::keldwyn::core::TowerSkillBtn>();
                                 button.skillSO = skill;
                                 eng::Object& rim = world.Create("Border", &root);
                                 Stretch(rim);
                                 button.boderImg = &Picture(rim, kSkillRim, {}, true);
                                 // Half of 110 makes the rim a circle. The face is 12 smaller, so
                                 // its radius is 49; the three numbers have to change together.
                                 button.boderImg->cornerRadius = 55;
                                 eng::Object& face = world.Create("Face", &rim);
                                 Stretch(face).sizeDelta = {-12, -12};
                                 Picture(face, {0.2f, 0.14f, 0.1f, 1}).cornerRadius = 49;
                                 eng::Object& picture = world.Create("Icon", &face);
                                 Stretch(picture).sizeDelta = {-10, -10};
                                 Picture(picture, kWhite, icon);
                                 // The part of the charge still to come darkens the picture, from the top.
                                 eng::Object& loading = world.Create("Loading", &face);
                                 Stretch(loading);
                                 // Created after the icon and within the same face, so it covers
                                 // the picture but leaves the rim bright.
                                 auto& shade = Picture(loading, {0, 0, 0, 0.6f});
                                 shade.type = eng::ui::ImageType::Filled;
                                 shade.fillMethod = eng::ui::FillMethod::Radial360;
                                 shade.fillOrigin = 2;
                                 button.loadingImg = &shade;
                                 // A child of the root created after the rim, so the number is
                                 // drawn over the shade.
                                 eng::Object& time = world.Create("TimeLeft", &root);
                                 Stretch(time);
                                 button.timeLeftText = &Label(world, time, "Text", "", 34);
                                 // The button sits on the rim, whose picture takes the taps.
                                 auto& btn = rim.Add<eng::ui::Button>();
                                 btn.onClick.Add(&button, [b = &button] { b->OnClick(); });
                                 button.btn = &btn;
                                 // The pulse scales the root, so the rim, picture and remaining
                                 // time grow together.
                                 button.scaleTween = &Pulse(root, 1.12f, 0.4f);
                             });
}

void BuildTowerInterface(eng::World& world, eng::Object& page, ui::GUIAssets& assets,
                         const Definitions& definitions) {
    // Null entries are skipped because the catalogue entry needs the skill's id. The picture's
    // name is the definition's name with "Skill" added: "Frost" would look for "FrostSkill".
    for (const auto& [name, skill] : definitions.skills)
        if (skill) assets.towerSkills.push_back({skill->id, SkillButtonTemplate(skill, name + "Skill")});
    // One handler is created under the page, and the tower popup's template is the only thing set
    // on it here.
    auto& handler = world.Create("TowerUIHandler", &page).Add<selvane::keldwyn::core::TowerUIHandler>();
    handler.pfNewTowerPopup = NewTowerTemplate();
}

void AddTowerWorldCanvas(eng::Object& state, core::TowerBrain& brain, float height) {
    eng::World& world = state.GetWorld();
    eng::Object& root = world.Create("TowerWorldCanvas", &state);
    // The height is relative to the given object, so the canvas moves with the tower.
    root.SetLocalPosition({0, height, 0});
    // At 0.012 the canvas of 220 by 160 measures 2.64 by 1.92 world units, and a skill button of
    // 110 measures 1.32.
    root.SetLocalScale(glm::vec3(kWorldCanvasScale));
    root.Add<RectTransform>().sizeDelta = {220, 160};
    root.Add<eng::ui::Canvas>().renderMode = eng::ui::RenderMode::WorldSpace;
    root.Add<Billboard>();
    auto& canvas = root.Add<selvane::keldwyn::core::TowerWorldCanvas>();
    // Ties the canvas to this one tower; the brain is passed by reference, so it must exist before
    // the canvas is added.
    canvas.towerBrain = &brain;
    eng::Object& skill = world.Create("SkillParent", &root);
    Place(skill, {0.5f, 1}, {0, 0}, {110, 110}, {0.5f, 1});
    canvas.skillParent = &skill;
    eng::Object& loading = world.Create("Loading", &root);
    Place(loading, {0.5f, 0}, {0, 0}, {200, 26}, {0.5f, 0});
    canvas.loading = &Bar(world, loading, kGold, 1);
    // Hidden only after the bar has been built and handed to the canvas, which can then show it
    // when needed.
    loading.SetActive(false);
}

void AddFocusOnTap(eng::Object& element, core::TowerBrain& brain) {
    auto& focus = element.Add<selvane::keldwyn::core::TowerClickFocusHandler>();
    // The handler holds a reference that it tests before use, so a tap that comes after the brain
    // is gone does nothing.
    focus.OnFocusEvent.AddBound(&focus, [b = eng::Ref<core::TowerBrain>(&brain)] {
        if (b) b->OnEntityClicked();
    });
}

const AimMarkers& TargetMarkers() {
    // The members are filled by position, warning first and refusal second, so this order must
    // match the declaration of AimMarkers.
    static const AimMarkers markers{
        eng::MakeTemplate("SkillWarning",
                          [](eng::Object& root) {
                              eng::Object& disc = root.GetWorld().Create("Disc", &root);
                              // Lifted a little so that the flat disc does not lie in the same
                              // plane as the marker's origin.
                              disc.SetLocalPosition({0, 0.08f, 0});
                              disc.SetLocalScale({3, 0.04f, 3});
                              disc.Add<eng::MeshRenderer>(
                                  eng::Mesh::Shared(eng::PrimitiveType::Cylinder),
                                  MarkerMaterial("SkillWarning", {1, 0.3f, 0.15f, 0.55f}));
                              // The warning removes itself after 1.5 seconds. The cross below gets
                              // no such timer, so whoever places it also has to take it away.
                              root.Add<selvane::keldwyn::core::UtilsDestroy>().destroyAfterDelay = 1.5f;
                          }),
        eng::MakeTemplate(
            "SkillNope",
            [](eng::Object& root) {
                // Two bars turned by 45 degrees in opposite directions about the vertical axis
                // cross at right angles and form a flat X on the ground.
                for (const float angle : {45.0f, -45.0f}) {
                    eng::Object& bar = root.GetWorld().Create("Bar", &root);
                    bar.SetLocalPosition({0, 0.1f, 0});
                    bar.SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
                    bar.SetLocalScale({2.2f, 0.06f, 0.4f});
                    bar.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Cube),
                                               MarkerMaterial("SkillNope", {0.55f, 0.55f, 0.6f, 0.8f}));
                }
            }),
    };
    return markers;
}

}  // namespace content
