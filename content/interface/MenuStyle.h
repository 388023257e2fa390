#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/BaseGUI.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBtnLook.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"

// The game's look in one place: the colours, corner radii, sizes and type sizes of the battle page,
// the loading page and every menu screen, and the builders of the pieces the menus are made of.
// Canvas units of the 1920 x 1080 reference.
namespace content::menu {

namespace colour {
inline constexpr glm::vec4 Night{0.055f, 0.075f, 0.15f, 1};     // page backdrops
inline constexpr glm::vec4 Panel{0.13f, 0.17f, 0.31f, 1};       // panels and plates
inline constexpr glm::vec4 PanelLight{0.22f, 0.29f, 0.50f, 1};  // raised and selected plates
inline constexpr glm::vec4 Edge{0.03f, 0.04f, 0.09f, 1};        // outlines and drop shadows
inline constexpr glm::vec4 Well{0.02f, 0.03f, 0.07f, 0.55f};    // sunk fields: counters, bars
inline constexpr glm::vec4 Glass{0.08f, 0.10f, 0.16f, 0.85f};   // the battle's plates over the field
inline constexpr glm::vec4 Gold{1.0f, 0.79f, 0.26f, 1};
inline constexpr glm::vec4 Green{0.25f, 0.74f, 0.33f, 1};
inline constexpr glm::vec4 GreenDark{0.11f, 0.42f, 0.17f, 1};
inline constexpr glm::vec4 Red{0.89f, 0.22f, 0.24f, 1};
inline constexpr glm::vec4 Blue{0.23f, 0.49f, 0.95f, 1};
inline constexpr glm::vec4 Team{0.18f, 0.40f, 0.86f, 1};   // the player's side (Humans)
inline constexpr glm::vec4 Enemy{0.72f, 0.16f, 0.14f, 1};  // the Orcs
inline constexpr glm::vec4 Elixir{0.78f, 0.27f, 0.86f, 1};
inline constexpr glm::vec4 Health{0.30f, 0.82f, 0.35f, 1};
inline constexpr glm::vec4 Orange{0.95f, 0.58f, 0.18f, 1};
inline constexpr glm::vec4 Text{0.98f, 0.96f, 0.90f, 1};
inline constexpr glm::vec4 TextMuted{0.64f, 0.69f, 0.81f, 1};
inline constexpr glm::vec4 Shade{0, 0, 0, 0.6f};  // behind popups
inline constexpr glm::vec4 White{1, 1, 1, 1};
}  // namespace colour

namespace radius {
inline constexpr float Small = 14;
inline constexpr float Medium = 24;
inline constexpr float Large = 36;
}  // namespace radius

namespace size {
inline constexpr float TopBar = 112;
inline constexpr float TabBar = 168;
inline constexpr float Gap = 20;
inline constexpr float Edge = 6;  // outline thickness
inline constexpr float Drop = 8;  // how far a raised plate's shadow falls
inline constexpr float Badge = 48;
}  // namespace size

namespace font {
inline constexpr int Small = 26;
inline constexpr int Body = 32;
inline constexpr int Large = 40;
inline constexpr int Title = 52;
inline constexpr int Huge = 72;
}  // namespace font

// An element anchored at one point of its parent.
eng::Object& Element(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
// An element filling its parent, less `inset` on every side.
eng::Object& Stretched(eng::Object& parent, const std::string& name, float inset = 0);
eng::ui::RectTransform& Rect(eng::Object& o);
// Stretches an element across its parent's whole width, whatever the screen's shape.
eng::Object& Across(eng::Object& o);

// A plain coloured image on the element, rounded by `cornerRadius`; `hits` makes it take taps.
eng::ui::Image& Fill(eng::Object& o, glm::vec4 colour, float cornerRadius = 0, bool hits = false);
// An icon by name, keeping its proportions.
eng::ui::Image& Icon(eng::Object& o, const std::string& sprite, glm::vec4 tint = colour::White);
eng::ui::Text& Caption(eng::Object& o, int size, glm::vec4 colour = colour::Text,
                       eng::ui::TextAnchor alignment = eng::ui::TextAnchor::MiddleCenter);
// A caption that shows a string of the tables, in the selected language.
eng::ui::Text& Caption(eng::Object& o, int size, eng::loc::LocalizedString string,
                       glm::vec4 colour = colour::Text,
                       eng::ui::TextAnchor alignment = eng::ui::TextAnchor::MiddleCenter);

// A raised plate: an outline with a drop shadow under it and the body in `colour`, with a sheen on
// its upper half when asked (buttons). Returns the body, which holds the plate's content.
eng::Object& Plate(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, glm::vec4 colour, float cornerRadius = radius::Medium, bool sheen = false);
// A raised plate that is a button.
eng::ui::Button& PlateButton(eng::Object& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                             float cornerRadius = radius::Medium);
// Makes `o` a tab of a bar (its BottomNavBtn with `id`), selected by a tap and animated by its look:
// the plate lights up, the icon rises and grows and the label takes `selectedLabel`. Returns the
// look, whose button is the tab's.
selvane::keldwyn::ui::BottomNavBtnLook& TabBehaviour(eng::Object& o, int id, eng::ui::Image& plate,
                                                     eng::ui::Image& icon, eng::ui::Text& label,
                                                     glm::vec4 selectedLabel);
// A card: a dark outline around a rounded body in `colour`. Returns the outline (its colour can
// mark the card).
eng::ui::Image& Card(eng::Object& o, glm::vec4 colour, float cornerRadius);
// The round red cross at a panel's top-right corner that closes its screen.
void CloseButton(eng::Object& panel, selvane::keldwyn::ui::BaseGUI& screen);
// A column of children that scrolls up and down inside `view` (which masks it and takes the drags):
// the column is `width` wide, its height fits its children. Returns the column.
eng::Object& ScrollColumn(eng::Object& view, float width, float spacing, eng::ui::RectOffset padding);
// A sunk bar with a rounded fill in `colour`, driven by the slider it returns (not draggable).
eng::ui::Slider& ProgressBar(eng::Object& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                             glm::vec2 pivot = {0.5f, 0.5f});
// Dims the button while it is switched off.
void DimWhenInactive(eng::ui::Button& button);
// A red count badge centred at `position` of the parent's corner `anchor`.
selvane::keldwyn::ui::NotificationWidget& Badge(eng::Object& parent, glm::vec2 anchor, glm::vec2 position);

}  // namespace content::menu
