#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/interface/MenuStyle.h"
#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Game/GameManager/RewardData.h"
#include "game/Scripts/Tweens/ScaleTween.h"

// Builders of the interface elements the scenes' screens are made of, in canvas units of the
// 1920 x 1080 reference.
namespace content {

// The battle and loading screens' names for the shared style sheet's colours (MenuStyle.h).
inline constexpr glm::vec4 kPanel = menu::colour::Glass;
inline constexpr glm::vec4 kWhite = menu::colour::White;
inline constexpr glm::vec4 kGold = menu::colour::Gold;
inline constexpr glm::vec4 kGreen = menu::colour::Green;
inline constexpr glm::vec4 kRed = menu::colour::Red;
inline constexpr glm::vec4 kPanelFill = menu::colour::Panel;  // opaque popup panels
inline constexpr glm::vec4 kMuted = menu::colour::TextMuted;  // secondary texts

// At a point of its parent (anchor), offset by position, of a size, around its pivot.
eng::ui::RectTransform& Place(eng::Object& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              glm::vec2 pivot = {0.5f, 0.5f});
// Over the whole of its parent.
eng::ui::RectTransform& Stretch(eng::Object& o);
eng::ui::Image& Picture(eng::Object& o, glm::vec4 colour, std::string sprite = {}, bool takesHits = false);
// A white text over the whole of its parent, on a child of its own.
eng::ui::Text& Label(eng::World& world, eng::Object& parent, std::string_view name, std::string text,
                     int size, eng::ui::TextAnchor alignment = eng::ui::TextAnchor::MiddleCenter);
// The text shows the localised string, in whichever locale is selected.
eng::ui::Text& Localize(eng::ui::Text& text, eng::loc::LocalizedString string);
// A bar: a dark rounded back with a sunk well (unless `back` is false: a fill laid over another
// bar), a fill with a light band along its top that follows the slider's value, and the slider
// itself (not draggable: the bars only show).
eng::ui::Slider& Bar(eng::World& world, eng::Object& o, glm::vec4 fillColour, float max,
                     eng::ui::Image** fillImage = nullptr, bool back = true);
// A coloured button with a label sized to its height, and its click sound.
eng::ui::Button& TextButton(eng::World& world, eng::Object& parent, std::string_view name, std::string text,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 colour);

// Lays its children out in a row or a column at their own sizes, `spacing` apart.
template <class Group>
Group& Lay(eng::Object& o, float spacing, eng::ui::TextAnchor alignment = eng::ui::TextAnchor::UpperLeft) {
    auto& group = o.Add<Group>();
    group.spacing = spacing;
    group.childAlignment = alignment;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    return group;
}
// The picture of a reward's currency.
const char* RewardIcon(selvane::keldwyn::core::RewardType type);
// Grows from `from` times its size to its size, overshooting a little, each time it is shown.
selvane::keldwyn::tween::ScaleTween& PopIn(eng::Object& o, float from, float duration);
// Grows to `peak` times its size and back once each time it is started.
selvane::keldwyn::tween::ScaleTween& Pulse(eng::Object& o, float peak, float duration);

}  // namespace content
