/*
 * Builds the home screen's evolve tab: an info plate with an overall progress bar on the left, and
 * beside it a scrolling track with one slot per boost in the content's evolveTrack. BuildEvolveTab
 * lays out the page and calls Slot for each boost; Slot makes the card, medallion and animations
 * and calls UnlockTip for the price tip. The parts are wired into the EvolvePage, EvolveSlot and
 * BoostUnlockTip components through their fields, and those components run the page afterwards.
 * Nothing here decides which slots are bought.
 */
#include <cmath>
#include <string>

#include "content/interface/HomeTabs.h"
#include "content/interface/MenuStyle.h"
#include "content/templates/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/BoostUnlockTip.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolvePage.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolveSlot.h"
#include "game/Scripts/Tweens/ScaleTween.h"
#include "game/Scripts/Tweens/ValueTween.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

// The track's slots stand this far apart, the first one this far above the bottom of its content.
constexpr float kSlotStep = 210;
// The same margin is left above the last slot, so the content's height is 2 * 150 + 210 * (slots -
// 1): five slots take 1140.
constexpr float kTrackMargin = 150;
constexpr glm::vec4 kRail{0.98f, 0.78f, 0.25f, 1};

// Looks the entry up in the "Evolve" string table; each entry name used in this file must exist
// there.
eng::loc::LocalizedString Evolve(std::string entry, eng::loc::Arguments arguments = {}) {
    return {"Evolve", std::move(entry), std::move(arguments)};
}

// What a boost gives, in words, with its value as a whole number (percent for the shares).
eng::loc::LocalizedString BoostLine(const core::BoostSO& boost) {
    using core::EBoostType;
    struct Look {
        const char* entry;
        float scale;
    };
    // The starting value also serves a type the switch does not list, which then reads as a damage
    // share.
    Look look{"boostDamage", 100};
    switch (boost.type) {
        case EBoostType::GoldBoost:
            look = {"boostGold", 100};
            break;
        case EBoostType::ConstructionSpeedBoost:
            look = {"boostConstruction", 1};
            break;
        case EBoostType::ElixirSpeedBoost:
            look = {"boostElixirSpeed", 100};
            break;
        case EBoostType::StartingElixirBoost:
            look = {"boostStartingElixir", 1};
            break;
        case EBoostType::DamageBoost:
        case EBoostType::BenedictionAttack:
            look = {"boostDamage", 100};
            break;
        case EBoostType::HealthBoost:
        case EBoostType::BenedictionHealth:
            look = {"boostHealth", 100};
            break;
        case EBoostType::CritChanceBoost:
            look = {"boostCritChance", 100};
            break;
        case EBoostType::PlayerBaseStructureBoost:
            look = {"boostKeep", 100};
            break;
    }
    // Shares are stored as fractions and shown as percent: 0.15 * 100 gives 15, while a starting
    // elixir of 2 keeps scale 1 and stays 2. Rounding rather than cutting stops a product just
    // under a whole number from showing one too low.
    const auto value = static_cast<std::int64_t>(std::lround(boost.value * look.scale));
    // The value is passed under the name "0", which is the placeholder the table's texts have to
    // use.
    return Evolve(look.entry, {{"0", value}});
}

// Keeps the same pairing as BoostLine, with the two benediction types sharing the plain health and
// damage pictures. A new boost type needs a case in both functions.
const char* BoostIcon(core::EBoostType type) {
    using core::EBoostType;
    switch (type) {
        case EBoostType::GoldBoost:
            return "GoldCoin";
        case EBoostType::ConstructionSpeedBoost:
            return "Upgrade";
        case EBoostType::ElixirSpeedBoost:
            return "Potion";
        case EBoostType::StartingElixirBoost:
            return "ElixirDrop";
        case EBoostType::DamageBoost:
        case EBoostType::BenedictionAttack:
            return "Sword";
        case EBoostType::HealthBoost:
        case EBoostType::BenedictionHealth:
            return "Heart";
        case EBoostType::CritChanceBoost:
            return "Star";
        case EBoostType::PlayerBaseStructureBoost:
            return "LevelBadge";
    }
    return "Potion";
}

// One controller is made on the first call and shared by the animators of all slots. The OnUpgrade
// trigger leads to the Upgrade state, and the way back to Idle has no condition, so a slot returns
// by itself without a second trigger.
std::shared_ptr<const eng::AnimatorController> SlotAnimations() {
    using eng::AnimatorParameterType;
    using eng::ConditionMode;
    static const auto controller = eng::AnimatorController::Create({
        "EvolveSlot",
        {{"OnUpgrade", AnimatorParameterType::Trigger}},
        {{"Upgrade", 0.4f, false, {}}},
        {{"Base",
          "Idle",
          {{"Idle", "", 1, ""}, {"Upgrade", "Upgrade", 1, ""}},
          {{"", "Upgrade", {{ConditionMode::If, "OnUpgrade", 0}}, std::nullopt, false},
           {"Upgrade", "Idle", {}, 1.0f, false}}}},
    });
    return controller;
}

// A progress bar of the track: a sunk groove and its fill, 0 to 1 along `direction`.
eng::ui::Slider& ProgressBar(eng::Object& o, eng::ui::SliderDirection direction, float radius) {
    Fill(o, colour::Edge, radius);
    eng::Object& area = Stretched(o, "FillArea", 5);
    eng::Object& fill = Stretched(area, "Fill");
    // The fill's radius is the groove's less the 5 given to its area, so the curves run parallel:
    // the rail's 17 becomes 12 and the overall bar's 20 becomes 15. A radius under 5 would go
    // negative here.
    Fill(fill, kRail, radius - 5);
    auto& slider = o.Add<eng::ui::Slider>();
    slider.interactable = false;
    slider.direction = direction;
    slider.fillRect = &Rect(fill);
    return slider;
}

// The tip over a slot: its price in gems and, on the next slot to buy, the unlock button.
core::BoostUnlockTip& UnlockTip(eng::Object& slot, ui::EvolveSlot& owner) {
    // The tip stands to the left of the medallion, as the boost's card takes the right side.
    eng::Object& o = Element(slot, "UnlockTip", {0.5f, 0.5f}, {-300, 0}, {300, 190});
    auto& tip = o.Add<core::BoostUnlockTip>();
    eng::Object& body =
        Plate(o, "Frame", {0.5f, 0.5f}, {0, 0}, {300, 190}, colour::PanelLight, radius::Medium);
    // Taps on the tip's background keep it open.
    tip.frame = body.Get<eng::ui::Image>();
    tip.frame->raycastTarget = true;
    Caption(Element(body, "Title", {0.5f, 1}, {0, -30}, {280, 40}), font::Small, Evolve("price"),
            colour::TextMuted);
    eng::Object& price = Element(body, "Price", {0.5f, 1}, {0, -78}, {200, 56});
    Icon(Element(price, "Gem", {0, 0.5f}, {0, 0}, {52, 52}, {0, 0.5f}), "Gem");
    tip.costText = &Caption(Element(price, "Cost", {1, 0.5f}, {0, 0}, {140, 56}, {1, 0.5f}), font::Large,
                            colour::Text, eng::ui::TextAnchor::MiddleLeft);
    auto& unlock = PlateButton(body, "UnlockButton", {0.5f, 0}, {0, 16}, {250, 66}, colour::Green);
    Caption(Stretched(*unlock.Owner().Find("Body"), "Label"), font::Body, Evolve("unlock"));
    // The tip, not the slot, handles the purchase click; the tap on the medallion goes to the
    // slot's OnClick instead.
    unlock.onClick.Add(&tip, [t = &tip] { t->UpgradeClick(); });
    tip.unlockBtn = &unlock.Owner();
    // Hidden until the slot is tapped or the page opens it; the fields are set on the components
    // directly, so being inactive does not hinder the wiring.
    o.SetActive(false);
    owner.unlockTip = &tip;
    return tip;
}

// A slot of the track at `y` of the content: its medallion with the number, the boost's card
// beside it, the check mark, the badge and the tip.
ui::EvolveSlot& Slot(eng::Object& content, int number, float y,
                     const std::shared_ptr<const core::BoostSO>& boost) {
    // `number` counts from 1 and serves for the object's name only; the visible number is left to
    // countText, which the page fills in. `boost` must not be null, since its icon and line are
    // read right here.
    eng::Object& o = Element(content, "Slot" + std::to_string(number), {0.5f, 0}, {0, y}, {860, 180});
    auto& slot = o.Add<ui::EvolveSlot>();
    slot.boostSO = boost;
    slot.lockSprite = "StageLocked";
    slot.validSprite = "StageOpen";
    slot.claimSprite = "StageClaimed";

    eng::Object& card = Plate(o, "Card", {0.5f, 0.5f}, {290, 0}, {400, 128}, colour::Panel, radius::Medium);
    slot.icon = &Icon(Element(card, "Icon", {0, 0.5f}, {16, 0}, {92, 92}, {0, 0.5f}), BoostIcon(boost->type));
    Caption(Element(card, "Line", {0, 0.5f}, {122, 0}, {264, 110}, {0, 0.5f}), font::Small, BoostLine(*boost),
            colour::Text, eng::ui::TextAnchor::MiddleLeft);

    eng::Object& medallion = Element(o, "Medallion", {0.5f, 0.5f}, {0, 0}, {170, 170});
    // A slot starts out looking locked; the three sprite names above are the pictures its frame
    // can change to.
    slot.frame = &Icon(medallion, slot.lockSprite);
    // The frame has to take hits, or taps would pass the button on the same object by.
    slot.frame->raycastTarget = true;
    auto& button = medallion.Add<eng::ui::Button>();
    button.onClick.Add(&slot, [s = &slot] { s->OnClick(); });
    AddButtonSound(medallion);
    slot.countText = &Caption(Element(medallion, "Number", {0.5f, 0.5f}, {0, 4}, {120, 80}), font::Huge);
    eng::Object& check = Element(medallion, "Check", {1, 0}, {-18, 18}, {70, 70});
    Icon(check, "Check");
    check.SetActive(false);
    // validIcon is the check mark, hidden at first, and is a different thing from validSprite, the
    // frame's open picture.
    slot.validIcon = &check;
    slot.notification = &Badge(medallion, {1, 1}, {-18, -18});
    slot.animator = &o.Add<eng::Animator>(SlotAnimations());
    // The medallion grows to 1.25 and back in two legs of 0.18, 0.36 in all, which ends just
    // before the 0.4 of the Upgrade clip. The tween sits on the medallion, so the card and the tip
    // keep their size.
    auto& pop = medallion.Add<selvane::keldwyn::tween::ScaleTween>();
    pop.startValue = 1;
    pop.endValue = 1.25f;
    pop.duration = 0.18f;
    pop.loopAmount = 2;
    pop.loopType = eng::LoopType::Yoyo;
    pop.ease = eng::Ease::OutQuad;
    slot.OnUpgradeEvent.AddBound(&pop, [p = &pop] { p->StartSequence(); });
    // The result is not needed, because UnlockTip stores itself in slot.unlockTip.
    UnlockTip(o, slot);
    return slot;
}

}  // namespace

// Makes the whole tab under `tabs` and returns its page component, left inactive for the caller to
// show. Each boost in the track must be a valid pointer, and an empty track still gives a page.
ui::EvolvePage& BuildEvolveTab(eng::Object& tabs, const GameContent& content) {
    eng::Object& o = Stretched(tabs, "EvolvePage");
    o.Add<eng::ui::InputGroup>();
    Fill(o, colour::Night);
    const auto& track = content.definitions.evolveTrack;
    // Signed on purpose: with an empty track slotCount - 1 is -1, which the max below turns into
    // 0. In size_t it would wrap to a huge length.
    const int slotCount = static_cast<int>(track.size());

    // The story of the track, on the left, with the share of it bought.
    eng::Object& info = Plate(o, "Info", {0, 0.5f}, {330, 28}, {560, 700}, colour::Panel, radius::Large);
    Icon(Element(info, "Picture", {0.5f, 1}, {0, -40}, {200, 200}, {0.5f, 1}), "Potion");
    Caption(Element(info, "Title", {0.5f, 1}, {0, -290}, {500, 70}), font::Title, {"Home", "evolve", {}});
    Caption(Element(info, "Intro", {0.5f, 1}, {0, -400}, {480, 150}), font::Body, Evolve("intro"),
            colour::TextMuted);
    Caption(Element(info, "ProgressTitle", {0.5f, 0}, {0, 120}, {480, 44}), font::Small, Evolve("progress"),
            colour::TextMuted);
    eng::Object& globalBar = Element(info, "Progress", {0.5f, 0}, {0, 64}, {460, 40});

    // The track, in a scroll view: slot 1 at the bottom, on a rail that fills as slots are bought.
    eng::Object& view = Element(o, "Track", {0.5f, 0.5f}, {230, 28}, {1000, 800});
    Fill(view, {0, 0, 0, 0}, 0, true);  // drags anywhere on the track scroll it
    view.Add<eng::ui::RectMask>();
    auto& scroll = view.Add<eng::ui::ScrollRect>();
    scroll.horizontal = false;
    // Anchored and pivoted at the view's bottom edge, so the content grows upwards and slot 1 is
    // in sight at the start. Ten slots make it 300 + 1890 = 2190 high in a view of 800.
    eng::Object& trackContent =
        Element(view, "Content", {0.5f, 0}, {0, 0},
                {1000, 2 * kTrackMargin + kSlotStep * std::max(0, slotCount - 1)}, {0.5f, 0});
    scroll.content = &Rect(trackContent);
    auto& tools = view.Add<ui::ScrollRectTools>();

    auto& page = o.Add<ui::EvolvePage>();
    // Runs from the first slot's centre line to the last one's, starting at the margin with 210
    // for each step between slots. A single slot leaves it with no length.
    eng::Object& rail = Element(trackContent, "Rail", {0.5f, 0}, {0, kTrackMargin},
                                {34, kSlotStep * std::max(0, slotCount - 1)}, {0.5f, 0});
    page.localSlider = &ProgressBar(rail, eng::ui::SliderDirection::BottomToTop, 17);
    eng::Object& slots = Stretched(trackContent, "Slots");
    // The last slot first: the page numbers them from the bottom of the hierarchy.
    for (int number = slotCount; number >= 1; --number)
        Slot(slots, number, kTrackMargin + kSlotStep * static_cast<float>(number - 1),
             track[static_cast<std::size_t>(number - 1)]);

    page.slotParent = &slots;
    page.scrollRectTools = &tools;
    page.globalSlider = &ProgressBar(globalBar, eng::ui::SliderDirection::LeftToRight, 20);
    // The tween passes each value on its way to the slider, so the overall bar glides to a new
    // share. The rail's slider has no tween of its own.
    auto& tween = globalBar.Add<core::ValueTween>();
    tween.duration = 0.6f;
    tween.ease = eng::Ease::OutQuad;
    tween.onValueChangedEvent.AddBound(page.globalSlider.Get(),
                                       [s = page.globalSlider.Get()](float value) { s->SetValue(value); });
    page.globalSliderTween = &tween;
    o.SetActive(false);
    return page;
}

}  // namespace content
