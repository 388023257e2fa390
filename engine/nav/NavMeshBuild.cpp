// Building a navigation mesh, stage by stage: voxels, polygons, then the Detour mesh.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuild.h"

namespace eng::nav {

namespace {

// Recast objects come from its rcAlloc functions and must go back through the matching rcFree
// ones. These deleters let unique_ptr do that on the early returns of the stages below.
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
    // Sorting by x, then y, lets one pass forward build the lower chain and one pass back the
    // upper chain.
    std::sort(p.begin(), p.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for both passes: the first stores at most n points and the second adds at most n - 1.
    std::vector<glm::vec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // A cross product of zero also drops the middle point, which removes points along an edge:
        // for (0,0), (1,0), (2,0) it is 1*0 - 0*2 = 0. Repeated points, as a box's top and bottom
        // corners give, go the same way.
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // The limit t keeps the second pass from popping the end of the lower chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    // The second pass ends on the starting point, so the last one is a repeat. The corners of a
    // unit square give k = 5 and a hull of 4: (0,0), (1,0), (1,1), (0,1).
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// The most voxel cells one build takes (8192 x 8192): beyond, its heightfields would take gigabytes.
constexpr long long kMaxCells = 64LL * 1024 * 1024;

// The floor keeps a zero or negative setting out of the divisions by cell size. Configure and
// NavMeshSizeProblem both use it, so they count the same grid.
float CellSize(const NavMeshSettings& s) {
    return std::max(s.cellSize, 0.01f);
}

// The build's parameters, in voxels, from the settings and the source's bounds.
rcConfig Configure(const NavMeshSource& source, const NavMeshSettings& s) {
    // Needs at least one vertex, which BuildMesh checks before calling. Vertices are handed to
    // Recast as a flat run of floats, so their type must stay three packed floats.
    rcConfig cfg{};
    cfg.cs = CellSize(s);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding leans to the strict side: height and radius up, climb down. With ch 0.3 and cs 0.2,
    // a height of 2.0 takes 7 voxels, a climb of 0.5 takes 1 and a radius of 0.5 takes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Edges are not split for length: an open field is a few large polygons, so corridors (and
    // every crowd query along them) stay short.
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells: isolated regions under 64 are dropped, and those under 400 are merged into a
    // neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices per polygon Detour accepts in its standard build, so raising it
    // makes ToDetour fail.
    cfg.maxVertsPerPoly = 6;
    // Unlike the voxel counts above, these two are world distances, hence the scaling by cell size
    // and cell height.
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(&source.vertices[0].x, static_cast<int>(source.vertices.size()), cfg.bmin, cfg.bmax);
    // Flat ground has equal lowest and highest points; the added agent height gives it a volume.
    // The grid size below depends on x and z alone.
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
    // Recast takes signed int indices, so they are copied. The division below ignores an
    // incomplete triangle at the end.
    std::vector<int> tris(source.indices.begin(), source.indices.end());
    const int nt = static_cast<int>(tris.size() / 3);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        why = "out of memory";
        return nullptr;
    }
    // Zero is Recast's unwalkable area. Marking changes just the triangles within the slope limit;
    // steeper ones are still rasterised and stay as solid obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
        why = "rasterisation failed";
        return nullptr;
    }
    // This filter makes low steps over walkable ground walkable again, so it goes before the two
    // that take spans away. Run last, it could restore a ledge just removed.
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
        // A box is carved as its ground outline between its lowest and highest corner, so a tilted
        // box blocks the whole upright prism around it.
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
        // Three floats per point: an upright box gives 4 points and 12 floats. Fewer than 9 means
        // no triangle, as for a box flattened to a line, and nothing is carved.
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
    // Records the failed step and returns null pointers; BuildMesh tests the mesh pointer to see
    // whether to go on.
    const auto failed = [&why](const char* step) {
        why = step;
        return Polygons{};
    };
    // Erosion, distance field and regions each update chf in place, and each needs the result of
    // the one before. The 0 passed to the region step is the border size: the mesh is a single
    // tile with no neighbours.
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
    // An empty mesh is not an error to Recast, so it is turned into one here with its own reason.
    if (out.mesh->npolys == 0) return failed("nothing walkable");
    return out;
}

// Stage 3: the polygons as Detour's mesh data for one tile. Empty when Detour refuses.
std::vector<unsigned char> ToDetour(const Polygons& polys, const rcConfig& cfg, const NavMeshSettings& s,
                                    std::string& why) {
    rcPolyMesh& pmesh = *polys.mesh;
    const rcPolyMeshDetail& dmesh = *polys.detail;
    // Detour's default filter passes polygons that have a flag set, so 1 makes them usable and 0
    // shuts them off. The flag must be read from the area before that is reset to 0, and a second
    // call on the same polygons would clear all flags.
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
    // Detour wants these three in world units, so they come from the settings and not from the
    // voxel counts in cfg.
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
    // Copied into a vector so the bytes can be cached and reused; Detour's own buffer is then
    // released with its matching function.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

// Stage 4: a Detour mesh over its own copy of the data, and a query on it.
BuiltMesh FromData(const std::vector<unsigned char>& data, std::string& why) {
    const int size = static_cast<int>(data.size());
    // With DT_TILE_FREE_DATA the mesh frees this buffer itself, so it must come from dtAlloc and
    // cannot be the caller's vector.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!copy) {
        why = "out of memory";
        return {};
    }
    std::copy(data.begin(), data.end(), copy);
    BuiltMesh out;
    out.mesh.reset(dtAllocNavMesh());
    if (!out.mesh || dtStatusFailed(out.mesh->init(copy, size, DT_TILE_FREE_DATA))) {
        // Ownership passes to the mesh only when init succeeds; until then the copy has to be
        // freed here.
        dtFree(copy);
        out.mesh.reset();
        why = "Detour refused the mesh";
        return {};
    }
    out.query.reset(dtAllocNavMeshQuery());
    // 2048 is the size of the query's search node pool, which bounds how far one path search can
    // spread.
    if (!out.query || dtStatusFailed(out.query->init(out.mesh.get(), 2048))) {
        why = "out of memory";
        return {};
    }
    return out;
}

// Compares exactly and in order; the same boxes in another order count as different and merely
// cost a new build.
bool SameObstacles(const std::vector<NavMeshSource::Box>& a, const std::vector<NavMeshSource::Box>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.center == y.center && x.halfExtents == y.halfExtents && x.rotation == y.rotation;
    });
}

// The settings a build depends on (the crowd's are not among them).
bool SameBuild(const NavMeshSettings& a, const NavMeshSettings& b) {
    // A setting newly used by Configure or ToDetour must be added here too, or Find would return a
    // mesh made with its old value.
    return a.cellSize == b.cellSize && a.cellHeight == b.cellHeight && a.agentHeight == b.agentHeight &&
           a.agentRadius == b.agentRadius && a.agentMaxClimb == b.agentMaxClimb &&
           a.agentMaxSlope == b.agentMaxSlope;
}

// The last few meshes made: a level played again (every battle of a simulation run, a retry)
// builds from the same geometry, so its mesh data is the same and is made once. Shared by the
// threads of a simulation run.
class MadeMeshes {
public:
    // Compares the full geometry, not a hash, with the cheap settings first. The data is returned
    // as a copy, so it outlives the lock and a later eviction.
    std::optional<std::vector<unsigned char>> Find(const NavMeshSource& source, const NavMeshSettings& s) {
        const std::lock_guard lock(mutex);
        for (auto it = made.begin(); it != made.end(); ++it) {
            if (!SameBuild(it->settings, s) || it->source.vertices != source.vertices ||
                it->source.indices != source.indices ||
                !SameObstacles(it->source.obstacles, source.obstacles))
                continue;
            // Moves the hit to the front and shifts those before it by one: A B C with a hit on C
            // becomes C A B.
            std::rotate(made.begin(), it, it + 1);  // most recent first
            return made.front().data;
        }
        return std::nullopt;
    }

    void Keep(const NavMeshSource& source, const NavMeshSettings& s, const std::vector<unsigned char>& data) {
        const std::lock_guard lock(mutex);
        made.insert(made.begin(), {source, s, data});
        // Since Find moves hits forward, the last entry is the least recently used; a fifth mesh
        // pushes it out.
        if (made.size() > kKept) made.pop_back();
    }

private:
    static constexpr std::size_t kKept = 4;
    struct Made {
        NavMeshSource source;
        NavMeshSettings settings;
        std::vector<unsigned char> data;
    };
    std::mutex mutex;
    std::vector<Made> made;
};

// A local static is built on the first call, and the language makes that safe when several threads
// arrive together.
MadeMeshes& Made() {
    static MadeMeshes made;
    return made;
}

}  // namespace

// Tries the cheap answers first: missing geometry, then a cached mesh, then the size limit, before
// the voxel stages run. Each failure leaves its reason in `why`, logged once at the end, and the
// returned mesh pointer is null.
BuiltMesh BuildMesh(const NavMeshSource& source, const NavMeshSettings& settings) {
    std::string why;
    BuiltMesh built;
    if (source.indices.size() < 3 || source.vertices.empty()) {
        why = "no walkable geometry";
    } else if (auto data = Made().Find(source, settings)) {
        built = FromData(*data, why);
    } else if (const rcConfig cfg = Configure(source, settings);
               static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
        // Dereferenced without a test because NavMeshSizeProblem applies the same limit to the
        // same cell counts. Change the counting in one place and the other must follow.
        why = *NavMeshSizeProblem({cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]}, settings);
    } else {
        // False turns off Recast's own logging and timers; failures are reported through `why`.
        rcContext ctx(false);
        if (auto voxels = Voxelise(ctx, cfg, source, why)) {
            if (const Polygons polys = Polygonise(ctx, cfg, *voxels, why); polys.mesh) {
                if (const std::vector<unsigned char> made = ToDetour(polys, cfg, settings, why);
                    !made.empty()) {
                    built = FromData(made, why);
                    // Kept only once Detour has accepted the data, so failed builds are never
                    // cached and are tried again on the next call.
                    if (built.mesh) Made().Keep(source, settings, made);
                }
            }
        }
    }
    if (!built.mesh) Log::Error("navigation: no navigation mesh: " + why);
    return built;
}

}  // namespace eng::nav

namespace eng {

std::optional<std::string> NavMeshSizeProblem(glm::vec2 extent, const NavMeshSettings& settings) {
    // As Recast counts the cells of a build's bounds.
    const float cs = nav::CellSize(settings);
    // Doubles keep the product from overflowing. An extent of 4096 x 4096 with cells of 0.5 gives
    // 8192 x 8192, exactly the limit, and passes; cells of 0.25 give four times as many and are
    // refused.
    const double width = std::floor(extent.x / cs + 0.5f), height = std::floor(extent.y / cs + 0.5f);
    if (width * height <= static_cast<double>(nav::kMaxCells)) return std::nullopt;
    // The cap keeps the conversion within the range of long long for enormous extents.
    const auto whole = [](double v) { return static_cast<long long>(std::min(v, 1e18)); };
    std::ostringstream text;
    text << "too large for a navigation mesh: " << whole(width) << " x " << whole(height) << " cells of "
         << cs << " units, more than the " << nav::kMaxCells << " of one build";
    return text.str();
}

}  // namespace eng
