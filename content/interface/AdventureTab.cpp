/*
 * Builds the home scene's adventure tab in two places: a see-through page of buttons under the
 * tabs, and one stage slot per layout position under the map, each on a world-space canvas.
 * BuildAdventureTab is the entry. It creates the objects, adds the game's scripts and fills in
 * their pointers, so a click goes from a button through a small lambda to a script's method.
 * Popups are handed over as templates and are not opened here. The page script comes last and ties
 * both halves together.
 */
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/interface/HomeTabs.h"
#include "content/interface/MenuStyle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/StageSlotManager.h"
#include "game/Scripts/Canvas/MenuScene/Popup/CampaignDifficulty/CampaignDifficultyPopup.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

// Ids run from 1 to this number, and each needs its own "difficultyN" text and "DifficultyN" icon.
// Four entries take 3 * 142 + 124 = 550 of the list's 600 units, so a fifth needs a taller list
// and panel.
constexpr int kDifficulties = 4;
// A stage slot's canvas: its units and how large one is in the map's world.
constexpr glm::vec2 kSlotSize{360, 400};
constexpr float kSlotScale = 0.012f;
// Where the medallion's middle is on the slot's canvas.
constexpr float kMedallionHeight = 190;
// The map is seen from the camera's side: up and back along z at 45 degrees.
const glm::vec3 kViewDirection = glm::normalize(glm::vec3(0, -1, 1));

// Id 2 gives the entry "difficulty2". The argument "1" starts as empty text; the scripts that show
// a name receive its LocalizedText as descriptionLSE.
eng::loc::LocalizedString Difficulty(int id) {
    return {"Adventure", "difficulty" + std::to_string(id), {{"1", std::string()}}};
}

std::string DifficultyIcon(int id) {
    return "Difficulty" + std::to_string(id);
}

// One entry of the chooser: the difficulty's badge, its name with the share of its stars, a check
// on the selected one and a lock on those still closed.
void DifficultyEntry(eng::Object& list, int id) {
    // Id 1 gives 0 and id 4 gives -426. The plate is placed by its middle, hence the further 62,
    // half its height; 18 units stay free between plates.
    const float y = -static_cast<float>(id - 1) * 142;
    auto& button = PlateButton(list, "Difficulty" + std::to_string(id), {0.5f, 1}, {0, y - 62}, {780, 124},
                               colour::PanelLight, radius::Medium);
    eng::Object& root = button.Owner();
    // The visible parts hang under the plate's "Body" child, while script and button sit on the
    // plate itself. PlateButton has to go on making the child under that name.
    eng::Object& body = *root.Find("Body");
    auto& entry = root.Add<ui::CampaignDifficultySlotWidget>();
    entry.id = id;
    entry.btn = &button;
    button.onClick.Add(&entry, [e = &entry] { e->SlotClicked(); });
    DimWhenInactive(button);
    entry.icon = &Icon(Element(body, "Icon", {0, 0.5f}, {22, 0}, {100, 100}, {0, 0.5f}), DifficultyIcon(id));
    eng::Object& name = Element(body, "Name", {0, 0.5f}, {150, 0}, {470, 80}, {0, 0.5f});
    Caption(name, font::Large, Difficulty(id), colour::Text, eng::ui::TextAnchor::MiddleLeft);
    entry.descriptionLSE = name.Get<eng::loc::LocalizedText>();
    // The check and the lock share one spot at the right edge, so showing both would overlap them.
    // The script receives both objects.
    eng::Object& check = Element(body, "Check", {1, 0.5f}, {-24, 0}, {76, 76}, {1, 0.5f});
    Icon(check, "Check");
    entry.validIcon = &check;
    eng::Object& lock = Element(body, "Lock", {1, 0.5f}, {-24, 0}, {76, 76}, {1, 0.5f});
    Icon(lock, "Lock");
    entry.lockIcon = &lock;
}

eng::TemplateRef ChooserTemplate() {
    return eng::MakeTemplate("CampaignDifficultyPopup", [](eng::Object& root) {
        Rect(root).Stretch();
        root.Add<eng::ui::InputGroup>();
        Fill(root, colour::Shade, 0, true);
        eng::Object& panel =
            Plate(root, "Panel", {0.5f, 0.5f}, {0, 0}, {880, 760}, colour::Panel, radius::Large);
        Caption(Element(panel, "Title", {0.5f, 1}, {0, -30}, {700, 76}, {0.5f, 1}), font::Title,
                {"Adventure", "difficultyTitle", {}}, colour::Gold);
        eng::Object& list = Element(panel, "Difficulties", {0.5f, 1}, {0, -132}, {800, 600}, {0.5f, 1});
        for (int id = 1; id <= kDifficulties; ++id)
            DifficultyEntry(list, id);
        // The entries already stand under the list when the script receives it, and the close
        // button needs the script, hence this order.
        auto& popup = root.Add<ui::CampaignDifficultyPopup>();
        popup.slotParent = &list;
        CloseButton(panel, popup);
    });
}

// A home-feature button: a round plate with its picture, its name under it and its badge.
eng::Object& FeatureButton(eng::Object& side, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           const std::string& icon, const std::string& entry,
                           eng::Ref<ui::NotificationWidget>& badge) {
    eng::Object& o = Element(side, name, anchor, position, {150, 176});
    // A radius of 64 on a side of 128 makes the plate round. BuildHomeFeatures finds it by the
    // name "Button" to bind the click, so the two names must agree.
    auto& button = PlateButton(o, "Button", {0.5f, 1}, {0, -64}, {128, 128}, colour::Panel, 64);
    Icon(Element(*button.Owner().Find("Body"), "Picture", {0.5f, 0.5f}, {0, 0}, {100, 100}), icon);
    Caption(Element(o, "Label", {0.5f, 0}, {0, 0}, {220, 34}, {0.5f, 0}), font::Small, {"Home", entry, {}});
    // Written through the reference, so the caller's own field points at the badge. What is
    // returned is the outer object with the label, not the plate.
    badge = &Badge(button.Owner(), {1, 1}, {-14, -14});
    return o;
}

void BuildHomeFeatures(eng::Object& page, core::HomeFeatures& features) {
    eng::Object& right = Stretched(page, "RightSide");
    eng::Object& left = Stretched(page, "LeftSide");
    features.rightSide = &right;
    features.leftSide = &left;
    const glm::vec2 topRight{1, 1}, topLeft{0, 1};
    features.wheel = &FeatureButton(right, "Wheel", topRight, {-100, -220}, "Wheel", "wheel",
                                    features.luckyWheelNotification);
    features.dailyGift = &FeatureButton(right, "DailyGift", topRight, {-100, -410}, "Gift", "dailyReward",
                                        features.dailyRewardNotification);
    features.success = &FeatureButton(right, "Success", topRight, {-100, -600}, "Trophy", "successes",
                                      features.questNotification);
    // Its top is at -330 + 88 = -242, clear of the tab's difficulty button, which reaches down to
    // -178 - 48 = -226 in the same corner.
    features.benediction = &FeatureButton(left, "Benediction", topLeft, {100, -330}, "Blessing",
                                          "benedictions", features.boostNotification);
    features.pfLuckyWheelPopup = PlaceholderPopupTemplate("LuckyWheelPopup", "Wheel", {"Home", "wheel", {}});
    features.pfBenedictionsPopup =
        PlaceholderPopupTemplate("BenedictionsPopup", "Blessing", {"Home", "benedictions", {}});
    features.pfQuestPopup = PlaceholderPopupTemplate("SuccessPopup", "Trophy", {"Home", "successes", {}});
    features.pfDailyRewardPopup =
        PlaceholderPopupTemplate("DailyRewardPopup", "Gift", {"Home", "dailyReward", {}});
    // The click handler copies the component's address and the method pointer, so it outlives this
    // function and the outer lambda. The component must exist for as long as the button can be
    // clicked.
    const auto bind = [&features](eng::Object& feature, void (core::HomeFeatures::*open)()) {
        feature.Find("Button")->Get<eng::ui::Button>()->onClick.Add(&features,
                                                                    [f = &features, open] { (f->*open)(); });
    };
    bind(*features.wheel, &core::HomeFeatures::OpenLuckyWheelPopup);
    bind(*features.dailyGift, &core::HomeFeatures::OpenDailyReward);
    bind(*features.success, &core::HomeFeatures::OpenQuest);
    bind(*features.benediction, &core::HomeFeatures::OpenBenedictionsPopup);
}

// One star of a slot: a dim socket and the gold star over it that the slot lights.
eng::ui::Image& Star(eng::Object& group, const std::string& name, glm::vec2 position, float side) {
    eng::Object& o = Element(group, name, {0.5f, 0}, position, glm::vec2(side));
    Icon(o, "Star", {0.1f, 0.1f, 0.15f, 0.55f});
    // The lit star covers the socket and is the image returned, so hiding it leaves the dim one in
    // view.
    eng::Object& star = Stretched(o, "Lit");
    return Icon(star, "Star");
}

// A stage slot standing on its pad, on a small canvas of its own facing the camera.
void StageSlot(eng::Object& stages, int index, glm::vec3 at) {
    eng::Object& o = stages.GetWorld().Create("Stage" + std::to_string(index + 1), &stages);
    // Turns the canvas's up to about (0, 0.71, 0.71). Lowering the slot by 190 * 0.012 = 2.28
    // units along it therefore moves the foot about 1.61 down and 1.61 back along z.
    const glm::quat facing = glm::quatLookAtLH(kViewDirection, glm::vec3(0, 1, 0));
    // Lowered along the canvas so that the medallion's middle is seen over the pad's.
    o.SetLocalPosition(at + glm::vec3(0, 0.3f, 0) - facing * glm::vec3(0, kMedallionHeight * kSlotScale, 0));
    o.SetLocalRotation(facing);
    o.SetLocalScale(glm::vec3(kSlotScale));
    auto& rect = Rect(o);
    rect.sizeDelta = kSlotSize;
    // The slot's position is its foot, and kMedallionHeight counts up from there. The lowering
    // above relies on this pivot.
    rect.pivot = {0.5f, 0};
    o.Add<eng::ui::Canvas>().renderMode = eng::ui::RenderMode::WorldSpace;
    Fill(o, {0, 0, 0, 0}, 0, true);
    auto& slot = o.Add<ui::StageSlot>();
    o.Add<eng::ui::Button>().onClick.Add(&slot, [s = &slot] { s->Click(); });

    eng::Object& border = Element(o, "Glow", {0.5f, 0}, {0, kMedallionHeight}, {300, 300});
    Icon(border, "Glow");
    // Swings the glow between 276 and 324 units, so even at its smallest it is wider than the
    // frame of 250.
    auto& pulse = border.Add<selvane::keldwyn::tween::ScaleTween>();
    pulse.startValue = 0.92f;
    pulse.endValue = 1.08f;
    pulse.duration = 0.7f;
    pulse.loopAmount = -1;
    pulse.loopType = eng::LoopType::Yoyo;
    pulse.ease = eng::Ease::InOutSine;
    pulse.startOnEnable = true;
    slot.validBorder = &border;
    eng::Object& frame = Element(o, "Frame", {0.5f, 0}, {0, kMedallionHeight}, {250, 250});
    // Starts as locked, with the same name as lockedSprite; the script holds the image and the
    // three names to swap between.
    slot.frame = &Icon(frame, "StageLocked");
    slot.lockedSprite = "StageLocked";
    slot.validSprite = "StageOpen";
    slot.claimSprite = "StageClaimed";
    slot.valueText = &Caption(Stretched(frame, "Number"), font::Huge + 24);
    eng::Object& lock = Element(o, "Lock", {0.5f, 0}, {0, 60}, {110, 110});
    Icon(lock, "Lock");
    slot.lockIcon = &lock;
    // The side stars' middles are 318 above the slot's foot and the centre one's 338, so they
    // overlap the frame's top edge at 315, and the highest point is 388 of the canvas's 400.
    eng::Object& stars = Element(o, "Stars", {0.5f, 0}, {0, 318}, {360, 100}, {0.5f, 0});
    slot.starGroup = &stars;
    slot.leftStar = &Star(stars, "Left", {-96, 0}, 84);
    slot.centerStar = &Star(stars, "Centre", {0, 20}, 100);
    slot.rightStar = &Star(stars, "Right", {96, 0}, 84);
}

}  // namespace

ui::AdventurePage& BuildAdventureTab(eng::Object& tabs, eng::Object& map, const AdventureMapLayout& layout) {
    eng::Object& o = Stretched(tabs, "AdventurePage");
    // See-through: the map shows, and drags on it reach the camera.
    o.Add<eng::ui::InputGroup>();

    // The slots belong to the map and stand outside the page's hierarchy, so they get an input
    // group of their own, which the slot manager holds.
    eng::Object& stages = map.GetWorld().Create("Stages", &map);
    auto& group = stages.Add<eng::ui::InputGroup>();
    stages.Add<ui::StageSlotManager>().canvasGroup = &group;
    // The layout's order is the stage order: position 0 becomes Stage1. An empty layout leaves the
    // group without slots.
    for (std::size_t i = 0; i < layout.stages.size(); ++i)
        StageSlot(stages, static_cast<int>(i), layout.stages[i]);

    auto& difficultyButton = PlateButton(o, "Difficulty", {0, 1}, {230, -178}, {380, 96}, colour::Panel);
    eng::Object& body = *difficultyButton.Owner().Find("Body");
    auto& difficulty = difficultyButton.Owner().Add<ui::CampaignDifficultyBtn>();
    // Icon and name start as those of difficulty 1; the script holds both, so it can change them.
    difficulty.icon =
        &Icon(Element(body, "Icon", {0, 0.5f}, {10, 0}, {84, 84}, {0, 0.5f}), DifficultyIcon(1));
    eng::Object& name = Element(body, "Name", {0, 0.5f}, {104, 0}, {250, 70}, {0, 0.5f});
    Caption(name, font::Large, Difficulty(1), colour::Text, eng::ui::TextAnchor::MiddleLeft);
    difficulty.descriptionLSE = name.Get<eng::loc::LocalizedText>();
    difficulty.pfCampaignDifficultyPopup = ChooserTemplate();
    difficultyButton.onClick.Add(&difficulty, [d = &difficulty] { d->CampaignDifficultyClicked(); });

    auto& features = Stretched(o, "HomeFeatures").Add<core::HomeFeatures>();
    BuildHomeFeatures(features.Owner(), features);

    // Added last, once everything it points to exists.
    auto& page = o.Add<ui::AdventurePage>();
    page.stageParent = &stages;
    page.difficultyBtn = &difficulty;
    page.world = &map;
    page.homeFeatures = &features;
    return page;
}

}  // namespace content
