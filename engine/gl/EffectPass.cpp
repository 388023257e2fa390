#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gl/Passes.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Icons.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace eng::gl {

namespace {

// Lines with an emission colour show in that colour; otherwise in their base colour.
glm::vec4 EffectTint(const eng::Material* m) {
    if (!m) return glm::vec4(1);
    if (m->HasColor(props::kEmissionColor)) {
        const glm::vec4 e = m->GetColor(props::kEmissionColor);
        return {e.r, e.g, e.b, m->Color().a};
    }
    return m->Color();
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
    glDeleteProgram(program);
}

// A camera-facing strip through the points; width and colour run from the first point to the last.
void EffectPass::Ribbon(const std::vector<glm::vec3>& points, const glm::vec3& viewDir, float w0, float w1,
                        glm::vec4 c0, glm::vec4 c1) {
    if (points.size() < 2) return;
    std::vector<float> along(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(points[i], points[i - 1]);
    const float total = std::max(along.back(), 1e-6f);
    std::vector<Vertex> strip;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 prev = points[i == 0 ? 0 : i - 1], next = points[std::min(i + 1, points.size() - 1)];
        glm::vec3 side = glm::cross(next - prev, viewDir);
        const float len = glm::length(side);
        side = len > 1e-6f ? side / len : glm::vec3(1, 0, 0);
        const float t = along[i] / total;
        const float half = glm::mix(w0, w1, t) * 0.5f;
        const glm::vec4 c = glm::mix(c0, c1, t);
        strip.push_back({points[i] - side * half, {t, 0}, c});
        strip.push_back({points[i] + side * half, {t, 1}, c});
    }
    for (std::size_t i = 0; i + 3 < strip.size(); i += 2) {
        vertices.insert(vertices.end(),
                        {strip[i], strip[i + 1], strip[i + 2], strip[i + 1], strip[i + 3], strip[i + 2]});
    }
}

void EffectPass::Flush(GLuint texture, const glm::vec4& tint, RenderStats& stats) {
    if (vertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4fv(tintUniform, 1, glm::value_ptr(tint));
    array.Fill(vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
    vertices.clear();
}

void EffectPass::Draw(World& world, const Camera& cam, const glm::mat4& viewProj, GpuResources& gpu,
                      RenderStats& stats) {
    glUseProgram(program);
    glUniformMatrix4fv(viewProjUniform, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(texUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    const glm::vec3 viewDir = cam.Owner().Forward();
    for (LineRenderer* l : world.FindAll<LineRenderer>()) {
        if (!l->Enabled()) continue;
        ++stats.lines;
        std::vector<glm::vec3> pts = l->WorldPositions();
        if (l->loop && pts.size() > 2) pts.push_back(pts.front());
        Ribbon(pts, viewDir, l->startWidth, l->endWidth, l->startColor, l->endColor);
        Flush(gpu.TextureId(l->DrawnMaterial() ? l->DrawnMaterial()->GetTexture(props::kMainTex) : nullptr),
              EffectTint(l->DrawnMaterial()), stats);
    }
    for (TrailRenderer* t : world.FindAll<TrailRenderer>()) {
        if (!t->Enabled()) continue;
        ++stats.trails;
        std::vector<glm::vec3> pts;
        pts.push_back(t->HeadPosition());
        for (auto it = t->Points().rbegin(); it != t->Points().rend(); ++it)
            pts.push_back(it->position);
        Ribbon(pts, viewDir, t->startWidth, t->endWidth, t->startColor, t->endColor);
        Flush(gpu.White(), EffectTint(t->DrawnMaterial()), stats);
    }
    // The development view's lines show through the scene, so that what lies on the ground is seen.
    if (const DebugLines* debug = world.Find<DebugLines>(); debug && debug->IsVisible()) {
        for (const DebugLines::Line& line : debug->Lines()) {
            ++stats.lines;
            Ribbon({line.from, line.to}, viewDir, 0.12f, 0.12f, line.color, line.color);
        }
        glDisable(GL_DEPTH_TEST);
        Flush(gpu.White(), glm::vec4(1), stats);
        glEnable(GL_DEPTH_TEST);
    }
    const glm::vec3 right = cam.Owner().Right(), up = cam.Owner().Up();
    for (ParticleSystem* ps : world.FindAll<ParticleSystem>()) {
        if (!ps->Enabled() || ps->ParticleCount() == 0) continue;
        ++stats.particleSystems;
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            const glm::vec3 c =
                ps->main.simulateInWorldSpace ? p.position : ps->Owner().TransformPoint(p.position);
            const float h = p.size * 0.5f;
            glm::vec4 color = p.color;
            if (ps->fadeOut) color.a *= 1.0f - p.age / p.lifetime;
            const Vertex a{c - right * h - up * h, {0, 1}, color}, b{c + right * h - up * h, {1, 1}, color},
                d{c + right * h + up * h, {1, 0}, color}, e{c - right * h + up * h, {0, 0}, color};
            vertices.insert(vertices.end(), {a, b, d, a, d, e});
        }
        const eng::Material* m = ps->DrawnMaterial();
        const TextureRef tex = m ? m->GetTexture(props::kMainTex) : nullptr;
        Flush(gpu.TextureId(tex ? tex : SoftDotTexture()), EffectTint(m), stats);
    }
    glDepthMask(GL_TRUE);
}

}  // namespace eng::gl
