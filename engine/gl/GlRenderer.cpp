#include "engine/gl/GlRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL_ttf.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Icons.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace eng {

namespace {

constexpr const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

constexpr const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uBlood;
uniform sampler2D uMainTex;
uniform float uHasMainTex;
uniform sampler2D uCrack;
uniform float uHasCrack;
uniform float uCrackTiling;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 outColor;
void main() {
    vec4 base = uColor * vColor;
    if (uHasMainTex > 0.5) base *= texture(uMainTex, vUv);
    // Blood darkens towards a deep red; cracks darken by their map.
    base.rgb = mix(base.rgb, vec3(0.42, 0.03, 0.03), clamp(uBlood, 0.0, 1.0) * 0.75);
    if (uHasCrack > 0.5) base.rgb *= texture(uCrack, vUv * uCrackTiling).rgb;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    outColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse) + uEmission, base.a);
}
)";

constexpr const char* kEffectVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kEffectFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uTint;
out vec4 outColor;
void main() {
    outColor = vColor * uTint * texture(uTex, vUv);
}
)";

constexpr const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

constexpr const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    float radius = vShape.z;
    if (radius > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    outColor = c;
}
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log(1024, '\0');
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Renderer: a shader did not compile: " + std::string(log.c_str()));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Program(const char* vs, const char* fs) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Renderer: a shader program did not link");
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
};

struct GpuTexture {
    std::weak_ptr<const Texture> source;
    GLuint id = 0;
};

struct TextTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    std::int64_t lastUsed = 0;
};

struct EffectVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

struct UiVertex {
    glm::vec2 pos;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec3 shape;  // half size, corner radius
};

struct UiBatch {
    GLuint texture;
    bool clipped;
    Rect2D clip;
    std::size_t first;
    std::size_t count;
};

}  // namespace

struct GlRenderer::Impl {
    GLuint meshProgram = 0, effectProgram = 0, uiProgram = 0;
    GLuint effectVao = 0, effectVbo = 0, uiVao = 0, uiVbo = 0;
    GLuint white = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<std::string, TextTexture> texts;
    std::int64_t frame = 0;
    std::vector<EffectVertex> effectVertices;
    std::vector<UiVertex> uiVertices;
    std::vector<UiBatch> uiBatches;
    RenderStats stats;

    struct MeshUniforms {
        GLint model, viewProj, normalMat, color, emission, blood, mainTex, crack, hasCrack, crackTiling,
            lightDir, lightColor, ambient, hasMainTex;
    } mu{};
    GLint effectViewProj = -1, effectTex = -1, effectTint = -1, uiProj = -1, uiTex = -1;

    Impl() {
        meshProgram = Program(kMeshVs, kMeshFs);
        effectProgram = Program(kEffectVs, kEffectFs);
        uiProgram = Program(kUiVs, kUiFs);
        if (!Ok()) return;
        const auto u = [this](const char* n) { return glGetUniformLocation(meshProgram, n); };
        mu = {u("uModel"),    u("uViewProj"),   u("uNormalMat"), u("uColor"),     u("uEmission"),
              u("uBlood"),    u("uMainTex"),    u("uCrack"),     u("uHasCrack"),  u("uCrackTiling"),
              u("uLightDir"), u("uLightColor"), u("uAmbient"),   u("uHasMainTex")};
        effectViewProj = glGetUniformLocation(effectProgram, "uViewProj");
        effectTex = glGetUniformLocation(effectProgram, "uTex");
        effectTint = glGetUniformLocation(effectProgram, "uTint");
        uiProj = glGetUniformLocation(uiProgram, "uProj");
        uiTex = glGetUniformLocation(uiProgram, "uTex");

        glGenVertexArrays(1, &effectVao);
        glGenBuffers(1, &effectVbo);
        glBindVertexArray(effectVao);
        glBindBuffer(GL_ARRAY_BUFFER, effectVbo);
        const auto attrib = [](GLuint index, GLint size, GLsizei stride, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
        };
        attrib(0, 3, sizeof(EffectVertex), offsetof(EffectVertex, pos));
        attrib(1, 2, sizeof(EffectVertex), offsetof(EffectVertex, uv));
        attrib(2, 4, sizeof(EffectVertex), offsetof(EffectVertex, color));

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        attrib(0, 2, sizeof(UiVertex), offsetof(UiVertex, pos));
        attrib(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
        attrib(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
        attrib(3, 2, sizeof(UiVertex), offsetof(UiVertex, local));
        attrib(4, 3, sizeof(UiVertex), offsetof(UiVertex, shape));
        glBindVertexArray(0);
        white = TextureId(WhiteTexture());
    }

    ~Impl() {
        for (auto& [k, m] : meshes)
            FreeMesh(m);
        for (auto& [k, t] : textures)
            glDeleteTextures(1, &t.id);
        for (auto& [k, t] : texts)
            glDeleteTextures(1, &t.id);
        glDeleteBuffers(1, &effectVbo);
        glDeleteBuffers(1, &uiVbo);
        glDeleteVertexArrays(1, &effectVao);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteProgram(meshProgram);
        glDeleteProgram(effectProgram);
        glDeleteProgram(uiProgram);
    }

    bool Ok() const { return meshProgram && effectProgram && uiProgram; }

    static void FreeMesh(GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }

    static GLuint Upload(const Texture& t, bool smooth) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
        return id;
    }

    GLuint TextureId(const TextureRef& t) {
        if (!t || !t->IsValid()) return white;
        auto it = textures.find(t.get());
        if (it != textures.end()) {
            if (it->second.source.lock() == t) return it->second.id;
            glDeleteTextures(1, &it->second.id);
            textures.erase(it);
        }
        const GLuint id = Upload(*t, true);
        textures[t.get()] = {t, id};
        return id;
    }

    const GpuMesh* MeshOf(const MeshRef& mesh) {
        auto it = meshes.find(mesh.get());
        if (it != meshes.end()) {
            if (it->second.source.lock() == mesh) return &it->second;
            FreeMesh(it->second);
            meshes.erase(it);
        }
        if (!mesh->IsValid()) {
            Log::Error("Renderer: mesh \"" + mesh->name + "\" has bad indices or arrays; not drawn");
            meshes[mesh.get()] = {mesh, 0, 0, 0, 0};
            return &meshes[mesh.get()];
        }
        Mesh withNormals;
        const Mesh* m = mesh.get();
        if (m->normals.empty()) {
            withNormals = *m;
            withNormals.RecalculateNormals();
            m = &withNormals;
        }
        std::vector<float> data;
        data.reserve(m->vertices.size() * 12);
        for (std::size_t i = 0; i < m->vertices.size(); ++i) {
            const glm::vec3& p = m->vertices[i];
            const glm::vec3& n = m->normals[i];
            const glm::vec2 uv = m->uv.empty() ? glm::vec2(0) : m->uv[i];
            const glm::vec4 c = m->colors.empty() ? glm::vec4(1) : m->colors[i];
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
        GpuMesh g{mesh};
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)), m->indices.data(),
                     GL_STATIC_DRAW);
        constexpr GLsizei stride = 12 * sizeof(float);
        for (GLuint a = 0; a < 4; ++a)
            glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(8 * sizeof(float)));
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(m->indices.size());
        return &(meshes[mesh.get()] = g);
    }

    // Drops GPU copies of meshes and textures nobody holds any more, and stale text.
    void Collect() {
        if (frame % 120 != 0) return;
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                FreeMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > 240) {
                glDeleteTextures(1, &it->second.id);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void DrawMeshes(World& world, const glm::mat4& viewProj, const glm::mat4& view) {
        glm::vec3 lightDir = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
        glm::vec3 lightColor(1, 0.96f, 0.9f), ambient(0.38f, 0.40f, 0.45f);
        if (const Light* l = world.FindFirst<Light>(); l && l->IsActive()) {
            lightDir = l->Owner().Forward();
            lightColor = l->color * l->intensity;
            ambient = l->ambient;
        }
        glUseProgram(meshProgram);
        glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(mu.lightDir, 1, glm::value_ptr(lightDir));
        glUniform3fv(mu.lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(mu.ambient, 1, glm::value_ptr(ambient));
        glUniform1i(mu.mainTex, 0);
        glUniform1i(mu.crack, 1);

        struct Item {
            const MeshRenderer* renderer;
            const GpuMesh* mesh;
            glm::mat4 model;
            float depth;
        };
        std::vector<Item> opaque, transparent;
        for (MeshRenderer* r : world.FindAll<MeshRenderer>()) {
            if (!r->Enabled() || !r->GetMesh()) continue;
            const GpuMesh* g = MeshOf(r->GetMesh());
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
            const eng::Material& m =
                item.renderer->DrawnMaterial() ? *item.renderer->DrawnMaterial() : fallback;
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(item.model));
            glUniformMatrix3fv(mu.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
            glUniform4fv(mu.color, 1, glm::value_ptr(m.Color()));
            const glm::vec4 emission = m.GetColor(props::kEmissionColor, glm::vec4(0));
            glUniform3f(mu.emission, emission.r, emission.g, emission.b);
            glUniform1f(mu.blood, m.GetFloat(props::kBloodAmount, 0));
            glActiveTexture(GL_TEXTURE0);
            const TextureRef mainTex = m.GetTexture(props::kMainTex);
            glBindTexture(GL_TEXTURE_2D, TextureId(mainTex));
            glUniform1f(mu.hasMainTex, mainTex ? 1.0f : 0.0f);
            const TextureRef crack = m.GetTexture(props::kBaseCrackMap);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, crack ? TextureId(crack) : white);
            glUniform1f(mu.hasCrack, crack ? 1.0f : 0.0f);
            glUniform1f(mu.crackTiling, m.GetFloat(props::kCrackTilling, 1));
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

    // A camera-facing strip through the points; width and colour run from the first point to the last.
    void Ribbon(const std::vector<glm::vec3>& points, const glm::vec3& viewDir, float w0, float w1,
                glm::vec4 c0, glm::vec4 c1) {
        if (points.size() < 2) return;
        std::vector<float> along(points.size(), 0);
        for (std::size_t i = 1; i < points.size(); ++i)
            along[i] = along[i - 1] + glm::distance(points[i], points[i - 1]);
        const float total = std::max(along.back(), 1e-6f);
        std::vector<EffectVertex> strip;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec3 prev = points[i == 0 ? 0 : i - 1],
                            next = points[std::min(i + 1, points.size() - 1)];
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
            effectVertices.insert(effectVertices.end(), {strip[i], strip[i + 1], strip[i + 2], strip[i + 1],
                                                         strip[i + 3], strip[i + 2]});
        }
    }

    void FlushEffect(GLuint texture, const glm::vec4& tint) {
        if (effectVertices.empty()) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform4fv(effectTint, 1, glm::value_ptr(tint));
        glBindBuffer(GL_ARRAY_BUFFER, effectVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVertices.size() * sizeof(EffectVertex)),
                     effectVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effectVertices.size()));
        ++stats.drawCalls;
        effectVertices.clear();
    }

    // Lines with an emission colour show in that colour; otherwise in their base colour.
    static glm::vec4 EffectTint(const eng::Material* m) {
        if (!m) return glm::vec4(1);
        if (m->HasColor(props::kEmissionColor)) {
            const glm::vec4 e = m->GetColor(props::kEmissionColor);
            return {e.r, e.g, e.b, m->Color().a};
        }
        return m->Color();
    }

    void DrawEffects(World& world, const Camera& cam, const glm::mat4& viewProj) {
        glUseProgram(effectProgram);
        glUniformMatrix4fv(effectViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(effectTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(effectVao);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        const glm::vec3 viewDir = cam.Owner().Forward();
        for (LineRenderer* l : world.FindAll<LineRenderer>()) {
            if (!l->Enabled()) continue;
            ++stats.lines;
            std::vector<glm::vec3> pts = l->WorldPositions();
            if (l->loop && pts.size() > 2) pts.push_back(pts.front());
            Ribbon(pts, viewDir, l->startWidth, l->endWidth, l->startColor, l->endColor);
            FlushEffect(
                TextureId(l->DrawnMaterial() ? l->DrawnMaterial()->GetTexture(props::kMainTex) : nullptr),
                EffectTint(l->DrawnMaterial()));
        }
        for (TrailRenderer* t : world.FindAll<TrailRenderer>()) {
            if (!t->Enabled()) continue;
            ++stats.trails;
            std::vector<glm::vec3> pts;
            pts.push_back(t->HeadPosition());
            for (auto it = t->Points().rbegin(); it != t->Points().rend(); ++it)
                pts.push_back(it->position);
            Ribbon(pts, viewDir, t->startWidth, t->endWidth, t->startColor, t->endColor);
            FlushEffect(white, EffectTint(t->DrawnMaterial()));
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
                const EffectVertex a{c - right * h - up * h, {0, 1}, color},
                    b{c + right * h - up * h, {1, 1}, color}, d{c + right * h + up * h, {1, 0}, color},
                    e{c - right * h + up * h, {0, 0}, color};
                effectVertices.insert(effectVertices.end(), {a, b, d, a, d, e});
            }
            const eng::Material* m = ps->DrawnMaterial();
            const TextureRef tex = m ? m->GetTexture(props::kMainTex) : nullptr;
            FlushEffect(TextureId(tex ? tex : SoftDotTexture()), EffectTint(m));
        }
        glDepthMask(GL_TRUE);
    }

    const TextTexture* TextRun(const std::string& text, int pixelSize, bool bold, const glm::vec4& color) {
        const glm::u8vec4 c(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
        std::string key = text;
        key += '\x1f';
        key += std::to_string(pixelSize) + (bold ? "b" : "r");
        key.append(reinterpret_cast<const char*>(&c), 4);
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        TTF_Font* font = Fonts::Get().Font(pixelSize, bold);
        if (!font) return nullptr;
        SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
        if (!raw) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!rgba) return nullptr;
        Texture t{"text", rgba->w, rgba->h,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            std::copy(row, row + rgba->w * 4,
                      t.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
        }
        SDL_FreeSurface(rgba);
        TextTexture entry{Upload(t, false), t.width, t.height, frame};
        return &(texts[key] = entry);
    }

    // Vertices of the 2D layer, appended to the batch of their texture and clip.
    void UiQuad(GLuint texture, const Draw2DCommand& cmd, const std::array<UiVertex, 4>& q) {
        UiPolygon(texture, cmd, {q[0], q[1], q[2], q[0], q[2], q[3]});
    }

    void UiPolygon(GLuint texture, const Draw2DCommand& cmd, std::initializer_list<UiVertex> triangles) {
        UiTriangles(texture, cmd, std::vector<UiVertex>(triangles));
    }

    void UiTriangles(GLuint texture, const Draw2DCommand& cmd, const std::vector<UiVertex>& triangles) {
        if (triangles.empty()) return;
        if (uiBatches.empty() || uiBatches.back().texture != texture ||
            uiBatches.back().clipped != cmd.clipped || !(uiBatches.back().clip == cmd.clip)) {
            uiBatches.push_back({texture, cmd.clipped, cmd.clip, uiVertices.size(), 0});
        }
        uiVertices.insert(uiVertices.end(), triangles.begin(), triangles.end());
        uiBatches.back().count += triangles.size();
    }

    void RectCommand(const Draw2DCommand& cmd) {
        const Rect2D& r = cmd.rect;
        const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
        const float radius = std::min({cmd.cornerRadius, half.x, half.y});
        const glm::vec3 shape(half, radius);
        const glm::vec4 c = cmd.color;
        UiQuad(white, cmd,
               {UiVertex{{r.x, r.y}, {0, 0}, c, -half, shape},
                UiVertex{{r.x + r.width, r.y}, {1, 0}, c, {half.x, -half.y}, shape},
                UiVertex{{r.x + r.width, r.y + r.height}, {1, 1}, c, half, shape},
                UiVertex{{r.x, r.y + r.height}, {0, 1}, c, {-half.x, half.y}, shape}});
    }

    void SpriteCommand(const Draw2DCommand& cmd) {
        const SpriteStyle& s = cmd.sprite;
        const Texture& tex = *cmd.texture;
        const GLuint id = TextureId(cmd.texture);
        glm::vec4 uv(0, 0, 1, 1);  // u0, v0, u1, v1
        if (s.textureRect.width > 0 && s.textureRect.height > 0 && tex.width > 0 && tex.height > 0) {
            uv = {s.textureRect.x / tex.width, s.textureRect.y / tex.height,
                  (s.textureRect.x + s.textureRect.width) / tex.width,
                  (s.textureRect.y + s.textureRect.height) / tex.height};
        }
        Rect2D r = cmd.rect;
        const glm::vec2 center(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        const float angle = glm::radians(s.rotation);
        const float cs = std::cos(angle), sn = std::sin(angle);
        const auto place = [&](glm::vec2 p) {
            const glm::vec2 d = p - center;
            return center + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        };
        // Texture coordinates of a point of the full rectangle.
        const auto uvAt = [&](glm::vec2 p) {
            const glm::vec2 t((p.x - r.x) / std::max(r.width, 1e-6f),
                              (p.y - r.y) / std::max(r.height, 1e-6f));
            return glm::vec2(glm::mix(uv.x, uv.z, t.x), glm::mix(uv.y, uv.w, t.y));
        };
        const auto vertex = [&](glm::vec2 p) {
            return UiVertex{place(p), uvAt(p), cmd.color, {0, 0}, {0, 0, 0}};
        };
        const float f = s.fill == FillMethod::None ? 1.0f : s.fillAmount;
        if (f <= 0) return;
        if (s.fill == FillMethod::Radial360 && f < 1) {
            // A clockwise sweep from twelve o'clock, cut at the rectangle's edges.
            const int steps = std::max(2, static_cast<int>(std::ceil(f * 48)));
            const float dir = s.fillFromEnd ? -1.0f : 1.0f;
            const auto edge = [&](float a) {
                const glm::vec2 d(std::sin(a) * dir, -std::cos(a));
                const float tx = std::abs(d.x) > 1e-6f ? r.width * 0.5f / std::abs(d.x) : 1e9f;
                const float ty = std::abs(d.y) > 1e-6f ? r.height * 0.5f / std::abs(d.y) : 1e9f;
                return center + d * std::min(tx, ty);
            };
            std::vector<UiVertex> tris;
            for (int i = 0; i < steps; ++i) {
                const float a0 = glm::two_pi<float>() * f * static_cast<float>(i) / steps;
                const float a1 = glm::two_pi<float>() * f * static_cast<float>(i + 1) / steps;
                tris.push_back(vertex(center));
                tris.push_back(vertex(edge(a0)));
                tris.push_back(vertex(edge(a1)));
            }
            UiTriangles(id, cmd, tris);
            return;
        }
        Rect2D shown = r;
        if (s.fill == FillMethod::Horizontal) {
            shown.width = r.width * f;
            if (s.fillFromEnd) shown.x = r.x + r.width - shown.width;
        } else if (s.fill == FillMethod::Vertical) {
            // Fills from the bottom up, or from the top down when from the end.
            shown.height = r.height * f;
            if (!s.fillFromEnd) shown.y = r.y + r.height - shown.height;
        }
        UiQuad(id, cmd,
               {vertex({shown.x, shown.y}), vertex({shown.x + shown.width, shown.y}),
                vertex({shown.x + shown.width, shown.y + shown.height}),
                vertex({shown.x, shown.y + shown.height})});
    }

    void TextCommand(const Draw2DCommand& cmd, float scale) {
        const TextStyle& st = cmd.textStyle;
        const TextLayout layout = LayoutText(cmd.text, st, st.wrap ? cmd.rect.width : 0);
        const glm::vec2 size = layout.Size();
        float y = cmd.rect.y;
        if (st.vertical == VerticalAlign::Middle) y += (cmd.rect.height - size.y) * 0.5f;
        if (st.vertical == VerticalAlign::Bottom) y += cmd.rect.height - size.y;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(st.size * scale)));
        for (const TextLayout::Line& line : layout.lines) {
            float x = cmd.rect.x;
            if (st.horizontal == HorizontalAlign::Center) x += (cmd.rect.width - line.width) * 0.5f;
            if (st.horizontal == HorizontalAlign::Right) x += cmd.rect.width - line.width;
            for (const TextLayout::Run& run : line.runs) {
                const TextTexture* t = TextRun(run.text, pixelSize, run.bold, run.color);
                if (!t) continue;
                const float w = static_cast<float>(t->width) / scale,
                            h = static_cast<float>(t->height) / scale;
                const float x0 = std::round((x + run.x) * scale) / scale, y0 = std::round(y * scale) / scale;
                const glm::vec4 c(1, 1, 1, 1);
                UiQuad(t->id, cmd,
                       {UiVertex{{x0, y0}, {0, 0}, c, {}, {}}, UiVertex{{x0 + w, y0}, {1, 0}, c, {}, {}},
                        UiVertex{{x0 + w, y0 + h}, {1, 1}, c, {}, {}},
                        UiVertex{{x0, y0 + h}, {0, 1}, c, {}, {}}});
            }
            y += layout.lineHeight;
        }
    }

    void Draw2DLayer(const Draw2D& layer, glm::ivec2 drawable) {
        const Letterbox box = Letterbox::Fit(glm::vec2(drawable));
        uiVertices.clear();
        uiBatches.clear();
        for (const Draw2DCommand& cmd : layer.Commands()) {
            if (cmd.clipped && (cmd.clip.width <= 0 || cmd.clip.height <= 0)) continue;
            switch (cmd.kind) {
                case Draw2DCommand::Kind::Rect:
                    RectCommand(cmd);
                    break;
                case Draw2DCommand::Kind::Sprite:
                    SpriteCommand(cmd);
                    break;
                case Draw2DCommand::Kind::Text:
                    TextCommand(cmd, box.scale);
                    break;
            }
        }
        stats.draws2D = static_cast<int>(layer.Commands().size());
        if (uiVertices.empty()) return;

        // The logical 1920 x 1080 sits centred in the window; the projection covers the whole window
        // so that interface canvases, which span the real screen, reach into the bars too.
        glViewport(0, 0, drawable.x, drawable.y);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glUseProgram(uiProgram);
        const glm::vec2 topLeft = box.ToLogical({0, 0}), bottomRight = box.ToLogical(glm::vec2(drawable));
        const glm::mat4 proj = glm::ortho(topLeft.x, bottomRight.x, bottomRight.y, topLeft.y, -1.0f, 1.0f);
        glUniformMatrix4fv(uiProj, 1, GL_FALSE, glm::value_ptr(proj));
        glUniform1i(uiTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                     uiVertices.data(), GL_STREAM_DRAW);
        for (const UiBatch& b : uiBatches) {
            if (b.clipped) {
                // Edges rounded to whole pixels, so clips that share an edge neither overlap nor gap.
                const glm::ivec2 p0(glm::round(box.ToWindow({b.clip.x, b.clip.y})));
                const glm::ivec2 p1(
                    glm::round(box.ToWindow({b.clip.x + b.clip.width, b.clip.y + b.clip.height})));
                glEnable(GL_SCISSOR_TEST);
                glScissor(p0.x, drawable.y - p1.y, std::max(0, p1.x - p0.x), std::max(0, p1.y - p0.y));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
            ++stats.drawCalls;
        }
        glDisable(GL_SCISSOR_TEST);
    }
};

GlRenderer::GlRenderer() : impl(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;
bool GlRenderer::Ok() const {
    return impl->Ok();
}

RenderStats GlRenderer::Draw(World& world, const Draw2D* layer, glm::ivec2 drawable) {
    Impl& r = *impl;
    ++r.frame;
    r.stats = {};
    glViewport(0, 0, drawable.x, drawable.y);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Camera* cam = Camera::Main(world);
    const glm::vec4 bg = cam ? cam->backgroundColor : glm::vec4(0.08f, 0.09f, 0.11f, 1);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cam) {
        r.stats.camera = true;
        cam->ApplyFollow();
        const glm::mat4 view = cam->ViewMatrix();
        const glm::mat4 viewProj = cam->ProjectionMatrix() * view;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        r.DrawMeshes(world, viewProj, view);
        r.DrawEffects(world, *cam, viewProj);
    }
    if (layer) r.Draw2DLayer(*layer, drawable);
    glBindVertexArray(0);
    r.Collect();
    return r.stats;
}

Image GlRenderer::ReadPixels(glm::ivec2 drawable) const {
    Image img{drawable.x, drawable.y,
              std::vector<std::uint8_t>(static_cast<std::size_t>(drawable.x) * drawable.y * 4)};
    if (img.pixels.empty()) return img;
    std::vector<std::uint8_t> flipped(img.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const std::size_t row = static_cast<std::size_t>(drawable.x) * 4;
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
