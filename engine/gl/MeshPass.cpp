#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gl/Passes.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace eng::gl {

MeshPass::MeshPass() : program(MeshProgram()) {
    if (!program) return;
    const auto uniform = [this](const char* n) { return glGetUniformLocation(program, n); };
    u = {uniform("uModel"),    uniform("uViewProj"),    uniform("uNormalMat"), uniform("uColor"),
         uniform("uEmission"), uniform("uBlood"),       uniform("uMainTex"),   uniform("uCrack"),
         uniform("uHasCrack"), uniform("uCrackTiling"), uniform("uLightDir"),  uniform("uLightColor"),
         uniform("uAmbient"),  uniform("uHasMainTex")};
}

MeshPass::~MeshPass() {
    glDeleteProgram(program);
}

void MeshPass::Draw(World& world, const glm::mat4& viewProj, const glm::mat4& view, GpuResources& gpu,
                    RenderStats& stats) {
    glm::vec3 lightDir = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
    glm::vec3 lightColor(1, 0.96f, 0.9f), ambient(0.38f, 0.40f, 0.45f);
    if (const Light* l = world.FindFirst<Light>(); l && l->IsActive()) {
        lightDir = l->Owner().Forward();
        lightColor = l->color * l->intensity;
        ambient = l->ambient;
    }
    glUseProgram(program);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.lightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(ambient));
    glUniform1i(u.mainTex, 0);
    glUniform1i(u.crack, 1);

    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        float depth;
    };
    std::vector<Item> opaque, transparent;
    for (MeshRenderer* r : world.FindAll<MeshRenderer>()) {
        if (!r->Enabled() || !r->GetMesh()) continue;
        const GpuMesh* g = gpu.MeshOf(r->GetMesh());
        if (!g->count) continue;
        const glm::mat4 model = r->Owner().LocalToWorld();
        const eng::Material* m = r->DrawnMaterial();
        const float alpha = m ? m->Color().a : 1.0f;
        const float depth = -(view * model[3]).z;
        (alpha < 0.999f ? transparent : opaque).push_back({r, g, model, depth});
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    stats.meshes = static_cast<int>(opaque.size() + transparent.size());

    const auto draw = [&](const Item& item) {
        static const eng::Material fallback;
        const eng::Material& m = item.renderer->DrawnMaterial() ? *item.renderer->DrawnMaterial() : fallback;
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform4fv(u.color, 1, glm::value_ptr(m.Color()));
        const glm::vec4 emission = m.GetColor(props::kEmissionColor, glm::vec4(0));
        glUniform3f(u.emission, emission.r, emission.g, emission.b);
        glUniform1f(u.blood, m.GetFloat(props::kBloodAmount, 0));
        glActiveTexture(GL_TEXTURE0);
        const TextureRef mainTex = m.GetTexture(props::kMainTex);
        glBindTexture(GL_TEXTURE_2D, gpu.TextureId(mainTex));
        glUniform1f(u.hasMainTex, mainTex ? 1.0f : 0.0f);
        const TextureRef crack = m.GetTexture(props::kBaseCrackMap);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, crack ? gpu.TextureId(crack) : gpu.White());
        glUniform1f(u.hasCrack, crack ? 1.0f : 0.0f);
        glUniform1f(u.crackTiling, m.GetFloat(props::kCrackTilling, 1));
        // The view mirrors z (our forward is +z): triangles facing out keep their side through it.
        glFrontFace(glm::determinant(glm::mat3(view * item.model)) > 0 ? GL_CCW : GL_CW);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& i : opaque)
        draw(i);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Item& i : transparent)
        draw(i);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng::gl
