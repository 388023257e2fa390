// Building a navigation mesh, stage by stage: voxels, polygons, then the Detour mesh.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuild.h"

namespace eng::nav {

namespace {

struct HeightfieldDeleter {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
};
struct ContourDeleter {
    void operator()(rcContourSet* c) const { rcFreeContourSet(c); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* m) const { rcFreePolyMesh(m); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* m) const { rcFreePolyMeshDetail(m); }
};

// The convex hull of points on the ground plane (x, z), counter-clockwise (monotone chain).
std::vector<glm::vec2> Hull(std::vector<glm::vec2> p) {
    std::sort(p.begin(), p.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// The build's parameters, in voxels, from the settings and the source's bounds.
rcConfig Configure(const NavMeshSource& source, const NavMeshSettings& s) {
    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Edges are not split for length: an open field is a few large polygons, so corridors (and
    // every crowd query along them) stay short.
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(&source.vertices[0].x, static_cast<int>(source.vertices.size()), cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Stage 1: the walkable triangles rasterised into voxels, filtered and compacted, with the
// obstacles carved out. Null when a step fails (`why` says which).
std::unique_ptr<rcCompactHeightfield, CompactDeleter> Voxelise(rcContext& ctx, const rcConfig& cfg,
                                                               const NavMeshSource& source,
                                                               std::string& why) {
    const auto* verts = &source.vertices[0].x;
    const int nv = static_cast<int>(source.vertices.size());
    std::vector<int> tris(source.indices.begin(), source.indices.end());
    const int nt = static_cast<int>(tris.size() / 3);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        why = "out of memory";
        return nullptr;
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
        why = "rasterisation failed";
        return nullptr;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        why = "compaction failed";
        return nullptr;
    }
    // Obstacles are carved before erosion, so agents keep their radius from them too.
    for (const auto& box : source.obstacles) {
        const auto corners = Corners(box);
        std::vector<glm::vec2> ground;
        float lo = corners[0].y, hi = corners[0].y;
        for (const auto& c : corners) {
            ground.push_back({c.x, c.z});
            lo = std::min(lo, c.y);
            hi = std::max(hi, c.y);
        }
        std::vector<float> poly;
        for (const glm::vec2& g : Hull(ground))
            poly.insert(poly.end(), {g.x, lo, g.y});
        if (poly.size() >= 9)
            rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), lo, hi, RC_NULL_AREA,
                                 *chf);
    }
    return chf;
}

struct Polygons {
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

// Stage 2: the voxels eroded by the agents' radius, cut into regions, traced into contours and
// polygons, with their height detail. Empty when a step fails.
Polygons Polygonise(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, std::string& why) {
    const auto failed = [&why](const char* step) {
        why = step;
        return Polygons{};
    };
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) return failed("erosion failed");
    if (!rcBuildDistanceField(&ctx, chf)) return failed("distance field failed");
    if (!rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return failed("regions failed");
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return failed("contours failed");
    Polygons out{std::unique_ptr<rcPolyMesh, PolyMeshDeleter>(rcAllocPolyMesh()),
                 std::unique_ptr<rcPolyMeshDetail, DetailDeleter>(rcAllocPolyMeshDetail())};
    if (!out.mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh))
        return failed("polygons failed");
    if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *out.detail))
        return failed("detail mesh failed");
    if (out.mesh->npolys == 0) return failed("nothing walkable");
    return out;
}

// Stage 3: the polygons as a Detour mesh (one tile) and a query on it. Empty when Detour refuses.
BuiltMesh ToDetour(const Polygons& polys, const rcConfig& cfg, const NavMeshSettings& s, std::string& why) {
    rcPolyMesh& pmesh = *polys.mesh;
    const rcPolyMeshDetail& dmesh = *polys.detail;
    for (int i = 0; i < pmesh.npolys; ++i) {
        pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        pmesh.areas[i] = 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::copy(pmesh.bmin, pmesh.bmin + 3, params.bmin);
    std::copy(pmesh.bmax, pmesh.bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        why = "too many vertices for one tile";
        return {};
    }
    BuiltMesh out;
    out.mesh.reset(dtAllocNavMesh());
    if (!out.mesh || dtStatusFailed(out.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        why = "Detour refused the mesh";
        return {};
    }
    out.query.reset(dtAllocNavMeshQuery());
    if (!out.query || dtStatusFailed(out.query->init(out.mesh.get(), 2048))) {
        why = "out of memory";
        return {};
    }
    return out;
}

}  // namespace

BuiltMesh BuildMesh(const NavMeshSource& source, const NavMeshSettings& settings) {
    std::string why;
    BuiltMesh built;
    if (source.indices.size() < 3 || source.vertices.empty()) {
        why = "no walkable geometry";
    } else if (const rcConfig cfg = Configure(source, settings);
               static_cast<long long>(cfg.width) * cfg.height > 64LL * 1024 * 1024) {
        why = "the level is too large for cell size " + std::to_string(cfg.cs);
    } else {
        rcContext ctx(false);
        if (auto voxels = Voxelise(ctx, cfg, source, why)) {
            if (const Polygons polys = Polygonise(ctx, cfg, *voxels, why); polys.mesh)
                built = ToDetour(polys, cfg, settings, why);
        }
    }
    if (!built.mesh) Log::Error("navigation: no navigation mesh: " + why);
    return built;
}

}  // namespace eng::nav
