#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// An image in memory (RGBA8, rows top to bottom). The window uploads it on first use.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
    }
};
using TextureRef = std::shared_ptr<const Texture>;

// A 1x1 white texture: plain rectangles and untextured meshes use it.
TextureRef WhiteTexture();

}  // namespace eng
