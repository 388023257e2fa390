/*
 * Builds the battle's lessons and lets a caller answer them without touching the screen.
 * BuildTutorial creates one Tutorial component and fills it with inactive focus lessons and with
 * the first page of each information chain; BuildSumoningOverlay frames a card with a dim, a hand
 * and an arrow, and also stays inactive until shown. ReadLesson searches the world for whichever
 * of these is showing and calls what its button would call. Popup roots own an input group, and
 * the animations run on unscaled time, because a lesson may be up while the match stands still.
 */
#include "content/interface/Tutorial.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/interface/Elements.h"
#include "engine/anim/Animator.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Tweens/ScaleTween.h"
#include "game/Tuto/TutoClickIndicatorWidget.h"
#include "game/Tuto/TutoClickPopup.h"
#include "game/Tuto/TutoHandLook.h"
#include "game/Tuto/TutoInfoPopup.h"
#include "game/Tuto/Tutorial.h"
#include "game/Tuto/TutorialFocusClick.h"
#include "game/Tuto/TutorialSumoningStep.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

namespace {

constexpr glm::vec4 kDim{0, 0, 0, 0.5f};
constexpr glm::vec4 kPanelFill{0.09f, 0.11f, 0.18f, 0.96f};
constexpr glm::vec4 kBody{0.90f, 0.92f, 0.98f, 1};
constexpr glm::vec2 kHandSize{120, 120};

// The argument is a key into the "Tutorial" string table and not text to show, so a new lesson
// needs its entry there.
eng::loc::LocalizedString Say(const std::string& entry) {
    return {"Tutorial", entry, {}};
}

// A lesson's screen takes taps while the rest of the interface is switched off.
void OwnInput(eng::Object& root) {
    root.Add<eng::ui::InputGroup>().ignoreParentGroups = true;
}

// Grows and shrinks without end in real time, so it goes on while the match is paused.
void Beat(eng::Object& o, float peak, float duration) {
    auto& beat = o.Add<selvane::keldwyn::tween::ScaleTween>();
    beat.startValue = 1;
    beat.endValue = peak;
    beat.duration = duration;
    // With Yoyo each loop runs one way only, so a duration of 0.45 gives a full swell and return
    // in 0.9 seconds.
    beat.loopAmount = -1;
    beat.loopType = eng::LoopType::Yoyo;
    beat.ease = eng::Ease::InOutSine;
    beat.startOnEnable = true;
    beat.isIndependentUpdate = true;
}

// The controller is built on the first call and then shared by each hand. Tap is the starting
// state and neither transition leads back to it, so a hand that has been triggered into Hold or
// Slide does not return to tapping. The names in the conditions must match the trigger parameters
// declared above them.
std::shared_ptr<const eng::AnimatorController> HandAnimations() {
    using eng::AnimatorParameterType;
    using eng::ConditionMode;
    static const auto controller = eng::AnimatorController::Create({
        "TutoHand",
        {{"OnHold", AnimatorParameterType::Trigger}, {"OnSlide", AnimatorParameterType::Trigger}},
        {{"Tap", 0.9f, true, {}}, {"Slide", 1.6f, true, {}}, {"Hold", 1.2f, true, {}}},
        {{"Base",
          "Tap",
          {{"Tap", "Tap", 1, ""}, {"Slide", "Slide", 1, ""}, {"Hold", "Hold", 1, ""}},
          {{"", "Hold", {{ConditionMode::If, "OnHold", 0}}, std::nullopt, true},
           {"", "Slide", {{ConditionMode::If, "OnSlide", 0}}, std::nullopt, true}}}},
    });
    return controller;
}

// The hand of a tap hint, its finger tip on its parent's middle.
eng::Object& Hand(eng::World& world, eng::Object& parent, TutoClickIndicatorWidget::EAnimation animation) {
    eng::Object& hand = world.Create("TutoClickIndicator", &parent);
    // Measured from the hand's centre, half of its 120 units is 60, so its top edge lies at -62 +
    // 60 = -2, just under the parent's middle. The fingertip is therefore near the top of the
    // picture, 18 units left of its centre; another picture or size needs another offset.
    Place(hand, {0.5f, 0.5f}, {18, -62}, kHandSize);
    Picture(hand, kWhite, "TapHand");
    auto& animator = hand.Add<eng::Animator>(HandAnimations());
    animator.unscaledTime = true;
    // The widget and the look are given the same animator, so the pose started through one is the
    // pose the other works with.
    auto& widget = hand.Add<TutoClickIndicatorWidget>();
    widget.animator = &animator;
    widget.startAnimation = animation;
    auto& look = hand.Add<ui::TutoHandLook>();
    look.animator = &animator;
    look.hand = hand.Get<eng::ui::RectTransform>();
    return hand;
}

// A line of help in a dark band at the top of the screen.
void HelpLine(eng::World& world, eng::Object& parent, const std::string& entry) {
    eng::Object& band = world.Create("Help", &parent);
    // The pivot is on the band's top edge, so the band covers the strip from 150 to 260 units
    // below the top of its parent.
    Place(band, {0.5f, 1}, {0, -150}, {1240, 110}, {0.5f, 1});
    Picture(band, kPanelFill);
    Localize(Label(world, band, "Text", "", 40), Say(entry));
    PopIn(band, 0.7f, 0.3f).isIndependentUpdate = true;
}

// The tap marker over a world object: a beating ring with a hand, and the help line. The rest of
// the screen takes the taps that miss it, so nothing else in the world reacts meanwhile.
eng::TemplateRef TapMarkerTemplate(const std::string& help) {
    // The help key is part of the template's name, which keeps the markers of different lessons
    // apart.
    return eng::MakeTemplate("TutoClickPopup" + help, [help](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Stretch(root);
        OwnInput(root);
        Picture(root, {0, 0, 0, 0.2f}, {}, true);
        auto& popup = root.Add<ui::TutoClickPopup>();
        eng::Object& marker = world.Create("Marker", &root);
        // Anchored to the bottom left corner, so a position given to clickTransform counts from
        // that corner of the popup.
        auto& rect = Place(marker, {0, 0}, {0, 0}, {190, 190});
        popup.clickTransform = &rect;
        Picture(marker, kWhite, "TapRing", true);
        Beat(marker, 1.12f, 0.45f);
        marker.Add<eng::ui::Button>().onClick.Add(&popup, [p = &popup] { p->Close(); });
        Hand(world, marker, TutoClickIndicatorWidget::EAnimation::Default);
        HelpLine(world, root, help);
    });
}

// Both fields are keys of the "Tutorial" table, resolved when the page is built.
struct InfoPage {
    std::string title, text;
};

// One page of a chain: a framed panel in the middle with its title, its text and Continue.
eng::TemplateRef InfoPageTemplate(const std::string& name, const InfoPage& page, eng::TemplateRef next) {
    // The page and the next template are captured by value, because the builder runs later, when
    // the caller's list of pages is gone.
    return eng::MakeTemplate(name, [page, next](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Stretch(root);
        OwnInput(root);
        Picture(root, kDim, {}, true);
        auto& popup = root.Add<core::TutoInfoPopup>();
        popup.pfNextTutoInfoPopup = next;
        eng::Object& panel = world.Create("Panel", &root);
        Place(panel, {0.5f, 0.5f}, {0, -40}, {1120, 440});
        Picture(panel, kPanelFill, {}, true);
        PopIn(panel, 0.8f, 0.3f).isIndependentUpdate = true;
        eng::Object& edge = world.Create("Edge", &panel);
        Place(edge, {0.5f, 1}, {0, 0}, {1120, 8}, {0.5f, 1});
        Picture(edge, kGold);
        eng::Object& title = world.Create("Title", &panel);
        Place(title, {0.5f, 1}, {0, -30}, {1060, 80}, {0.5f, 1});
        Localize(Label(world, title, "Text", "", 56), Say(page.title)).color = kGold;
        eng::Object& body = world.Create("Body", &panel);
        Place(body, {0.5f, 1}, {0, -120}, {1040, 200}, {0.5f, 1});
        Localize(Label(world, body, "Text", "", 36), Say(page.text)).color = kBody;
        eng::ui::Button& button =
            TextButton(world, panel, "Continue", "Continue", {0.5f, 0}, {0, 70}, {320, 84}, kGreen);
        // The button comes with a label of its own, which is replaced here: "next" while another
        // page follows, "gotIt" on the last one. The result is used unchecked, so TextButton has
        // to keep a Text among its children.
        Localize(*button.Owner().GetInChildren<eng::ui::Text>(true), Say(next ? "next" : "gotIt"));
        button.onClick.Add(&popup, [p = &popup] { p->Continue(); });
    });
}

// A chain's templates, each page leading to the next; returns the first.
eng::TemplateRef InfoChain(const std::string& name, const std::vector<InfoPage>& pages) {
    eng::TemplateRef next;
    // Runs from the last page to the first, since a page needs the template that follows it. For
    // two pages, i = 1 builds page 2 with no successor, then i = 0 builds page 1 pointing at it.
    // Testing before the decrement keeps the unsigned index from wrapping, and an empty list
    // yields an empty template.
    for (std::size_t i = pages.size(); i-- > 0;)
        next = InfoPageTemplate(name + std::to_string(i + 1), pages[i], next);
    return next;
}

// The lesson's object stays inactive until something activates it. The returned reference points
// into that object, a child of `parent`, and is good only as long as the object lives.
core::TutorialFocusClick& FocusLesson(eng::World& world, eng::Object& parent, const char* name,
                                      const std::string& help) {
    eng::Object& o = world.Create(name, &parent);
    auto& lesson = o.Add<core::TutorialFocusClick>();
    lesson.pfTutoClickPopup = TapMarkerTemplate(help);
    o.SetActive(false);
    return lesson;
}

// A dark piece of the overlay beside the hole, reaching far past the screen's edges.
void DimPiece(eng::World& world, eng::Object& hole, const char* name, glm::vec2 anchorMin,
              glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size) {
    eng::Object& piece = world.Create(name, &hole);
    auto& rect = piece.Add<eng::ui::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    // The size is added to the span between the anchors, so a zero keeps the hole's own length
    // along that side.
    rect.sizeDelta = size;
    Picture(piece, kDim, {}, true);
}

}  // namespace

void BuildTutorial(eng::World& world) {
    eng::Object& root = world.Create("Tutorial");
    auto& tutorial = root.Add<core::Tutorial>();
    tutorial.construction = &FocusLesson(world, root, "Construction", "tapConstruction");
    tutorial.upgrade = &FocusLesson(world, root, "Upgrade", "tapUpgrade");
    tutorial.mountConstruction = &FocusLesson(world, root, "MountConstruction", "tapMountConstruction");
    tutorial.direction = &FocusLesson(world, root, "Direction", "tapDirection");
    // Only the first page is stored; the second is reached through the first one's
    // pfNextTutoInfoPopup.
    tutorial.pfEliteOrcInfoPopup =
        InfoChain("EliteOrcInfo", {{"eliteOrcTitle", "eliteOrc1"}, {"eliteOrcTitle", "eliteOrc2"}});
    tutorial.pfOrcCrystalInfoPopup =
        InfoChain("OrcCrystalInfo", {{"orcCrystalTitle", "orcCrystal1"}, {"orcCrystalTitle", "orcCrystal2"}});
    tutorial.pfHumanCrystalInfoPopup =
        InfoChain("HumanCrystalInfo", {{"humanCrystalTitle", "humanCrystal1"}});
    tutorial.pfStructureManaInfoPopup =
        InfoChain("StructureManaInfo", {{"structureManaTitle", "structureMana1"}});
}

eng::Object& BuildSumoningOverlay(eng::World& world, eng::Object& page, eng::Object& card,
                                  eng::Object& mana) {
    eng::Object& overlay = world.Create("TutoSumoning", &page);
    Stretch(overlay);
    // The hole stands where the card is; the dim covers everything around it.
    eng::Object& hole = world.Create("Hole", &overlay);
    const auto* cardRect = card.Get<eng::ui::RectTransform>();
    auto& holeRect = hole.Add<eng::ui::RectTransform>();
    if (cardRect) {
        // The anchors are copied once, so the hole matches the card only if the card's parent
        // covers the same area as this stretched overlay, and it does not follow a card that moves
        // later.
        holeRect.anchorMin = cardRect->anchorMin;
        holeRect.anchorMax = cardRect->anchorMax;
        holeRect.pivot = cardRect->pivot;
        // A margin of 8 all round, whichever the pivot.
        holeRect.anchoredPosition = cardRect->anchoredPosition + (cardRect->pivot - glm::vec2(0.5f)) * 16.0f;
        // For a pivot of (0.5, 0) the position moves down by 8 and the height grows by 16, which
        // leaves 8 below the card and 8 above it.
        holeRect.sizeDelta = cardRect->sizeDelta + glm::vec2(16);
    }
    // Above and Below reach 6000 units past both sides of the hole and so fill the corners; Left
    // and Right are only as tall as the hole. The pieces meet without overlapping, as an overlap
    // would look darker.
    constexpr float kFar = 6000;
    DimPiece(world, hole, "Above", {0, 1}, {1, 1}, {0.5f, 0}, {2 * kFar, kFar});
    DimPiece(world, hole, "Below", {0, 0}, {1, 0}, {0.5f, 1}, {2 * kFar, kFar});
    DimPiece(world, hole, "Left", {0, 0}, {0, 1}, {1, 0.5f}, {kFar, 0});
    DimPiece(world, hole, "Right", {1, 0}, {1, 1}, {0, 0.5f}, {kFar, 0});
    HelpLine(world, overlay, "tapCard");

    eng::Object& arrow = world.Create("Arrow", &hole);
    // The arrow's centre is 90 units left of the hole and its half width is 60, so 30 units stay
    // free at rest and 21 at the beat's peak of 1.15.
    auto& arrowRect = Place(arrow, {0, 0.5f}, {-90, 0}, {120, 120});
    arrow.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Picture(arrow, kWhite, "PointerArrow");
    Beat(arrow, 1.15f, 0.4f);
    arrow.SetActive(false);
    // The finger on the card's picture, so that its name and price stay in sight.
    eng::Object& hint = world.Create("ClickTuto", &hole);
    Stretch(hint).anchoredPosition = {0, 54};
    Hand(world, hint, TutoClickIndicatorWidget::EAnimation::Default);
    hint.SetActive(false);

    // The card ignores the page's switched-off input while the overlay is shown.
    if (!card.Get<eng::ui::InputGroup>()) card.Add<eng::ui::InputGroup>();
    // The step receives the arrow and the hint while they are still inactive, and the overlay
    // itself is switched off last, once the step has all its references.
    auto& step = overlay.Add<core::TutorialSumoningStep>();
    step.card = card.Get<eng::ui::RectTransform>();
    step.mana = mana.Get<eng::ui::RectTransform>();
    step.arrow = &arrowRect;
    step.clickTuto = &hint;
    overlay.SetActive(false);
    return overlay;
}

bool ReadLesson(eng::World& world) {
    for (core::TutorialSumoningStep* step : world.FindAll<core::TutorialSumoningStep>()) {
        // The overlay remains in the world while hidden, so finding a step does not yet mean that
        // its lesson is showing.
        if (!step->IsActive()) continue;
        if (auto* card = step->card ? step->card->Owner().Get<ui::UnitCard>() : nullptr)
            card->OnClickEvent().Invoke();
        // True means a lesson was showing, even if its step had no card to click.
        return true;
    }
    for (ui::TutoClickPopup* marker : world.FindAll<ui::TutoClickPopup>()) {
        // A marker already closing may still be found, and skipping it keeps a second call from
        // closing it twice.
        if (!marker->IsActive() || marker->Owner().IsDestroying()) continue;
        marker->Close();
        return true;
    }
    for (core::TutoInfoPopup* page : world.FindAll<core::TutoInfoPopup>()) {
        if (!page->IsActive() || page->Owner().IsDestroying()) continue;
        // The call counts as handled even when the page ignores it, so a caller may have to ask
        // again.
        page->Continue();
        return true;
    }
    return false;
}

}  // namespace content
