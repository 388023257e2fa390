/*
 * Turns the commands of a 2D layer into one list of triangles in logical coordinates, then draws
 * it over the frame in batches. Draw walks the commands in order, and the rectangle, sprite and
 * text builders append through Quad or Triangles, which also decide where a batch ends. The
 * vertices and batches are rebuilt on every Draw and uploaded once, before the first batch is
 * drawn. Depth testing is off, so the order of the commands alone decides what covers what.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/gl/Passes.h"
#include "engine/text/TextLayout.h"

namespace eng::gl {

// The flag doubles as the index: programs[0] is the plain program, programs[1] the textured one. A
// failed build ends the setup early, leaving that id at 0 and the vertex array unmade.
InterfacePass::InterfacePass() {
    for (const bool textured : {false, true}) {
        Program& p = programs[textured];
        p.id = InterfaceProgram(textured);
        if (!p.id) return;
        p.proj = glGetUniformLocation(p.id, "uProj");
        p.tex = glGetUniformLocation(p.id, "uTex");
    }
    array.Make(sizeof(Vertex), {{2, offsetof(Vertex, pos)},
                                {2, offsetof(Vertex, uv)},
                                {4, offsetof(Vertex, color)},
                                {2, offsetof(Vertex, local)},
                                {3, offsetof(Vertex, shape)}});
}

InterfacePass::~InterfacePass() {
    for (const Program& p : programs)
        glDeleteProgram(p.id);
}

// Vertices of the 2D layer, appended to the batch of their texture and clip.
void InterfacePass::Quad(GLuint texture, const Draw2DCommand& cmd, const std::array<Vertex, 4>& q) {
    // Corners must go round the quad in order, since both triangles share the diagonal from 0 to
    // 2.
    Triangles(texture, cmd, {q[0], q[1], q[2], q[0], q[2], q[3]});
}

void InterfacePass::Triangles(GLuint texture, const Draw2DCommand& cmd,
                              const std::vector<Vertex>& triangles) {
    if (triangles.empty()) return;
    // Only the last batch can grow. Joining an earlier one would move these triangles beneath
    // whatever was added since, so white, sprite, white makes three batches.
    if (batches.empty() || batches.back().texture != texture || batches.back().clipped != cmd.clipped ||
        !(batches.back().clip == cmd.clip)) {
        // The start is the vertex count before the insertion below, so the batch has to be opened
        // first.
        batches.push_back({texture, cmd.clipped, cmd.clip, vertices.size(), 0});
    }
    vertices.insert(vertices.end(), triangles.begin(), triangles.end());
    batches.back().count += triangles.size();
}

// Each corner carries its offset from the centre, and all four carry the half size and corner
// radius. The radius is held to half the shorter side: a 100 x 20 rectangle asking for 30 gets 10.
// Using the white texture sends the batch to the plain program in Draw.
void InterfacePass::RectCommand(const Draw2DCommand& cmd, GpuResources& gpu) {
    const Rect2D& r = cmd.rect;
    const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
    const float radius = std::min({cmd.cornerRadius, half.x, half.y});
    const glm::vec3 shape(half, radius);
    const glm::vec4 c = cmd.color;
    Quad(gpu.White(), cmd,
         {Vertex{{r.x, r.y}, {0, 0}, c, -half, shape},
          Vertex{{r.x + r.width, r.y}, {1, 0}, c, {half.x, -half.y}, shape},
          Vertex{{r.x + r.width, r.y + r.height}, {1, 1}, c, half, shape},
          Vertex{{r.x, r.y + r.height}, {0, 1}, c, {-half.x, half.y}, shape}});
}

void InterfacePass::SpriteCommand(const Draw2DCommand& cmd, GpuResources& gpu) {
    const SpriteStyle& s = cmd.sprite;
    const Texture& tex = *cmd.texture;
    const GLuint id = gpu.TextureId(cmd.texture);
    glm::vec4 uv(0, 0, 1, 1);  // u0, v0, u1, v1
    // The source rectangle is in texels: x 32 and width 16 of a 64 texel wide texture give u from
    // 0.5 to 0.75. An empty one means the whole texture.
    if (s.textureRect.width > 0 && s.textureRect.height > 0 && tex.width > 0 && tex.height > 0) {
        uv = {s.textureRect.x / tex.width, s.textureRect.y / tex.height,
              (s.textureRect.x + s.textureRect.width) / tex.width,
              (s.textureRect.y + s.textureRect.height) / tex.height};
    }
    Rect2D r = cmd.rect;
    const glm::vec2 center(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const float angle = glm::radians(s.rotation);
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Turns a point about the centre of the full rectangle, even when only part of it is filled.
    // As y grows downwards, a positive angle is clockwise on screen: at 90 degrees, a point to the
    // right ends up below.
    const auto place = [&](glm::vec2 p) {
        const glm::vec2 d = p - center;
        return center + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    };
    // Texture coordinates of a point of the full rectangle.
    const auto uvAt = [&](glm::vec2 p) {
        // Measured on the full rectangle before rotation, so a partial fill crops the picture
        // instead of squeezing it. The lower bound avoids dividing by zero.
        const glm::vec2 t((p.x - r.x) / std::max(r.width, 1e-6f), (p.y - r.y) / std::max(r.height, 1e-6f));
        return glm::vec2(glm::mix(uv.x, uv.z, t.x), glm::mix(uv.y, uv.w, t.y));
    };
    const auto vertex = [&](glm::vec2 p) { return Vertex{place(p), uvAt(p), cmd.color, {0, 0}, {0, 0, 0}}; };
    const float f = s.fill == FillMethod::None ? 1.0f : s.fillAmount;
    if (f <= 0) return;
    // A full circle needs no fan and falls through to the plain quad at the end.
    if (s.fill == FillMethod::Radial360 && f < 1) {
        // A clockwise sweep from twelve o'clock, cut at the rectangle's edges.
        const int steps = std::max(2, static_cast<int>(std::ceil(f * 48)));
        // Negating x mirrors the sweep, making it run anticlockwise.
        const float dir = s.fillFromEnd ? -1.0f : 1.0f;
        // Follows the direction until it meets the nearer pair of sides. For a 100 x 50 sprite,
        // angle 0 points up and stops after 25, a quarter turn stops after 50. The huge fallback
        // takes a side parallel to the direction out of the choice.
        const auto edge = [&](float a) {
            const glm::vec2 d(std::sin(a) * dir, -std::cos(a));
            const float tx = std::abs(d.x) > 1e-6f ? r.width * 0.5f / std::abs(d.x) : 1e9f;
            const float ty = std::abs(d.y) > 1e-6f ? r.height * 0.5f / std::abs(d.y) : 1e9f;
            return center + d * std::min(tx, ty);
        };
        std::vector<Vertex> tris;
        // A whole turn would take 48 slices, so a quarter takes 12 of 7.5 degrees each.
        // Neighbouring slices compute their common edge from the same angle and leave no gap.
        for (int i = 0; i < steps; ++i) {
            const float a0 = glm::two_pi<float>() * f * static_cast<float>(i) / steps;
            const float a1 = glm::two_pi<float>() * f * static_cast<float>(i + 1) / steps;
            tris.push_back(vertex(center));
            tris.push_back(vertex(edge(a0)));
            tris.push_back(vertex(edge(a1)));
        }
        Triangles(id, cmd, tris);
        return;
    }
    // The part left visible: a width of 200 filled to 0.25 shows 50, starting at x + 150 when
    // filled from the end.
    Rect2D shown = r;
    if (s.fill == FillMethod::Horizontal) {
        shown.width = r.width * f;
        if (s.fillFromEnd) shown.x = r.x + r.width - shown.width;
    } else if (s.fill == FillMethod::Vertical) {
        // Fills from the bottom up, or from the top down when from the end.
        shown.height = r.height * f;
        if (!s.fillFromEnd) shown.y = r.y + r.height - shown.height;
    }
    Quad(
        id, cmd,
        {vertex({shown.x, shown.y}), vertex({shown.x + shown.width, shown.y}),
         vertex({shown.x + shown.width, shown.y + shown.height}), vertex({shown.x, shown.y + shown.height})});
}

// Layout works in logical units while glyph textures are made in window pixels, so sizes are
// multiplied by scale on the way in and divided by it on the way out. At scale 0.5, a run of size
// 24 is rasterised at 12 pixels, and a texture 60 pixels wide covers 120 units.
void InterfacePass::TextCommand(const Draw2DCommand& cmd, float scale, GpuResources& gpu) {
    const TextStyle& st = cmd.textStyle;
    const TextLayout layout = LayoutText(cmd.runs, st, st.wrap ? cmd.rect.width : 0);
    const glm::vec2 size = layout.Size();
    float y = cmd.rect.y;
    // Text taller than its rectangle gets a negative offset and sticks out equally above and
    // below: 40 in 30 starts 5 higher.
    if (st.vertical == VerticalAlign::Middle) y += (cmd.rect.height - size.y) * 0.5f;
    if (st.vertical == VerticalAlign::Bottom) y += cmd.rect.height - size.y;
    for (const TextLayout::Line& line : layout.lines) {
        float x = cmd.rect.x;
        if (st.horizontal == HorizontalAlign::Center) x += (cmd.rect.width - line.width) * 0.5f;
        if (st.horizontal == HorizontalAlign::Right) x += cmd.rect.width - line.width;
        for (const TextLayout::Run& run : line.runs) {
            // Rasterised at the window's pixel size, so glyphs stay sharp at any letterbox scale.
            const int pixelSize = std::max(1, static_cast<int>(std::lround(run.size * scale)));
            const TextTexture* t = gpu.TextRun(run.text, pixelSize, run.bold, run.italic, run.color);
            // Skipping a run does not shift the others, as each position comes from the layout.
            if (!t) continue;
            const float w = static_cast<float>(t->width) / scale, h = static_cast<float>(t->height) / scale;
            // Snapped to a whole number of pixels from the logical origin: at scale 1.5, 101
            // becomes 151.5, then 152, and returns as about 101.33.
            const float x0 = std::round((x + run.x) * scale) / scale,
                        y0 = std::round((y + run.y) * scale) / scale;
            // White, because the run's own colour was already passed to TextRun.
            const glm::vec4 c(1, 1, 1, 1);
            Quad(t->id, cmd,
                 {Vertex{{x0, y0}, {0, 0}, c, {}, {}}, Vertex{{x0 + w, y0}, {1, 0}, c, {}, {}},
                  Vertex{{x0 + w, y0 + h}, {1, 1}, c, {}, {}}, Vertex{{x0, y0 + h}, {0, 1}, c, {}, {}}});
        }
        y += line.height;
    }
}

void InterfacePass::Draw(const Draw2D& layer, glm::ivec2 drawable, GpuResources& gpu, RenderStats& stats) {
    const Letterbox box = Letterbox::Fit(glm::vec2(drawable));
    vertices.clear();
    batches.clear();
    for (const Draw2DCommand& cmd : layer.Commands()) {
        if (cmd.clipped && (cmd.clip.width <= 0 || cmd.clip.height <= 0)) continue;
        switch (cmd.kind) {
            case Draw2DCommand::Kind::Rect:
                RectCommand(cmd, gpu);
                break;
            case Draw2DCommand::Kind::Sprite:
                SpriteCommand(cmd, gpu);
                break;
            case Draw2DCommand::Kind::Text:
                TextCommand(cmd, box.scale, gpu);
                break;
        }
    }
    // Counts every command of the layer, including those skipped for an empty clip.
    stats.draws2D = static_cast<int>(layer.Commands().size());
    if (vertices.empty()) return;

    // The logical 1920 x 1080 sits centred in the window; the projection covers the whole window
    // so that interface canvases, which span the real screen, reach into the bars too.
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    const glm::vec2 topLeft = box.ToLogical({0, 0}), bottomRight = box.ToLogical(glm::vec2(drawable));
    // Bottom and top are given so that y grows downwards. In a 1920 x 1200 window, y runs from -60
    // to 1140.
    const glm::mat4 proj = glm::ortho(topLeft.x, bottomRight.x, bottomRight.y, topLeft.y, -1.0f, 1.0f);
    // Uniforms belong to their program, so both are set up once here and the batches only have to
    // switch.
    for (const Program& p : programs) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(proj));
        glUniform1i(p.tex, 0);
    }
    // The loop above leaves the last program in use; this must name the same one, or the first
    // switch could be missed.
    const Program* current = &programs[1];
    glActiveTexture(GL_TEXTURE0);
    array.Fill(vertices);
    for (const Batch& b : batches) {
        // White texels change nothing: what is drawn on white skips the sample.
        const Program& program = programs[b.texture != gpu.White()];
        if (current != &program) {
            glUseProgram(program.id);
            current = &program;
        }
        if (b.clipped) {
            // Edges rounded to whole pixels, so clips that share an edge neither overlap nor gap.
            const glm::ivec2 p0(glm::round(box.ToWindow({b.clip.x, b.clip.y})));
            const glm::ivec2 p1(
                glm::round(box.ToWindow({b.clip.x + b.clip.width, b.clip.y + b.clip.height})));
            glEnable(GL_SCISSOR_TEST);
            // Scissor boxes count from the bottom of the window: with a height of 1080, a clip
            // ending at 300 starts at 780. Negative sizes are a GL error, hence the clamps.
            glScissor(p0.x, drawable.y - p1.y, std::max(0, p1.x - p0.x), std::max(0, p1.y - p0.y));
        } else {
            // The scissor state outlives a batch, so an unclipped one has to turn it off.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<long>(b.count / 3);
    }
    // A scissor left on would also confine the glClear of the next frame.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng::gl
