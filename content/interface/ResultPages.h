#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Session/GUIAssets.h"

namespace content {

// The page of a won battle: the ribbon, the three stars, the battle's counters, the reward lines,
// the ad that doubles them and the claim.
eng::TemplateRef VictoryPageTemplate();
// The page of a lost battle: the ribbon, the battle's counters, the gold earned and the claim.
eng::TemplateRef DefeatPageTemplate();
// One reward line per reward type (gold, gems, lucky tickets) in the scene's template catalogue.
void AddRewardLines(selvane::keldwyn::ui::GUIAssets& assets);

}  // namespace content
