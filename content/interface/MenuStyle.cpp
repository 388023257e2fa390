/*
 * Implements the shared pieces that menu screens are put together from. Element and Stretched
 * create a child and set its rect, Fill, Icon and Caption put a graphic on an object, and the
 * larger builders combine these into plates, cards, bars, badges and scrolling columns. A builder
 * hands back the part its caller goes on with, which is not always the object it placed: Plate
 * returns the inner body, and the placed element is that body's parent. PlateButton and
 * CloseButton depend on this structure and on the child name "Body".
 */
#include "content/interface/MenuStyle.h"

#include "content/templates/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/Widgets/InactiveDim.h"

namespace content::menu {

namespace ui = selvane::keldwyn::ui;

// Reuses a rect the object already has, so repeated calls never add a second one.
eng::ui::RectTransform& Rect(eng::Object& o) {
    if (auto* r = o.Get<eng::ui::RectTransform>()) return *r;
    return o.Add<eng::ui::RectTransform>();
}

// Changes the horizontal axis alone; height, vertical anchors and position stay as they were. Call
// it after Element, which would otherwise set the anchors and width again.
eng::Object& Across(eng::Object& o) {
    auto& rect = Rect(o);
    rect.anchorMin.x = 0;
    rect.anchorMax.x = 1;
    rect.sizeDelta.x = 0;
    return o;
}

eng::Object& Element(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, glm::vec2 pivot) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    auto& rect = Rect(o);
    // With both anchors at one point the size delta is the element's real size, whatever the size
    // of the parent.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

eng::Object& Stretched(eng::Object& parent, const std::string& name, float inset) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    auto& rect = Rect(o);
    rect.Stretch();
    // The size delta is relative to the parent here. An inset of 5 gives -10, which is 5 units
    // less on each side; a negative inset such as -6 gives +12 and makes the child stick out by 6
    // all round.
    rect.sizeDelta = glm::vec2(-2 * inset);
    return o;
}

eng::ui::Image& Fill(eng::Object& o, glm::vec4 colour, float cornerRadius, bool hits) {
    auto& image = o.Add<eng::ui::Image>();
    image.color = colour;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = hits;
    return image;
}

eng::ui::Image& Icon(eng::Object& o, const std::string& sprite, glm::vec4 tint) {
    auto& image = o.Add<eng::ui::Image>();
    image.sprite = sprite;
    image.color = tint;
    image.preserveAspect = true;
    // Icons and captions take no taps, so a tap on them is left to the button they lie on.
    image.raycastTarget = false;
    return image;
}

eng::ui::Text& Caption(eng::Object& o, int size, glm::vec4 colour, eng::ui::TextAnchor alignment) {
    auto& text = o.Add<eng::ui::Text>();
    text.fontSize = size;
    text.color = colour;
    text.alignment = alignment;
    text.raycastTarget = false;
    return text;
}

eng::ui::Text& Caption(eng::Object& o, int size, eng::loc::LocalizedString string, glm::vec4 colour,
                       eng::ui::TextAnchor alignment) {
    eng::ui::Text& text = Caption(o, size, colour, alignment);
    o.Add<eng::loc::LocalizedText>().stringReference = std::move(string);
    return text;
}

eng::Object& Plate(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, glm::vec4 colour, float cornerRadius, bool sheen) {
    eng::Object& o = Element(parent, name, anchor, position, size);
    // The shadow and the outline are the element itself and a child under the body, so the whole
    // plate moves and scales as one.
    Fill(o, {0, 0, 0, 0});
    // The root's own image is fully clear; what shows are its children, created from back to front
    // as shadow, outline and body. Shadow and outline reach 6 units past the body and their radius
    // grows by the same 6, so a body radius of 24 gets 30 around it and the rim stays even at the
    // corners. The shadow is then moved down by 8.
    eng::Object& shadow = Stretched(o, "Shadow", -size::Edge);
    Rect(shadow).anchoredPosition = {0, -size::Drop};
    Fill(shadow, {colour::Edge.r, colour::Edge.g, colour::Edge.b, 0.55f}, cornerRadius + size::Edge);
    eng::Object& outline = Stretched(o, "Outline", -size::Edge);
    Fill(outline, colour::Edge, cornerRadius + size::Edge);
    eng::Object& body = Stretched(o, "Body");
    Fill(body, colour, cornerRadius);
    if (sheen) {
        eng::Object& light = Element(body, "Sheen", {0.5f, 1}, {0, -size::Edge},
                                     {size.x - 2 * size::Edge, size.y * 0.45f}, {0.5f, 1});
        // The sheen keeps 6 units from the body's top and sides, so its radius is 6 smaller too.
        // The lower limit of 0 is for plates whose corners are rounded by less than 6.
        Fill(light, {1, 1, 1, 0.10f}, std::max(cornerRadius - size::Edge, 0.0f));
    }
    return body;
}

eng::ui::Button& PlateButton(eng::Object& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, glm::vec4 colour, float cornerRadius) {
    eng::Object& body = Plate(parent, name, anchor, position, size, colour, cornerRadius, true);
    // The button and its sound go on the placed root and not on the body, so the shadow and the
    // outline belong to the button as well. The owner of the returned button is therefore the
    // root; content goes into its "Body" child.
    eng::Object& root = *body.Parent();
    // Taps land anywhere on the plate.
    root.Get<eng::ui::Image>()->raycastTarget = true;
    AddButtonSound(root);
    return root.Add<eng::ui::Button>();
}

namespace {

std::shared_ptr<const eng::AnimatorController> TabAnimations() {
    using eng::AnimatorParameterType;
    using eng::ConditionMode;
    // Built on the first call and shared by the animators of all tabs after that. The states carry
    // no motion of their own: the look component is what gets the colours and graphics to change.
    static const auto controller = eng::AnimatorController::Create({
        "BottomNavBtn",
        {{"OnSelected", AnimatorParameterType::Trigger}, {"OnUnselected", AnimatorParameterType::Trigger}},
        {},
        {{"Base",
          "Unselected",
          {{"Unselected", "", 1, ""}, {"Selected", "", 1, ""}},
          {{"", "Selected", {{ConditionMode::If, "OnSelected", 0}}, std::nullopt, false},
           {"", "Unselected", {{ConditionMode::If, "OnUnselected", 0}}, std::nullopt, false}}}},
    });
    return controller;
}

}  // namespace

// The tab's button and its look are given the same animator, which links the two: a tap calls
// Select on the button, and the look has the animator's state to follow. Plate, icon and label are
// kept by address, so they must exist before this call and live as long as the tab.
ui::BottomNavBtnLook& TabBehaviour(eng::Object& o, int id, eng::ui::Image& plate, eng::ui::Image& icon,
                                   eng::ui::Text& label, glm::vec4 selectedLabel) {
    auto& button = o.Add<ui::BottomNavBtn>();
    button.id = id;
    auto& animator = o.Add<eng::Animator>(TabAnimations());
    button.animator = &animator;
    o.Add<eng::ui::Button>().onClick.Add(&button, [b = &button] { b->Select(); });
    AddButtonSound(o);
    auto& look = o.Add<ui::BottomNavBtnLook>();
    look.animator = &animator;
    look.button = &button;
    look.plate = &plate;
    look.icon = &icon;
    look.label = &label;
    look.selectedPlateColour = colour::PanelLight;
    look.labelColour = colour::TextMuted;
    look.selectedLabelColour = selectedLabel;
    return look;
}

eng::ui::Image& Card(eng::Object& o, glm::vec4 colour, float cornerRadius) {
    // Unlike Plate, the outline fills the object's own rect and the body is set 5 units in, so a
    // card never reaches past the size it was given.
    eng::ui::Image& outline = Fill(o, colour::Edge, cornerRadius + 4);
    Fill(Stretched(o, "Body", 5), colour, cornerRadius);
    return outline;
}

void CloseButton(eng::Object& panel, ui::BaseGUI& screen) {
    // A radius of 42 on 84 x 84 makes a circle. Its centre is 10 units in from the corner on both
    // axes, so 32 units stick out past the panel's top and right edges.
    auto& close = PlateButton(panel, "Close", {1, 1}, {-10, -10}, {84, 84}, colour::Red, 42);
    Icon(Element(*close.Owner().Find("Body"), "Cross", {0.5f, 0.5f}, {0, 0}, {52, 52}), "Close");
    close.onClick.Add(&screen, [s = &screen] { s->Close(); });
}

eng::Object& ScrollColumn(eng::Object& view, float width, float spacing, eng::ui::RectOffset padding) {
    view.Add<eng::ui::RectMask>();
    // The height starts at 0 and is set by the fitter from the layout's preferred height. Anchor
    // and pivot are at the top, so the column grows downwards as children are added and its first
    // child stays at the top of the view.
    eng::Object& column = Element(view, "Column", {0.5f, 1}, {0, 0}, {width, 0}, {0.5f, 1});
    auto& layout = column.Add<eng::ui::VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.padding = padding;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    layout.childAlignment = eng::ui::TextAnchor::UpperCenter;
    column.Add<eng::ui::ContentSizeFitter>().verticalFit = eng::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.Add<eng::ui::ScrollRect>();
    scroll.content = &Rect(column);
    scroll.horizontal = false;
    return column;
}

eng::ui::Slider& ProgressBar(eng::Object& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, glm::vec4 colour, glm::vec2 pivot) {
    eng::Object& bar = Element(parent, name, anchor, position, size, pivot);
    Fill(bar, colour::Edge, size.y / 2);
    // The slider sizes the fill within FillArea, which keeps 4 units of the dark bar visible
    // around it. The fill's radius is smaller by the same 4: a bar 40 high has radius 20 outside
    // and 16 inside. The height must be more than 8, or nothing is left for the fill.
    eng::Object& fill = Stretched(Stretched(bar, "FillArea", 4), "Fill");
    Fill(fill, colour, size.y / 2 - 4);
    auto& slider = bar.Add<eng::ui::Slider>();
    slider.interactable = false;
    slider.fillRect = &Rect(fill);
    return slider;
}

void DimWhenInactive(eng::ui::Button& button) {
    eng::Object& o = button.Owner();
    // An input group that is already on the button is reused, so settings made on it earlier are
    // kept.
    auto* group = o.Get<eng::ui::InputGroup>();
    if (!group) group = &o.Add<eng::ui::InputGroup>();
    auto& dim = o.Add<ui::InactiveDim>();
    dim.selectable = &button;
    dim.group = group;
}

ui::NotificationWidget& Badge(eng::Object& parent, glm::vec2 anchor, glm::vec2 position) {
    eng::Object& o = Element(parent, "Badge", anchor, position, glm::vec2(size::Badge));
    auto& badge = o.Add<ui::NotificationWidget>();
    eng::Object& frame = Stretched(o, "Frame");
    // The light edge is created first and reaches 4 units past the red dot, so it shows as a ring:
    // radius 28 behind radius 24. The count comes last, on top of both.
    eng::Object& edge = Stretched(frame, "Edge", -4);
    Fill(edge, colour::Text, size::Badge / 2 + 4);
    Fill(Stretched(frame, "Dot"), colour::Red, size::Badge / 2);
    eng::ui::Text& count = Caption(Stretched(frame, "Count"), font::Small);
    count.text = std::string(1, '0');
    badge.frame = &frame;
    badge.text = &count;
    return badge;
}

}  // namespace content::menu
