#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/Definitions.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/Entities/Towers/UI/TowerRangeArea.h"
#include "game/Scripts/Session/GameAssets.h"

namespace content {

// Every tower of the designers' data as a template for each side, drawn from primitives: its three
// hidden state objects (construction, fighting, ruin), its attack set-up, barracks or archers, its
// ghost and the templates of its upgrade branches. A side's barracks send that side's soldiers.
struct TowerTemplates {
    std::map<std::string, core::TowerAsset, std::less<>> human, orc;
    // The choice on an empty construction point: the database's towers, in its order.
    std::vector<core::TowerAsset> humanBaseTowers;
    // The same towers for the Orc side, in the same order.
    std::vector<core::TowerAsset> orcBaseTowers;

    // The template of that tower for that side (Orc, or Human for any other team), or null.
    const core::TowerAsset* Find(std::string_view name, core::Team team) const;
};

// Built once per set of definitions; a tower whose template cannot be made is left out (logged).
std::shared_ptr<const TowerTemplates> MakeTowerTemplates(const Definitions& definitions);

// The ring that shows a tower's reach on the ground, hidden until it is opened (TowerRangeArea).
selvane::keldwyn::core::TowerRangeArea& AddRangeRing(eng::Object& parent, const char* name, glm::vec4 color);

}  // namespace content
