#pragma once

#include "content/Content.h"
#include "content/templates/MapTemplates.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventurePage.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/ShopPage.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"

// The home page's tabs, each built under the tab bar's page parent by its own file.
namespace content {

// The adventure tab over the map world: the difficulty button and chooser, the home-feature buttons
// and, on the map, one stage slot per place of the layout.
selvane::keldwyn::ui::AdventurePage& BuildAdventureTab(eng::Object& tabs, eng::Object& map,
                                                       const AdventureMapLayout& layout);

// The upgrade tab: the soldier and tower groups of cards, the preview and the upgrade button.
selvane::keldwyn::ui::UpgradePage& BuildUpgradeTab(eng::Object& tabs, const GameContent& content);

// The shop tab: the free gems and the gold packs of the data, in sections that scroll.
selvane::keldwyn::ui::ShopPage& BuildShopTab(eng::Object& tabs, const GameContent& content);

// A popup that stands in for a feature still to come: its icon, its title and a line.
eng::TemplateRef PlaceholderPopupTemplate(const std::string& name, const std::string& icon,
                                          eng::loc::LocalizedString title);

}  // namespace content
