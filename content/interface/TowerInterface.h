#pragma once

#include <memory>
#include <string>

#include "content/data/Definitions.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Towers/TowerBrain.h"
#include "game/Scripts/Session/GUIAssets.h"

// The towers' interface: the build, confirmation and skill popups of the battle page, the skill
// buttons, the canvas over each tower and the markers of an aimed skill.
namespace content {

// The popups' opener on the battle page, and a skill button per skill of the data in the catalogue.
void BuildTowerInterface(eng::World& world, eng::Object& page, selvane::keldwyn::ui::GUIAssets& assets,
                         const Definitions& definitions);

// The skill button of one skill: its picture (an icon's name), its charge and its time left.
eng::TemplateRef SkillButtonTemplate(const std::shared_ptr<const core::SkillSO>& skill,
                                     const std::string& icon);

// The small canvas that floats `height` over a tower state: the skill's charge and the progress bar.
void AddTowerWorldCanvas(eng::Object& state, core::TowerBrain& brain, float height);

// A tap on the element focuses it (own side only) and opens its popup.
void AddFocusOnTap(eng::Object& element, core::TowerBrain& brain);

// Where an aimed strike lands, and where a tap out of reach was refused.
struct AimMarkers {
    eng::TemplateRef warning, nope;
};
const AimMarkers& TargetMarkers();

}  // namespace content
