#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace eng {

// The game ships no outside art: these icons are drawn by code.
enum class Icon { GoldCoin, Gem, LuckyTicket, ElixirDrop, Star, Lock };

// A square icon texture (128 pixels), made once and shared.
TextureRef IconTexture(Icon icon);
// By name ("GoldCoin", "Gem", "LuckyTicket", "ElixirDrop", "Star", "Lock", or one registered below);
// empty (logged) for an unknown name.
TextureRef IconTexture(std::string_view name);
// Makes a picture the game draws itself (engine/render/IconPainter.h) known to the interface by name,
// like the icons; registering a name again replaces its picture.
void RegisterIconTexture(std::string name, TextureRef texture);
// A soft round dot for particles.
TextureRef SoftDotTexture();

}  // namespace eng
