/*
 * Turns meshes, textures and text runs into OpenGL objects and caches them, meshes and textures by
 * source pointer, text by a key string. A mesh asked for the first time is checked for shape: flat
 * ones are welded and uploaded without normals, others with normals, and closed ones are flagged
 * for culling. Mesh and texture entries hold weak references, so a hit counts only while the same
 * object lives. The frame counter that BeginFrame moves on dates the text entries and paces
 * Collect. GpuResources makes GL calls from its constructor to its destructor, so a context must
 * be current throughout.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/gl/Passes.h"
#include "engine/text/Fonts.h"

namespace eng::gl {

// Gives each rounded position an id, records the directed edges between ids and sums a signed
// volume. It indexes the vertices unchecked, so the indices must be in range.
bool IsClosedOutward(const Mesh& mesh) {
    if (mesh.indices.empty()) return false;
    // Positions by value to a ten-thousandth, so that seams (the same corner twice, for its uvs or
    // normals, or once more at the end of a turn) close.
    std::map<std::array<long, 3>, std::uint32_t> ids;
    // For each vertex its position id, so that edges compare places instead of vertex numbers.
    std::vector<std::uint32_t> corner(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Scaled so that lround gives whole ten-thousandths: 0.50001 and 0.50004 both become 5000,
        // while 0.50006 becomes 5001.
        const glm::vec3 v = mesh.vertices[i] * 1e4f;
        corner[i] = ids.try_emplace({std::lround(v.x), std::lround(v.y), std::lround(v.z)},
                                    static_cast<std::uint32_t>(ids.size()))
                        .first->second;
    }
    // Each directed edge once; its reverse must be there as often.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    // Six times the enclosed volume, because a triangle adds six times its signed tetrahedron with
    // the origin; a unit cube facing out sums to 6. Only the sign is used, so nothing is divided.
    double volume = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::array<std::uint32_t, 3> c{corner[mesh.indices[t]], corner[mesh.indices[t + 1]],
                                             corner[mesh.indices[t + 2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;  // a point or a line: nothing drawn
        // Triangle 0, 1, 2 records 0→1, 1→2 and 2→0, so its neighbour across the first edge must
        // run 1→0. A second 0→1 means a neighbour wound the other way or a third triangle on that
        // edge.
        for (int e = 0; e < 3; ++e)
            if (++edges[{c[e], c[(e + 1) % 3]}] > 1) return false;
        const glm::vec3 &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                        &d = mesh.vertices[mesh.indices[t + 2]];
        // Front faces run so that (b - a) x (d - a) points out.
        volume += glm::dot(a, glm::cross(b - a, d - a));
    }
    // The loop above let no directed edge through twice, so finding the reverse proves exactly two
    // triangles on the edge. If every triangle was skipped, the volume is still 0 and the answer
    // is false.
    for (const auto& [edge, count] : edges)
        if (!edges.contains({edge.second, edge.first})) return false;
    return volume > 0;
}

bool IsFlatShaded(const Mesh& mesh) {
    if (mesh.normals.size() != mesh.vertices.size() || mesh.indices.empty()) return false;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                        &c = mesh.vertices[mesh.indices[t + 2]];
        // Its length is twice the triangle's area. The check below also keeps the later division
        // away from zero.
        const glm::vec3 face = glm::cross(b - a, c - a);
        const float area = glm::length(face);
        if (area <= 1e-12f) continue;  // draws nothing, whatever its normals
        // 0.9999 is the cosine of about 0.8 degrees. The normals are taken as unit length: one of
        // length 0.5 can reach no more than 0.5 and fails, as does one that points to the back of
        // the face.
        for (int k = 0; k < 3; ++k)
            if (glm::dot(mesh.normals[mesh.indices[t + k]], face / area) < 0.9999f) return false;
    }
    return true;
}

// Walks the indices instead of the vertices, so a vertex no index names is dropped, while the
// index count and triangle order stay. A cube of 24 vertices without uvs or colours comes out with
// 8 vertices and still 36 indices. The indices must be in range.
Mesh Welded(const Mesh& mesh) {
    // A corner by its bits: equal floats weld, nothing else does.
    struct Corner {
        float v[9];
        // Comparing bytes agrees with Hash, which reads the same bits: 0.0 and -0.0 are different
        // corners in both, so equal keys always hash alike.
        bool operator==(const Corner& o) const { return std::memcmp(v, o.v, sizeof(v)) == 0; }
    };
    struct Hash {
        std::size_t operator()(const Corner& c) const {
            std::size_t h = 1469598103934665603ull;
            for (const float f : c.v) {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &f, sizeof(bits));
                h = (h ^ bits) * 1099511628211ull;
            }
            return h;
        }
    };
    const bool withUv = !mesh.uv.empty(), withColours = !mesh.colors.empty();
    Mesh out;
    out.name = mesh.name;
    out.indices.reserve(mesh.indices.size());
    std::unordered_map<Corner, std::uint32_t, Hash> ids;
    ids.reserve(mesh.vertices.size());
    for (const std::uint32_t i : mesh.indices) {
        const glm::vec3 p = mesh.vertices[i];
        // A missing array gives each corner the same value, so it keeps no corners apart. The
        // output array then stays empty too, and MeshOf fills in the same defaults.
        const glm::vec2 uv = withUv ? mesh.uv[i] : glm::vec2(0);
        const glm::vec4 c = withColours ? mesh.colors[i] : glm::vec4(1);
        const Corner key{{p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a}};
        // The size before the push is the index the new vertex will get; for a corner already
        // known it is ignored and the stored index is used.
        const auto [it, added] = ids.try_emplace(key, static_cast<std::uint32_t>(out.vertices.size()));
        if (added) {
            out.vertices.push_back(p);
            if (withUv) out.uv.push_back(uv);
            if (withColours) out.colors.push_back(c);
        }
        out.indices.push_back(it->second);
    }
    return out;
}

// White goes through the ordinary cache, so its id belongs to the textures map and the destructor
// does not delete it separately.
GpuResources::GpuResources() {
    white = TextureId(WhiteTexture());
}

GpuResources::~GpuResources() {
    for (auto& [k, m] : meshes)
        Free(m);
    for (auto& [k, t] : textures)
        glDeleteTextures(1, &t.id);
    for (auto& [k, t] : texts)
        glDeleteTextures(1, &t.id);
}

// GL ignores the name 0 in these calls, so the empty entry kept for an invalid mesh can be freed
// the same way.
void GpuResources::Free(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
}

// The caller owns the returned id. The new texture is left bound on the active texture unit, so a
// pass must bind what it draws with after asking for ids.
GLuint GpuResources::Upload(const Texture& t, bool smooth) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels.data());
    // The mipmap filter needs the levels generated below; without them the texture would be
    // incomplete and could not be sampled properly. Text passes false and has only its base level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

GLuint GpuResources::TextureId(const TextureRef& t) {
    if (!t || !t->IsValid()) return white;
    auto it = textures.find(t.get());
    if (it != textures.end()) {
        // A new texture can land at the address of a freed one. The expired reference then locks
        // to null, which differs from t, and the old copy is replaced.
        if (it->second.source.lock() == t) return it->second.id;
        glDeleteTextures(1, &it->second.id);
        textures.erase(it);
    }
    const GLuint id = Upload(*t, true);
    textures[t.get()] = {t, id};
    return id;
}

// The mesh must not be null. The pointer returned survives later insertions into the map, but not
// Collect erasing the entry or a call that finds the mesh's revision changed.
const GpuMesh* GpuResources::MeshOf(const MeshRef& mesh) {
    auto it = meshes.find(mesh.get());
    if (it != meshes.end()) {
        if (it->second.source.lock() == mesh && it->second.revision == mesh->revision) return &it->second;
        Free(it->second);
        meshes.erase(it);
    }
    if (!mesh->IsValid()) {
        Log::Error("Renderer: mesh \"" + mesh->name + "\" has bad indices or arrays; not drawn");
        // Kept with its revision, so the next call returns this entry from the cache instead of
        // checking and logging again.
        meshes[mesh.get()] = {mesh, mesh->revision, 0, 0, 0, 0};
        return &meshes[mesh.get()];
    }
    GpuMesh g{mesh, mesh->revision};
    // Both checks index the arrays directly, so they must come after IsValid.
    g.closed = IsClosedOutward(*mesh);
    g.flat = IsFlatShaded(*mesh);
    // A flat mesh goes up on shared vertices without normals; any other with its normals (smooth
    // ones made here when it has none).
    Mesh prepared;
    // Points at the caller's mesh or at the prepared copy; the caller's mesh itself is never
    // altered.
    const Mesh* m = mesh.get();
    if (g.flat) {
        prepared = Welded(*m);
        m = &prepared;
    } else if (m->normals.empty()) {
        prepared = *m;
        prepared.RecalculateNormals();
        m = &prepared;
    }
    // Position 3, normal 3, uv 2 and colour 4 make 12 floats; without the normal, 9.
    const std::size_t floats = g.flat ? 9 : 12;
    std::vector<float> data;
    data.reserve(m->vertices.size() * floats);
    for (std::size_t i = 0; i < m->vertices.size(); ++i) {
        const glm::vec3& p = m->vertices[i];
        const glm::vec2 uv = m->uv.empty() ? glm::vec2(0) : m->uv[i];
        const glm::vec4 c = m->colors.empty() ? glm::vec4(1) : m->colors[i];
        data.insert(data.end(), {p.x, p.y, p.z});
        if (!g.flat) data.insert(data.end(), {m->normals[i].x, m->normals[i].y, m->normals[i].z});
        data.insert(data.end(), {uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be bound here and stay bound until the
    // index buffer is attached.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)),
                 m->indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    // Counted in floats. Flat: stride 36 bytes, uv at byte 12, colour at 20. Otherwise: stride 48,
    // uv at 24, colour at 32.
    const std::size_t uvAt = g.flat ? 3 : 6;
    FloatAttribute(0, 3, stride, 0);
    if (!g.flat) FloatAttribute(1, 3, stride, 3 * sizeof(float));
    FloatAttribute(2, 2, stride, uvAt * sizeof(float));
    FloatAttribute(3, 4, stride, (uvAt + 2) * sizeof(float));
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(m->indices.size());
    const Bounds bounds = m->GetBounds();
    g.centre = bounds.Center();
    // Half the box's diagonal reaches its corners: a box of 2 by 2 by 1 has a diagonal of 3 and a
    // radius of 1.5.
    g.radius = glm::length(bounds.Size()) * 0.5f;
    return &(meshes[mesh.get()] = g);
}

const TextTexture* GpuResources::TextRun(const std::string& text, int pixelSize, bool bold, bool italic,
                                         const glm::vec4& color) {
    // Rounds to the nearest byte, 0.5 becoming 128. Colours that round alike share one texture.
    const glm::u8vec4 c(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    std::string key = text;
    // Keeps the text apart from the size: without it "a1" at size 2 and "a" at size 12 would start
    // with the same key.
    key += '\x1f';
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + (italic ? "i" : "u");
    key.append(reinterpret_cast<const char*>(&c), 4);
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Fonts::Get().Font(pixelSize, bold, italic);
    // Failures are not cached, so the next call for this run tries again.
    if (!font) return nullptr;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
    if (!raw) return nullptr;
    // RGBA32 puts the bytes in r, g, b, a order on any machine, which is what Upload tells GL to
    // read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    Texture t{"text", rgba->w, rgba->h,
              std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
    // Copied row by row because the pitch may exceed the row's pixels: at width 3 and pitch 16, 12
    // bytes are taken and 4 skipped.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, t.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    TextTexture entry{Upload(t, false), t.width, t.height, frame};
    return &(texts[key] = entry);
}

// Text must be more than 240 frames old at a sweep: a run last used in frame 120 has an age of
// exactly 240 at frame 360 and goes at 480. Pointers from MeshOf and TextRun must not be kept
// across this call.
void GpuResources::Collect() {
    if (frame % 120 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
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

}  // namespace eng::gl
