#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Tweens/ScaleTween.h"

// Builders of the interface elements the scenes' screens are made of, in canvas units of the
// 1920 x 1080 reference.
namespace content {

inline constexpr glm::vec4 kPanel{0.08f, 0.10f, 0.16f, 0.85f};
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kGold{0.96f, 0.76f, 0.22f, 1};
inline constexpr glm::vec4 kGreen{0.22f, 0.62f, 0.30f, 1};
inline constexpr glm::vec4 kRed{0.75f, 0.20f, 0.20f, 1};
inline constexpr glm::vec4 kPanelFill{0.09f, 0.11f, 0.18f, 1};  // opaque popup panels
inline constexpr glm::vec4 kMuted{0.72f, 0.76f, 0.86f, 1};      // secondary texts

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
// A bar: a dark back, a fill that follows the slider's value, and the slider itself (not draggable:
// the bars only show).
eng::ui::Slider& Bar(eng::World& world, eng::Object& o, glm::vec4 fillColour, float max,
                     eng::ui::Image** fillImage = nullptr);
// A coloured button with a label sized to its height.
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
// Grows from `from` times its size to its size, overshooting a little, each time it is shown.
selvane::keldwyn::tween::ScaleTween& PopIn(eng::Object& o, float from, float duration);
// Grows to `peak` times its size and back once each time it is started.
selvane::keldwyn::tween::ScaleTween& Pulse(eng::Object& o, float peak, float duration);

}  // namespace content
