/*
 * Draws what blends over the scene (blob shadows, lines, trails, debug lines and particles) by
 * building world-space triangles on the CPU for each frame. Draw walks the render lists, names a
 * texture through Use, then appends vertices; Use flushes the collected batch when the texture
 * changes, and Flush turns it into one draw call. Use therefore has to come before the vertices it
 * applies to. Depth is tested but not written, so the order of the sections decides what covers
 * what. A current GL context is required throughout.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gl/Passes.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Icons.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLists.h"
#include "engine/render/Renderer.h"

namespace eng::gl {

namespace {

// Lines with an emission colour show in that colour; otherwise in their base colour.
glm::vec4 EffectTint(const eng::Material* m) {
    // White leaves the vertex colours unchanged when they are multiplied by the tint.
    if (!m) return glm::vec4(1);
    if (m->HasColor(props::kEmissionColor)) {
        const glm::vec4 e = m->GetColor(props::kEmissionColor);
        // Opacity comes from the base colour; the emission colour's own alpha is ignored.
        return {e.r, e.g, e.b, m->Color().a};
    }
    return m->Color();
}

// Across a glowing line: a solid core in the middle fifth, a halo fading to nothing at its edges.
TextureRef GlowLineTexture() {
    // Built on the first call and shared by later ones. The colour channels stay white and only
    // alpha varies, so the line's own colour shows through.
    static const TextureRef glow = [] {
        constexpr int n = 64;
        Texture t{"GlowLine", 4, n, std::vector<std::uint8_t>(4 * n * 4, 255)};
        for (int y = 0; y < n; ++y) {
            // Distance from the centre line, 0 in the middle and 1 at the edge; the half samples
            // the middle of the row.
            const float d = std::abs((static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f);
            const float halo = (1.0f - d) * (1.0f - d) * 0.55f;
            // Between 0.2 and 0.3 the core ramps down until the halo takes over. At d = 0.25 the
            // ramp gives 0.5 against a halo of 0.31; at d = 0.5 the ramp is negative and the halo
            // leaves 0.14.
            const float a = d < 0.2f ? 1.0f : std::max(halo, 1.0f - (d - 0.2f) / 0.1f);
            for (int x = 0; x < 4; ++x)
                t.pixels[(static_cast<std::size_t>(y) * 4 + x) * 4 + 3] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
        return std::make_shared<const Texture>(std::move(t));
    }();
    return glow;
}

}  // namespace

EffectPass::EffectPass() : program(EffectProgram()) {
    if (!program) return;
    viewProjUniform = glGetUniformLocation(program, "uViewProj");
    texUniform = glGetUniformLocation(program, "uTex");
    tintUniform = glGetUniformLocation(program, "uTint");
    array.Make(sizeof(Vertex),
               {{3, offsetof(Vertex, pos)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)}});
}

EffectPass::~EffectPass() {
    // GL ignores a program name of 0, so this also holds when no program was made.
    glDeleteProgram(program);
}

// A camera-facing strip through the points; width and colour run from the first point to the last.
void EffectPass::Ribbon(const std::vector<glm::vec3>& points, const glm::vec3& viewDir, float w0, float w1,
                        glm::vec4 c0, glm::vec4 c1, const glm::vec4& tint) {
    if (points.size() < 2) return;
    // Running length up to each point, so width and colour follow distance rather than point
    // count: points at 0, 1 and 4 get t = 0, 0.25 and 1.
    std::vector<float> along(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(points[i], points[i - 1]);
    // Keeps the division below finite when all points coincide.
    const float total = std::max(along.back(), 1e-6f);
    std::vector<Vertex> strip;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Inner points take the direction between both neighbours, which smooths the corners; the
        // end points use their single segment.
        const glm::vec3 prev = points[i == 0 ? 0 : i - 1], next = points[std::min(i + 1, points.size() - 1)];
        glm::vec3 side = glm::cross(next - prev, viewDir);
        const float len = glm::length(side);
        // The cross product vanishes where the line runs along the view or its points coincide, so
        // a fixed axis stands in rather than dividing by zero.
        side = len > 1e-6f ? side / len : glm::vec3(1, 0, 0);
        const float t = along[i] / total;
        const float half = glm::mix(w0, w1, t) * 0.5f;
        const glm::vec4 c = glm::mix(c0, c1, t) * tint;
        strip.push_back({points[i] - side * half, {t, 0}, c});
        strip.push_back({points[i] + side * half, {t, 1}, c});
    }
    // Expanded into separate triangles, so that unconnected ribbons can share one draw call. Three
    // points give six strip vertices, two quads and twelve vertices.
    for (std::size_t i = 0; i + 3 < strip.size(); i += 2) {
        vertices.insert(vertices.end(),
                        {strip[i], strip[i + 1], strip[i + 2], strip[i + 1], strip[i + 3], strip[i + 2]});
    }
}

void EffectPass::Use(GLuint texture, RenderStats& stats) {
    // Vertices collected so far belong to the previous texture and must be drawn before it is
    // replaced.
    if (texture != pendingTexture) Flush(stats);
    pendingTexture = texture;
}

void EffectPass::Flush(RenderStats& stats) {
    if (vertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, pendingTexture);
    array.Fill(vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<long>(vertices.size() / 3);
    vertices.clear();
}

void EffectPass::Draw(World& world, const RenderLists& lists, const Camera& cam, const glm::mat4& viewProj,
                      GpuResources& gpu, RenderStats& stats) {
    glUseProgram(program);
    glUniformMatrix4fv(viewProjUniform, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(texUniform, 0);
    glUniform4f(tintUniform, 1, 1, 1, 1);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Translucent surfaces must not hide each other through the depth buffer; writing is switched
    // back on at the end.
    glDepthMask(GL_FALSE);
    vertices.clear();
    pendingTexture = 0;
    // Each item's tint is folded into its vertices, so that neighbours on one texture share a call.
    const glm::vec3 viewDir = cam.Owner().Forward();
    // Shadows first, under everything else that blends; they lean away from the light.
    glm::vec3 light = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
    if (const Light* l = SceneLight(lists)) light = l->Owner().Forward();
    // Ground offset per unit of radius. The default light gives (-0.1, 0.125), so a shadow of
    // radius 2 shifts by (-0.2, 0.25). A light near the horizontal or from below gives no lean,
    // which also avoids dividing by a value near zero.
    const glm::vec2 lean = light.y < -0.2f ? glm::vec2(light.x, light.z) / -light.y * 0.25f : glm::vec2(0);
    for (const BlobShadow* s : lists.shadows.items) {
        if (!s->IsActive()) continue;
        Use(gpu.TextureId(SoftDotTexture()), stats);
        const glm::mat4 model = s->Owner().LocalToWorld();
        // The length of the matrix's first column is the object's scale along x, applied to the
        // whole radius.
        const float r = s->radius * glm::length(glm::vec3(model[0]));
        const glm::vec3 c(model[3].x + lean.x * r, s->groundY, model[3].z + lean.y * r);
        const glm::vec4 color(0, 0, 0, std::clamp(s->strength, 0.0f, 1.0f));
        const Vertex a{c + glm::vec3(-r, 0, -r), {0, 1}, color}, b{c + glm::vec3(r, 0, -r), {1, 1}, color},
            d{c + glm::vec3(r, 0, r), {1, 0}, color}, e{c + glm::vec3(-r, 0, r), {0, 0}, color};
        vertices.insert(vertices.end(), {a, b, d, a, d, e});
    }
    for (const LineRenderer* l : lists.lines.items) {
        if (!l->IsActive()) continue;
        ++stats.lines;
        std::vector<glm::vec3> pts = l->WorldPositions();
        // Repeating the first point closes the outline; two points have nothing to enclose.
        if (l->loop && pts.size() > 2) pts.push_back(pts.front());
        const TextureRef tex = l->DrawnMaterial() ? l->DrawnMaterial()->GetTexture(props::kMainTex) : nullptr;
        // A glowing line is drawn wider, its own width the solid core of the glow texture.
        const bool glows = l->glow > 0 && !tex;
        // The core is a fifth of the texture, so five times the width keeps it at the line's own
        // size: a width of 0.1 with glow 1 makes a strip of 0.5 and a core of 0.1.
        const float widen = glows ? 5.0f * l->glow : 1.0f;
        Use(gpu.TextureId(glows ? GlowLineTexture() : tex), stats);
        Ribbon(pts, viewDir, l->startWidth * widen, l->endWidth * widen, l->startColor, l->endColor,
               EffectTint(l->DrawnMaterial()));
    }
    for (const TrailRenderer* t : lists.trails.items) {
        if (!t->IsActive()) continue;
        ++stats.trails;
        std::vector<glm::vec3> pts;
        // The head comes first and the stored points follow in reverse, so the start width and
        // colour belong to the head.
        pts.push_back(t->HeadPosition());
        for (auto it = t->Points().rbegin(); it != t->Points().rend(); ++it)
            pts.push_back(it->position);
        Use(gpu.White(), stats);
        Ribbon(pts, viewDir, t->startWidth, t->endWidth, t->startColor, t->endColor,
               EffectTint(t->DrawnMaterial()));
    }
    // The development view's lines show through the scene, so that what lies on the ground is seen.
    if (const DebugLines* debug = world.Find<DebugLines>(); debug && debug->IsVisible()) {
        // Depth testing applies to a whole draw call, so earlier geometry must be drawn before the
        // test is turned off for these lines.
        Flush(stats);
        pendingTexture = gpu.White();
        for (const DebugLines::Line& line : debug->Lines()) {
            ++stats.lines;
            Ribbon({line.from, line.to}, viewDir, 0.12f, 0.12f, line.color, line.color, glm::vec4(1));
        }
        glDisable(GL_DEPTH_TEST);
        Flush(stats);
        glEnable(GL_DEPTH_TEST);
    }
    // Particle quads are spanned by the camera's axes, so they face the viewer.
    const glm::vec3 right = cam.Owner().Right(), up = cam.Owner().Up();
    for (const ParticleSystem* ps : lists.particles.items) {
        if (!ps->IsActive() || ps->ParticleCount() == 0) continue;
        ++stats.particleSystems;
        const eng::Material* m = ps->DrawnMaterial();
        const TextureRef tex = m ? m->GetTexture(props::kMainTex) : nullptr;
        Use(gpu.TextureId(tex ? tex : SoftDotTexture()), stats);
        const glm::vec4 tint = EffectTint(m);
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            const glm::vec3 c =
                ps->main.simulateInWorldSpace ? p.position : ps->Owner().TransformPoint(p.position);
            const float h = p.size * 0.5f;
            glm::vec4 color = p.color * tint;
            // Fades linearly with age: at 1.5 s of a 2 s lifetime a quarter of the alpha remains.
            if (ps->fadeOut) color.a *= 1.0f - p.age / p.lifetime;
            const Vertex a{c - right * h - up * h, {0, 1}, color}, b{c + right * h - up * h, {1, 1}, color},
                d{c + right * h + up * h, {1, 0}, color}, e{c - right * h + up * h, {0, 0}, color};
            vertices.insert(vertices.end(), {a, b, d, a, d, e});
        }
    }
    // The last batch has no following texture change to send it.
    Flush(stats);
    glDepthMask(GL_TRUE);
}

}  // namespace eng::gl
