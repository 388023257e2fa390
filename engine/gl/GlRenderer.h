#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class Draw2D;

// An RGBA8 picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

struct RenderStats {
    int meshes = 0;
    // Of those, the ones drawn with their coarse mesh (too small on screen for the fine one).
    int coarseMeshes = 0;
    int lines = 0;
    int trails = 0;
    int particleSystems = 0;
    int draws2D = 0;
    int drawCalls = 0;
    // Triangles handed to the GPU by every call of the frame (each instance counted).
    long triangles = 0;
    bool camera = false;
};

// Draws a world and the 2D layer with the current OpenGL 3.3 context.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders did not build (logged).
    bool Ok() const;
    RenderStats Draw(World& world, const Draw2D* layer, glm::ivec2 drawable);
    // The frame just drawn, before it is shown.
    Image ReadPixels(glm::ivec2 drawable) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Writes a PNG; false (logged) when it cannot.
bool WritePng(const std::string& path, const Image& image);

}  // namespace eng
