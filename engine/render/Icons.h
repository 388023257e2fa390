#pragma once

#include <string_view>

#include "engine/render/Texture.h"

namespace eng {

// The game ships no outside art: these icons are drawn by code.
enum class Icon { GoldCoin, Gem, LuckyTicket, ElixirDrop, Star, Lock };

// A square icon texture (128 pixels), made once and shared.
TextureRef IconTexture(Icon icon);
// By name ("GoldCoin", "Gem", "LuckyTicket", "ElixirDrop", "Star", "Lock"); empty for an unknown name.
TextureRef IconTexture(std::string_view name);
// A soft round dot for particles.
TextureRef SoftDotTexture();

}  // namespace eng
