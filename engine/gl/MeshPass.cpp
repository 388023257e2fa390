#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/gl/Passes.h"
#include "engine/render/Light.h"
#include "engine/render/RenderLists.h"
#include "engine/render/Renderer.h"

namespace eng::gl {

namespace {

// The instance attributes start after the mesh's own four.
// Every so many triangles the calls so far are handed to the GPU, so that it draws them while the
// rest are still being sent: a software renderer then rasterises on its threads while this one
// transforms what follows, instead of after it.
constexpr long kFlushTriangles = 24000;

constexpr GLuint kClipAttribute = 4, kNormalAttribute = 8, kColorAttribute = 11, kEmissionAttribute = 12;

}  // namespace

bool MeshPass::Batch::operator<(const Batch& o) const {
    return std::tie(cullBack, mainTex, crack, mesh, crackTiling, hasMainTex, hasCrack, mirrored) <
           std::tie(o.cullBack, o.mainTex, o.crack, o.mesh, o.crackTiling, o.hasMainTex, o.hasCrack,
                    o.mirrored);
}

MeshPass::MeshPass() {
    for (const bool flat : {false, true})
        for (const bool textured : {false, true}) {
            Program& p = programs[flat][textured];
            p.id = MeshProgram(textured, flat);
            if (!p.id) return;
            const auto uniform = [&p](const char* n) { return glGetUniformLocation(p.id, n); };
            p.u = {uniform("uMainTex"),     uniform("uCrack"),      uniform("uHasCrack"),
                   uniform("uCrackTiling"), uniform("uLightDir"),   uniform("uLightColor"),
                   uniform("uAmbient"),     uniform("uHasMainTex"), uniform("uFaceNormal"),
                   uniform("uToViewer")};
        }
    glGenBuffers(1, &instanceBuffer);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &instanceBuffer);
    for (const auto& row : programs)
        for (const Program& p : row)
            glDeleteProgram(p.id);
}

bool MeshPass::Ok() const {
    for (const auto& row : programs)
        for (const Program& p : row)
            if (!p.id) return false;
    return true;
}

void MeshPass::DrawRun(const Batch& b, std::size_t first, std::size_t count, RenderStats& stats) {
    const Program& program = programs[b.mesh->flat][b.hasMainTex || b.hasCrack];
    if (current != &program) {
        glUseProgram(program.id);
        current = &program;
    }
    const Uniforms& u = program.u;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.mainTex);
    glUniform1f(u.hasMainTex, b.hasMainTex ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, b.crack);
    glUniform1f(u.hasCrack, b.hasCrack ? 1.0f : 0.0f);
    glUniform1f(u.crackTiling, b.crackTiling);
    // The view mirrors z (our forward is +z): triangles facing out keep their side through it.
    glFrontFace(b.mirrored ? GL_CW : GL_CCW);
    if (b.cullBack) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(b.mesh->vao);
    // The mesh's array points its instance attributes at this run's stretch of the buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    const auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        FloatAttribute(index, size, stride, base + offset);
        glVertexAttribDivisor(index, 1);
    };
    for (GLuint c = 0; c < 4; ++c)
        attribute(kClipAttribute + c, 4, offsetof(Instance, clip) + c * sizeof(glm::vec4));
    if (!b.mesh->flat)  // flat ones have no normals to turn
        for (GLuint c = 0; c < 3; ++c)
            attribute(kNormalAttribute + c, 3, offsetof(Instance, normal) + c * sizeof(glm::vec3));
    attribute(kColorAttribute, 4, offsetof(Instance, color));
    attribute(kEmissionAttribute, 4, offsetof(Instance, emission));
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += static_cast<long>(b.mesh->count / 3) * static_cast<long>(count);
}

void MeshPass::Draw(const RenderLists& lists, const glm::mat4& viewProj, const glm::mat4& view,
                    glm::ivec2 drawable, GpuResources& gpu, RenderStats& stats) {
    glm::vec3 lightDir = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
    glm::vec3 lightColor(1, 0.96f, 0.9f), ambient(0.38f, 0.40f, 0.45f);
    if (const Light* l = SceneLight(lists)) {
        lightDir = l->Owner().Forward();
        lightColor = l->color * l->intensity;
        ambient = l->ambient;
    }
    // What flat meshes light their faces by. The steps of the world position from one pixel to the
    // next across (a), up (b) and one unit of depth further (c): a face whose depth steps by dx
    // across and dy up has the normal (a + c dx) x (b + c dy) = a x b + dy (a x c) + dx (c x b).
    const glm::vec2 size = glm::max(glm::vec2(drawable), glm::vec2(1));
    const glm::mat3 windowToWorld =
        glm::mat3(glm::inverse(viewProj)) *
        glm::mat3(glm::vec3(2 / size.x, 0, 0), glm::vec3(0, 2 / size.y, 0), glm::vec3(0, 0, 2));
    const glm::vec3 across = windowToWorld[0], up = windowToWorld[1], deeper = windowToWorld[2];
    const glm::vec3 faceNormal[3] = {glm::cross(across, up), glm::cross(across, deeper),
                                     glm::cross(deeper, up)};
    const glm::vec3 toViewer = glm::normalize(glm::vec3(glm::inverse(view)[2]));
    for (const auto& row : programs)
        for (const Program& p : row) {
            glUseProgram(p.id);
            glUniform3fv(p.u.lightDir, 1, glm::value_ptr(lightDir));
            glUniform3fv(p.u.lightColor, 1, glm::value_ptr(lightColor));
            glUniform3fv(p.u.ambient, 1, glm::value_ptr(ambient));
            glUniform1i(p.u.mainTex, 0);
            glUniform1i(p.u.crack, 1);
            glUniform3fv(p.u.faceNormal, 3, glm::value_ptr(faceNormal[0]));
            glUniform3fv(p.u.toViewer, 1, glm::value_ptr(toViewer));
        }
    current = &programs[1][1];

    // How far one world unit reaches along each clip axis: a sphere is off screen when its centre
    // is further out than 1 plus its radius so stretched, on any axis.
    const glm::mat4 rows = glm::transpose(viewProj);
    const glm::vec3 reach(glm::length(glm::vec3(rows[0])), glm::length(glm::vec3(rows[1])),
                          glm::length(glm::vec3(rows[2])));
    // How many pixels across a sphere of radius 1 is: the clip space's 2 units span the picture.
    const float pixelsPerRadius = std::max(reach.x * size.x, reach.y * size.y);
    static const eng::Material fallback;
    opaque.clear();
    transparent.clear();
    for (const MeshRenderer* r : lists.meshes.items) {
        if (!r->GetMesh() || !r->IsActive()) continue;
        const GpuMesh* g = gpu.MeshOf(r->GetMesh());
        if (!g->count) continue;
        const glm::mat4 model = r->Owner().LocalToWorld();
        const glm::mat3 linear(model);
        const float scale =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        if (const MeshRef& coarse = r->GetCoarseMesh();
            coarse && g->radius * scale * pixelsPerRadius < r->CoarseBelowPixels()) {
            if (const GpuMesh* c = gpu.MeshOf(coarse); c->count) {
                g = c;
                ++stats.coarseMeshes;
            }
        }
        ++stats.meshes;
        const glm::vec4 centre = model * glm::vec4(g->centre, 1);
        const glm::vec4 clip = viewProj * centre;
        const glm::vec3 margin = reach * (g->radius * scale);
        if (std::abs(clip.x) > 1 + margin.x || std::abs(clip.y) > 1 + margin.y ||
            std::abs(clip.z) > 1 + margin.z)
            continue;
        const eng::Material& m = r->DrawnMaterial() ? *r->DrawnMaterial() : fallback;
        const TextureRef mainTex = m.GetTexture(props::kMainTex);
        const TextureRef crack = m.GetTexture(props::kBaseCrackMap);
        Item item{{g, gpu.TextureId(mainTex), crack ? gpu.TextureId(crack) : gpu.White(),
                   m.GetFloat(props::kCrackTilling, 1), mainTex != nullptr, crack != nullptr,
                   glm::determinant(glm::mat3(view) * linear) <= 0, g->closed},
                  -(view * model[3]).z,
                  -(view * centre).z + g->radius * scale,
                  {}};
        Instance& in = item.instance;
        in.clip = viewProj * model;
        if (!g->flat) {
            const glm::mat3 normalMat = glm::transpose(glm::inverse(linear));
            for (int c = 0; c < 3; ++c)
                in.normal[c] = normalMat[c];
        }
        in.color = m.Color();
        in.emission = glm::vec4(glm::vec3(m.GetColor(props::kEmissionColor, glm::vec4(0))),
                                m.GetFloat(props::kBloodAmount, 0));
        // Seen through, a closed mesh shows its far side too.
        const bool seeThrough = in.color.a < 0.999f;
        if (seeThrough) item.batch.cullBack = false;
        (seeThrough ? transparent : opaque).push_back(item);
    }
    // Opaque ones grouped by what they share, near to far inside each group, and the groups in the
    // order of the nearest far edge among their members: the ground and the other large surfaces
    // behind everything come last, so the depth test spares the pixels hidden from them. Transparent
    // ones far to near, neighbours that share everything drawn together.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.batch < b.batch || (!(b.batch < a.batch) && a.depth < b.depth);
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    const auto runsOf = [](const std::vector<Item>& items, std::vector<Run>& out) {
        out.clear();
        for (std::size_t first = 0; first < items.size();) {
            std::size_t end = first + 1;
            float nearestFar = items[first].far;
            while (end < items.size() && items[end].batch == items[first].batch)
                nearestFar = std::min(nearestFar, items[end++].far);
            out.push_back({first, end - first, nearestFar});
            first = end;
        }
    };
    runsOf(opaque, opaqueRuns);
    runsOf(transparent, transparentRuns);
    std::stable_sort(opaqueRuns.begin(), opaqueRuns.end(),
                     [](const Run& a, const Run& b) { return a.nearestFar < b.nearestFar; });
    instances.clear();
    instances.reserve(opaque.size() + transparent.size());
    for (const auto& [items, runs] :
         {std::pair{&opaque, &opaqueRuns}, std::pair{&transparent, &transparentRuns}})
        for (const Run& run : *runs)
            for (std::size_t i = run.first; i < run.first + run.count; ++i)
                instances.push_back((*items)[i].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);

    std::size_t next = 0;
    long sinceFlush = 0;
    const auto drawRuns = [&](const std::vector<Item>& items, const std::vector<Run>& runs) {
        for (const Run& run : runs) {
            const long before = stats.triangles;
            DrawRun(items[run.first].batch, next, run.count, stats);
            next += run.count;
            sinceFlush += stats.triangles - before;
            if (sinceFlush >= kFlushTriangles) {
                glFlush();
                sinceFlush = 0;
            }
        }
    };
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawRuns(opaque, opaqueRuns);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    drawRuns(transparent, transparentRuns);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng::gl
