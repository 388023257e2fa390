/*
 * Puts together interface elements from the engine's components. Place or Stretch sets an object's
 * rectangle, Picture and Label put a graphic on it, and Bar and TextButton combine these into
 * whole widgets. PopIn and Pulse set up scale tweens, and RewardIcon picks a sprite name. The
 * builders return a reference to the component they made or set, so a caller can go on adjusting
 * it, as Bar does with the rectangles from Stretch.
 */
#include "content/interface/Elements.h"

#include <algorithm>

#include "content/interface/MenuStyle.h"
#include "content/templates/Sounds.h"

namespace content {

using eng::ui::RectTransform;

// Both anchors sit on one point, which makes sizeDelta the element's real size rather than a
// difference from its parent. An existing rectangle is reused, so calling this again moves the
// element.
eng::ui::RectTransform& Place(eng::Object& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              glm::vec2 pivot) {
    auto& rect = o.Get<RectTransform>() ? *o.Get<RectTransform>() : o.Add<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// Clears any earlier size and offset but leaves the pivot alone. A margin is set afterwards
// through sizeDelta: -8 leaves 4 units free on each side when the pivot is centred.
eng::ui::RectTransform& Stretch(eng::Object& o) {
    auto& rect = o.Get<RectTransform>() ? *o.Get<RectTransform>() : o.Add<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
    return rect;
}

eng::ui::Image& Picture(eng::Object& o, glm::vec4 colour, std::string sprite, bool takesHits) {
    auto& image = o.Add<eng::ui::Image>();
    image.color = colour;
    image.sprite = std::move(sprite);
    image.raycastTarget = takesHits;
    return image;
}

eng::ui::Text& Label(eng::World& world, eng::Object& parent, std::string_view name, std::string text,
                     int size, eng::ui::TextAnchor alignment) {
    eng::Object& o = world.Create(std::string(name), &parent);
    Stretch(o);
    auto& label = o.Add<eng::ui::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    label.color = kWhite;
    label.raycastTarget = false;
    return label;
}

// The binder sits on the text's own object and writes to that text, so a later change of the text
// by hand competes with it.
eng::ui::Text& Localize(eng::ui::Text& text, eng::loc::LocalizedString string) {
    auto& binder = text.Owner().Add<eng::loc::LocalizedText>();
    binder.stringReference = std::move(string);
    binder.target = &text;
    return text;
}

eng::ui::Slider& Bar(eng::World& world, eng::Object& o, glm::vec4 fillColour, float max,
                     eng::ui::Image** fillImage, bool back) {
    // Rounded to half its height where it has one of its own, else to the style's small radius.
    const auto* own = o.Get<RectTransform>();
    // sizeDelta.y is the height only when both vertical anchors meet. On a stretched bar it is a
    // difference from the parent, so the height counts as unknown (0) and the small radius is
    // used. Give the object its rectangle before calling Bar.
    const float height = own && own->anchorMin.y == own->anchorMax.y ? own->sizeDelta.y : 0;
    const float radius = height > 0 ? std::min(height / 2, menu::radius::Small) : menu::radius::Small;
    constexpr float inset = 4;
    // A dark rim around a sunk well...
    Picture(o, back ? glm::vec4{0.03f, 0.04f, 0.08f, 0.92f} : glm::vec4(0), {}, true).cornerRadius = radius;
    if (back) {
        eng::Object& well = world.Create("Well", &o);
        Stretch(well).sizeDelta = {-2 * inset, -2 * inset};
        // The inner corner is rounder by the inset less, which keeps the rim equally wide around
        // the corners; the floor of 0 covers bars too thin for it.
        Picture(well, {0, 0, 0, 0.35f}).cornerRadius = std::max(radius - inset, 0.0f);
    }
    eng::Object& area = world.Create("FillArea", &o);
    auto& areaRect = Stretch(area);
    areaRect.sizeDelta = {-2 * inset, -2 * inset};
    // ...and a fill with a shaded foot and a light band along its top, so it reads as raised.
    eng::Object& fill = world.Create("Fill", &area);
    auto& fillRect = Stretch(fill);
    eng::ui::Image& image = Picture(fill, fillColour);
    image.cornerRadius = std::max(radius - inset, 0.0f);
    // Bands are children of the fill, anchored to fractions of its height, so they shorten with it
    // as the value drops. Shade covers the lowest 30%, Shine the part from 58% to 90%.
    const auto band = [&](const char* name, float from, float to, glm::vec4 colour) {
        eng::Object& b = world.Create(name, &fill);
        auto& r = Stretch(b);
        r.anchorMin = {0, from};
        r.anchorMax = {1, to};
        r.sizeDelta = {-2 * inset, 0};
        Picture(b, colour).cornerRadius = std::max(radius - 2 * inset, 0.0f);
    };
    band("Shade", 0.0f, 0.3f, {0, 0, 0, 0.18f});
    band("Shine", 0.58f, 0.9f, {1, 1, 1, 0.30f});
    if (fillImage) *fillImage = &image;
    auto& slider = o.Add<eng::ui::Slider>();
    slider.interactable = false;
    slider.maxValue = max;
    // The slider moves this rectangle's anchors within FillArea, so the inset belongs on the area
    // and not on the fill.
    slider.fillRect = &fillRect;
    return slider;
}

eng::ui::Button& TextButton(eng::World& world, eng::Object& parent, std::string_view name, std::string text,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    eng::Object& o = world.Create(std::string(name), &parent);
    Place(o, anchor, position, size);
    Picture(o, colour, {}, true).cornerRadius = menu::radius::Small;
    // Half the button's height, cut to a whole number: a button 64 high gets size 32.
    Label(world, o, "Text", std::move(text), static_cast<int>(size.y * 0.5f));
    auto& button = o.Add<eng::ui::Button>();
    AddButtonSound(o);
    return button;
}

selvane::keldwyn::tween::ScaleTween& PopIn(eng::Object& o, float from, float duration) {
    auto& pop = o.Add<selvane::keldwyn::tween::ScaleTween>();
    pop.startValue = from;
    pop.endValue = 1;
    pop.duration = duration;
    pop.ease = eng::Ease::OutBack;
    pop.startOnEnable = true;
    return pop;
}

// Two yoyo loops make one beat, out to the peak and back, so the whole pulse lasts twice
// `duration`. Unlike PopIn it does not ask to start on enable; the caller starts it.
selvane::keldwyn::tween::ScaleTween& Pulse(eng::Object& o, float peak, float duration) {
    auto& pulse = o.Add<selvane::keldwyn::tween::ScaleTween>();
    pulse.startValue = 1;
    pulse.endValue = peak;
    pulse.duration = duration;
    pulse.loopAmount = 2;
    pulse.loopType = eng::LoopType::Yoyo;
    return pulse;
}

const char* RewardIcon(selvane::keldwyn::core::RewardType type) {
    using selvane::keldwyn::core::RewardType;
    switch (type) {
        case RewardType::Gold:
            return "GoldCoin";
        case RewardType::Gem:
            return "Gem";
        case RewardType::LuckyTicket:
            return "LuckyTicket";
    }
    // Reached only by a value outside the listed types; the coin stands in for it.
    return "GoldCoin";
}

}  // namespace content
