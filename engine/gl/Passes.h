#pragma once

// Inside the GL back end only (it includes GL): the passes of a frame and the GPU copies they share.

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlRenderer.h"
#include "engine/gl/MeshShape.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {
class Camera;
class Light;
class Material;
class RenderLists;
class World;
}  // namespace eng

namespace eng::gl {

// Shaders.cpp: each pass's program, compiled and linked; 0 (logged) when it does not build.
// The mesh program with texture sampling or without (for meshes that have none), for meshes with
// normals or flat ones (IsFlatShaded, uploaded without normals).
GLuint MeshProgram(bool textured, bool flat);
GLuint EffectProgram();
// The 2D layer's program with texture sampling, or the one without (for what is drawn on white).
GLuint InterfaceProgram(bool textured);

// The scene's light: the first active one in creation order, or null.
const Light* SceneLight(const RenderLists& lists);

// A float vertex attribute of the bound vertex array, read from the bound buffer.
inline void FloatAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// A vertex array over one buffer that is filled again each frame. Make gives it float attributes
// 0, 1, 2... in that order.
class StreamArray {
public:
    struct Attribute {
        GLint size;
        std::size_t offset;
    };
    StreamArray() = default;
    StreamArray(const StreamArray&) = delete;
    StreamArray& operator=(const StreamArray&) = delete;
    ~StreamArray() {
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }
    void Make(GLsizei stride, std::initializer_list<Attribute> attributes) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        GLuint index = 0;
        for (const Attribute& a : attributes)
            FloatAttribute(index++, a.size, stride, a.offset);
        glBindVertexArray(0);
    }
    // Binds the array and fills its buffer.
    template <class Vertex>
    void Fill(const std::vector<Vertex>& vertices) const {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
    }

private:
    GLuint vao = 0, vbo = 0;
};

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    std::uint64_t revision = 0;  // the source's revision this copy was made from
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    // A sphere around the vertices, in the mesh's space: what culling tests.
    glm::vec3 centre{0};
    float radius = 0;
    // A closed surface wound to face out: drawn opaque, its inward faces are never seen.
    bool closed = false;
    // Flat shaded (IsFlatShaded): on shared vertices without normals, lit by each pixel's face.
    bool flat = false;
};

struct TextTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    std::int64_t lastUsed = 0;
};

// Resources.cpp: GPU copies of meshes, textures and text runs, made on first use and dropped once
// nobody holds the source (text: once unused for 240 frames).
class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    void BeginFrame() { ++frame; }
    // Every 120 frames, frees what is no longer used.
    void Collect();

    GLuint White() const { return white; }
    // The texture's GPU copy; the white texture for none or an invalid one.
    GLuint TextureId(const TextureRef& texture);
    // The mesh's GPU copy, made again when the mesh's revision moved; an invalid mesh (logged once
    // per revision) has a count of 0.
    const GpuMesh* MeshOf(const MeshRef& mesh);
    // A run of text in one font, size, style and colour; null when there is no font.
    const TextTexture* TextRun(const std::string& text, int pixelSize, bool bold, bool italic,
                               const glm::vec4& color);

private:
    static GLuint Upload(const Texture& t, bool smooth);
    static void Free(GpuMesh& m);

    struct GpuTexture {
        std::weak_ptr<const Texture> source;
        GLuint id = 0;
    };
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<std::string, TextTexture> texts;
    GLuint white = 0;
    std::int64_t frame = 0;
};

// MeshPass.cpp: every mesh renderer lit by the scene's light, opaque ones first, then transparent
// ones far to near. Renderers on screen that share a mesh and its textures are drawn in one instanced
// call; each instance carries its own transform, colour, emission and blood.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Ok() const;
    // `drawable`: the size of the picture in pixels, which maps a pixel back to the world.
    void Draw(const RenderLists& lists, const glm::mat4& viewProj, const glm::mat4& view, glm::ivec2 drawable,
              GpuResources& gpu, RenderStats& stats);

    // What one drawn renderer hands the shader (vertex attributes 4 to 12, one step per instance).
    struct Instance {
        glm::mat4 clip;       // the view projection times the model: one product per instance, not per vertex
        glm::vec3 normal[3];  // the columns of the normal matrix (unused by flat meshes)
        glm::vec4 color;
        glm::vec4 emission;  // rgb: emission, a: blood
    };
    // What a run of instances shares: one call draws it.
    struct Batch {
        const GpuMesh* mesh;
        GLuint mainTex, crack;
        float crackTiling;
        bool hasMainTex, hasCrack, mirrored, cullBack;
        bool operator==(const Batch&) const = default;
        bool operator<(const Batch& o) const;
    };

private:
    void DrawRun(const Batch& batch, std::size_t first, std::size_t count, RenderStats& stats);

    GLuint instanceBuffer = 0;
    struct Uniforms {
        GLint mainTex, crack, hasCrack, crackTiling, lightDir, lightColor, ambient, hasMainTex, faceNormal,
            toViewer;
    };
    // By [flat][textured]: with normals (0) or flat (1), without textures (0) or with (1).
    struct Program {
        GLuint id = 0;
        Uniforms u{};
    } programs[2][2];
    const Program* current = nullptr;
    struct Item {
        Batch batch;
        float depth;  // of the object's origin, along the view
        float far;    // of the far edge of the mesh's sphere, along the view
        Instance instance;
    };
    // A stretch of items that one call draws.
    struct Run {
        std::size_t first, count;
        float nearestFar;
    };
    std::vector<Item> opaque, transparent;
    std::vector<Run> opaqueRuns, transparentRuns;
    std::vector<Instance> instances;
};

// EffectPass.cpp: lines, trails and particle billboards, blended, after the meshes; neighbours on
// one texture drawn in one call.
class EffectPass {
public:
    EffectPass();
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    bool Ok() const { return program != 0; }
    void Draw(World& world, const RenderLists& lists, const Camera& camera, const glm::mat4& viewProj,
              GpuResources& gpu, RenderStats& stats);

    struct Vertex {
        glm::vec3 pos;
        glm::vec2 uv;
        glm::vec4 color;
    };

private:
    void Ribbon(const std::vector<glm::vec3>& points, const glm::vec3& viewDir, float w0, float w1,
                glm::vec4 c0, glm::vec4 c1, const glm::vec4& tint);
    // What comes next is drawn with `texture`: what was gathered on another one is drawn first.
    void Use(GLuint texture, RenderStats& stats);
    void Flush(RenderStats& stats);

    GLuint program = 0;
    StreamArray array;
    GLint viewProjUniform = -1, texUniform = -1, tintUniform = -1;
    std::vector<Vertex> vertices;
    GLuint pendingTexture = 0;
};

// InterfacePass.cpp: the 2D layer, back to front, batched by texture and clip.
class InterfacePass {
public:
    InterfacePass();
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    bool Ok() const { return programs[0].id != 0 && programs[1].id != 0; }
    void Draw(const Draw2D& layer, glm::ivec2 drawable, GpuResources& gpu, RenderStats& stats);

    struct Vertex {
        glm::vec2 pos;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local;
        glm::vec3 shape;  // half size, corner radius
    };

private:
    struct Batch {
        GLuint texture;
        bool clipped;
        Rect2D clip;
        std::size_t first;
        std::size_t count;
    };
    void Quad(GLuint texture, const Draw2DCommand& cmd, const std::array<Vertex, 4>& q);
    void Triangles(GLuint texture, const Draw2DCommand& cmd, const std::vector<Vertex>& triangles);
    void RectCommand(const Draw2DCommand& cmd, GpuResources& gpu);
    void SpriteCommand(const Draw2DCommand& cmd, GpuResources& gpu);
    void TextCommand(const Draw2DCommand& cmd, float scale, GpuResources& gpu);

    // Without texture sampling (0, for the white texture) and with (1).
    struct Program {
        GLuint id = 0;
        GLint proj = -1, tex = -1;
    } programs[2];
    StreamArray array;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace eng::gl
