/*
 * Runs one frame on the current context: it clears the window, lets the main camera settle, hands
 * the world's render lists to the mesh pass and then the effect pass, and lays the 2D layer over
 * the result. The passes share one GpuResources, opened before and collected after them, and add
 * to the same RenderStats. The finished frame can then be read back as an image and written as a
 * PNG.
 */
#include "engine/gl/GlRenderer.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gl/Passes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderLists.h"

namespace eng {

namespace gl {

// The first active light in list order wins. On null, MeshPass::Draw keeps its built-in direction
// and colours.
const Light* SceneLight(const RenderLists& lists) {
    for (const Light* l : lists.lights.items)
        if (l->IsActive()) return l;
    return nullptr;
}

}  // namespace gl

struct GlRenderer::Impl {
    gl::GpuResources gpu;
    gl::MeshPass meshes;
    gl::EffectPass effects;
    gl::InterfacePass interface;
};

GlRenderer::GlRenderer() : impl(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
GlRenderer::~GlRenderer() = default;
bool GlRenderer::Ok() const {
    return impl->meshes.Ok() && impl->effects.Ok() && impl->interface.Ok();
}

RenderStats GlRenderer::Draw(World& world, const Draw2D* layer, glm::ivec2 drawable) {
    Impl& r = *impl;
    r.gpu.BeginFrame();
    RenderStats stats;
    glViewport(0, 0, drawable.x, drawable.y);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Camera* cam = Camera::Main(world);
    const glm::vec4 bg = cam ? cam->backgroundColor : glm::vec4(0.08f, 0.09f, 0.11f, 1);
    glClearColor(bg.r, bg.g, bg.b, 1);
    // glClear obeys the depth mask; with writes off, the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cam) {
        stats.camera = true;
        // Must come before the matrices are taken, so that they hold whatever it changes.
        cam->ApplyFollow();
        const glm::mat4 view = cam->ViewMatrix();
        const glm::mat4 viewProj = cam->ProjectionMatrix() * view;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        static const RenderLists none;
        const RenderLists* found = RenderLists::Of(world);
        const RenderLists& lists = found ? *found : none;
        r.meshes.Draw(lists, viewProj, view, drawable, r.gpu, stats);
        r.effects.Draw(world, lists, *cam, viewProj, r.gpu, stats);
    }
    if (layer) r.interface.Draw(*layer, drawable, r.gpu, stats);
    glBindVertexArray(0);
    r.gpu.Collect();
    return stats;
}

Image GlRenderer::ReadPixels(glm::ivec2 drawable) const {
    Image img{drawable.x, drawable.y,
              std::vector<std::uint8_t>(static_cast<std::size_t>(drawable.x) * drawable.y * 4)};
    // An empty drawable ends here, before any GL call.
    if (img.pixels.empty()) return img;
    std::vector<std::uint8_t> flipped(img.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const std::size_t row = static_cast<std::size_t>(drawable.x) * 4;
    // GL returns the bottom row first: with a height of 3, output row 0 comes from row 2.
    for (int y = 0; y < drawable.y; ++y) {
        std::copy_n(flipped.begin() + static_cast<std::ptrdiff_t>((drawable.y - 1 - y) * row), row,
                    img.pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    // The window is opaque: keep the PNG so, whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < img.pixels.size(); i += 4)
        img.pixels[i] = 255;
    return img;
}

bool WritePng(const std::string& path, const Image& image) {
    // The size check also keeps stb from reading past the end of the pixels.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("Screenshot: nothing to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("Screenshot: could not write " + path);
        return false;
    }
    Log::Info("Screenshot: wrote " + path + " (" + std::to_string(image.width) + "x" +
              std::to_string(image.height) + ")");
    return true;
}

}  // namespace eng
