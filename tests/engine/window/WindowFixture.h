#pragma once

#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/gl/GlRenderer.h"
#include "engine/render/Draw2D.h"

// Reads a captured frame: colours by pixel, and counts of pixels that pass a test in a region.
struct Pixels {
    const eng::Image& img;
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
        return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
    }
    // Pixels in the region (image pixels from the top left; logical 2D coordinates when scale is
    // given) that pass the test.
    template <class F>
    int Count(F&& test, eng::Rect2D r = {0, 0, 1e9f, 1e9f}, float scale = 1) const {
        int n = 0;
        const int x0 = std::max(0, static_cast<int>(r.x * scale)),
                  y0 = std::max(0, static_cast<int>(r.y * scale));
        const int x1 = std::min(img.width, static_cast<int>((r.x + r.width) * scale));
        const int y1 = std::min(img.height, static_cast<int>((r.y + r.height) * scale));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

inline bool Reddish(glm::ivec3 c) {
    return c.r > 70 && c.r > 2 * c.g && c.r > 2 * c.b;
}
inline bool Bluish(glm::ivec3 c) {
    return c.b > 70 && c.b > 2 * c.r && c.b > c.g + 30;
}
inline bool Yellow(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b < 90;
}
inline bool Green(glm::ivec3 c) {
    return c.g > 200 && c.r < 60 && c.b < 60;
}
inline bool White(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
inline bool Magenta(glm::ivec3 c) {
    return c.r > 200 && c.b > 200 && c.g < 60;
}
inline bool Cyan(glm::ivec3 c) {
    return c.g > 200 && c.b > 200 && c.r < 60;
}
inline bool Orange(glm::ivec3 c) {
    return c.r > 200 && c.g > 100 && c.g < 160 && c.b < 40;
}
