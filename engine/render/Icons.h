#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

// The game ships no outside art: these icons are drawn by code.
enum class Icon { GoldCoin, Gem, LuckyTicket, ElixirDrop, Star, Lock };

// A square icon texture, painted at its first request and shared.
TextureRef IconTexture(Icon icon);
// By name (see IconCatalogue); empty, with a log line, for an unknown name.
TextureRef IconTexture(std::string_view name);

struct IconInfo {
    std::string_view name;
    int size;  // pixels on each side
};
// Every icon there is, without painting any: the currencies and marks ("GoldCoin", "Gem",
// "LuckyTicket", "ElixirDrop", "Star", "Lock"), the menus' pictures (tabs, home features, stats,
// buttons) and the units' portraits (256 pixels).
std::vector<IconInfo> IconCatalogue();

// A soft round dot for particles.
TextureRef SoftDotTexture();

}  // namespace eng
