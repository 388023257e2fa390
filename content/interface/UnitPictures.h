#pragma once

#include <string_view>

namespace content {

// The units' pictures on the cards and the upgrade screens, drawn by code like the other icons: a
// portrait per soldier of both sides and a picture per tower, each known to the interface under the
// sprite id its unit's data names (`uiSprite`). Registered once; later calls do nothing.
void RegisterUnitPictures();
// Whether a picture is drawn for that sprite id.
bool HasUnitPicture(std::string_view spriteId);

// The upgrade mark of the cards on the upgrade screens.
inline constexpr std::string_view UpgradeMarkSprite = "Sprites/Interface/UpgradeArrow";

}  // namespace content
