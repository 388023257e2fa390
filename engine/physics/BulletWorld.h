#pragma once

// Inside the physics room only (it includes Bullet): the entries that stand for colliders and
// bodies, the grid that finds them for queries, and the Bullet world that simulates bodies.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"

namespace eng {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Touching counts as overlapping; Bullet also reports points a little apart (its margins).
inline constexpr btScalar kContactSlop = 1e-4f;

class QueryGrid;

namespace detail {

// Queries read the first cache line of every candidate they meet and nothing else until one
// passes the bounds and the layer: those fields come first, the rest after.
struct alignas(64) ColliderEntry {
    std::uint32_t visit = 0;  // the query that last met it
    int layer = 0;            // the owner's, kept by Object::SetLayer
    // In the query grid: world bounds (the cells they cover, or the list of large entries, below).
    glm::vec3 boundsMin{0.0f}, boundsMax{-1.0f};
    // The placement it was last brought to.
    glm::vec3 position{0.0f};
    std::uint64_t order = 0;
    Collider* collider = nullptr;  // null for a body that has no collider of its own

    // What the step's pass over every entry and a sync of an unmoved one read: the second line.
    Object* owner = nullptr;
    Rigidbody* body = nullptr;         // the body that simulates this entry
    std::uint64_t transformStamp = 0;  // of the owner, when last brought to it (0: never)
    std::uint64_t meshVersion = 0;
    glm::vec4 dims{-1.0f};  // effective shape sizes
    glm::vec3 scale{1.0f};
    bool trigger = false;  // as last synced
    bool inWorld = false;
    bool poseStale = false;  // the Bullet object's transform lags behind `position`/`rotation`

    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Physics* physics = nullptr;
    QueryGrid* grid = nullptr;             // its physics' query grid
    ColliderEntry* nextOnOwner = nullptr;  // the owner's other entries
    std::size_t index = 0;                 // in Impl::entries
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::vector<int> meshIndices;
    std::vector<btScalar> meshVertices;
    // Queries test against its shape; it joins the Bullet world only to be simulated.
    std::unique_ptr<btRigidBody> object;
    // The shape in world space, kept with the placement: centre, axes (a box's), and the core
    // segment and radius of a sphere or capsule.
    glm::vec3 origin{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 coreA{0.0f}, coreB{0.0f};
    float coreRadius = 0;
    glm::ivec4 cells{0, 0, -1, -1};  // x0, z0, x1, z1
    bool gridded = false;
    bool large = false;
    bool far = false;  // small, but beyond the grid's reach: in the far cells
    // Its records' places in its cells (row by row), when it covers no more than four.
    std::uint32_t slots[4] = {0, 0, 0, 0};
};

// Shapes.cpp. Effective sizes after the object's scale: sphere (r), capsule (r, half cylinder,
// axis), box (half extents), mesh (scale).
glm::vec4 DimsOf(const ColliderEntry& e, const glm::vec3& scale);
// The Bullet shape of those sizes; null for a mesh collider without triangles (logged).
std::unique_ptr<btCollisionShape> BuildShape(ColliderEntry& e, const glm::vec4& dims);
// The transform of an entry's shape: its placement with the collider's centre.
btTransform TransformOf(const ColliderEntry& e);
// Whether a point lies inside an entry's convex shape (rays starting inside do not hit it).
bool Contains(const ColliderEntry& e, const glm::vec3& worldPoint);
// The shape's world geometry and bounds from its placement and sizes (after every change).
void Place(ColliderEntry& e);

// What a sphere or a capsule query asks of one entry's shape, measured without Bullet: clearly
// touching, clearly apart, or too close to call (Bullet's own test decides; meshes always).
enum class Verdict { Touching, Apart, Unsure };
// A segment (a == b for a sphere) swept by a radius.
struct Swept {
    glm::vec3 a, b;
    float radius;
};
Verdict Measure(const ColliderEntry& e, const Swept& query);
// Whether the segment from `from` to `to` clearly misses the entry's shape.
bool ClearlyMisses(const ColliderEntry& e, const glm::vec3& from, const glm::vec3& to);
// The first point where a ray meets the entry's shape within maxDistance (sphere, capsule, box),
// with its outward normal; none for a miss, a ray starting inside, or a mesh.
bool RayHit(const ColliderEntry& e, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
            float& distance, glm::vec3& normal);

}  // namespace detail

using detail::ColliderEntry;
using detail::Swept;
using detail::Verdict;

// A uniform grid over the ground plane (x, z) holding every entry's bounds: the broadphase of
// queries, kept up to date as entries move. Entries too large for it (or beyond its reach) sit in
// a list that every query visits.
class QueryGrid {
public:
    static constexpr float kCellSize = 4;

    void Place(ColliderEntry& e, const std::vector<std::unique_ptr<ColliderEntry>>& all);
    void Remove(ColliderEntry& e);
    // The entry moved within its cells, or changed layer: its records take its bounds and layer.
    void Refresh(ColliderEntry& e);
    // Every placed entry on the mask whose bounds meet the box, once each, in no particular order. `f` must
    // not start another query (the marks that keep answers single are the grid's own).
    template <class F>
    void Visit(const glm::vec3& min, const glm::vec3& max, LayerMask mask, F&& f) {
        VisitPlaced(min, max, mask, [&f](ColliderEntry& e, const glm::vec3&, std::uint64_t) { f(e); });
    }
    // The same walk, `f` also given each entry's placement and collider order as its record keeps
    // them, so a query that orders by those reads the entries only of the candidates it takes.
    template <class F>
    void VisitPlaced(const glm::vec3& min, const glm::vec3& max, LayerMask mask, F&& f) {
        const std::uint32_t layers = mask.value;
        if (++visit == 0) visit = 1;  // marks of old queries never read as this one's
        const std::uint32_t mark = visit;
        const auto meets = [&](ColliderEntry& e) {
            if (e.visit == mark) return false;
            e.visit = mark;
            return (layers >> e.layer & 1u) && e.boundsMin.x <= max.x && e.boundsMax.x >= min.x &&
                   e.boundsMin.y <= max.y && e.boundsMax.y >= min.y && e.boundsMin.z <= max.z &&
                   e.boundsMax.z >= min.z;
        };
        for (ColliderEntry* e : large)
            if (meets(*e)) f(*e, e->position, e->order);
        const glm::ivec4 q = CellsOf(min, max);
        if (!far.empty()) {
            // A small query looks up its own cells; a wide one walks every far entry.
            if (static_cast<long long>(q.z - q.x + 1) * (q.w - q.y + 1) <= kFarLookups) {
                for (int z = q.y; z <= q.w; ++z)
                    for (int x = q.x; x <= q.z; ++x)
                        if (const auto it = far.find(FarKey(x, z)); it != far.end())
                            for (ColliderEntry* e : it->second)
                                if (meets(*e)) f(*e, e->position, e->order);
            } else {
                for (auto& [key, list] : far)
                    for (ColliderEntry* e : list)
                        if (meets(*e)) f(*e, e->position, e->order);
            }
        }
        // The cells' records carry the bounds, so only the entries that meet the query are
        // read. An entry covering several cells is met in the first of them the query covers.
        // Cells keep their first few records in themselves, side by side in rows, so a query
        // reads its rows of cells straight through and goes elsewhere only for a crowded cell.
        const glm::ivec4 r = Clip(q);
        const auto visitRecord = [&](const Record& c, int x, int z) {
            if (std::max(c.x0, r.x) == x && std::max(c.z0, r.y) == z && c.min.x <= max.x &&
                c.max.x >= min.x && c.min.y <= max.y && c.max.y >= min.y && c.min.z <= max.z &&
                c.max.z >= min.z && (layers >> c.layer & 1u))
                f(*c.entry, c.position, c.order);
        };
        for (int z = r.y; z <= r.w; ++z)
            for (int x = r.x; x <= r.z; ++x) {
                const Cell& cell = cells[Index(x, z)];
                const std::uint32_t kept = std::min<std::uint32_t>(cell.count, kKept);
                for (std::uint32_t k = 0; k < kept; ++k)
                    visitRecord(cell.kept[k], x, z);
                for (const Record& c : cell.more)
                    visitRecord(c, x, z);
            }
    }

private:
    static glm::ivec4 CellsOf(const glm::vec3& min, const glm::vec3& max);
    glm::ivec4 Clip(const glm::ivec4& r) const {
        return {std::max(r.x, origin.x), std::max(r.y, origin.y), std::min(r.z, origin.x + size.x - 1),
                std::min(r.w, origin.y + size.y - 1)};
    }
    std::size_t Index(int x, int z) const {
        return static_cast<std::size_t>(z - origin.y) * static_cast<std::size_t>(size.x) +
               static_cast<std::size_t>(x - origin.x);
    }
    // An entry as its cells list it: its bounds, its layer, its first cell, and what the nearest
    // query orders by (its placement and collider order).
    struct Record {
        ColliderEntry* entry;
        glm::vec3 min, max;
        int x0, z0;
        int layer;
        glm::vec3 position;
        std::uint64_t order;
    };
    // A cell's records: the first kKept in the cell itself, the rest after them in `more`.
    static constexpr std::uint32_t kKept = 4;
    struct Cell {
        std::uint32_t count = 0;  // first, so an empty cell costs the line its first record starts
        Record kept[kKept];
        std::vector<Record> more;
        Record& At(std::uint32_t k) { return k < kKept ? kept[k] : more[k - kKept]; }
        void Push(const Record& record) {
            if (count < kKept)
                kept[count] = record;
            else
                more.push_back(record);
            ++count;
        }
        // Moves the last record into slot k and drops the last.
        void Drop(std::uint32_t k) {
            At(k) = At(count - 1);
            if (count > kKept) more.pop_back();
            --count;
        }
    };
    // Where an entry's record lies in cell (x, z) of its cells, as `slots` counts them.
    static int SlotOf(const glm::ivec4& cells, int x, int z) {
        const int width = cells.z - cells.x + 1;
        const int k = (z - cells.y) * width + (x - cells.x);
        return width * (cells.w - cells.y + 1) <= 4 ? k : -1;
    }
    void Grow(const glm::ivec4& r, const std::vector<std::unique_ptr<ColliderEntry>>& all);
    void Insert(ColliderEntry& e);
    static std::uint64_t FarKey(int x, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(z);
    }
    static constexpr long long kFarLookups = 256;

    glm::ivec2 origin{0, 0};  // of cell (0, 0), in cells
    glm::ivec2 size{0, 0};
    std::vector<Cell> cells;
    std::vector<ColliderEntry*> large;
    // Small entries beyond the farthest cells the grid grows to (a very long level), by cell.
    std::unordered_map<std::uint64_t, std::vector<ColliderEntry*>> far;
    std::uint32_t visit = 0;
};

struct NearCandidate {
    float distance;  // from the query's centre to the collider's object
    std::uint64_t order;
    ColliderEntry* entry;
};

struct Physics::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<ColliderEntry>> entries;
    QueryGrid grid;
    std::vector<NearCandidate> nearest;                          // scratch of OverlapSphereNearest
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;  // pairs of collider orders
    glm::vec3 gravity{0.0f};
    World* host = nullptr;  // the world whose moves this physics follows
    std::uint64_t syncedAt = 0;
    std::uint64_t syncedMeshEdits = 0;
    // What the bodies of the last step needed of the colliders without one (see WantsWorld).
    bool bodiesNeedSolids = false;
    bool bodiesListen = false;

    ~Impl();
    static ColliderEntry* EntryOf(const btCollisionObject* o);
    // Colliders without a body are simulated only when a body could touch them and someone would
    // notice: their own contact listeners, a body's, or a solid body that must not pass through.
    bool WantsWorld(const ColliderEntry& e) const;
    void AddToWorld(ColliderEntry& e);
    void RemoveFromWorld(ColliderEntry& e);
    // The Bullet object at the entry's placement, for a narrow-phase test outside the world.
    void Pose(ColliderEntry& e);
    // Static, kinematic or dynamic, from the body that simulates the entry (if any).
    void Configure(ColliderEntry& e);
    // Brings one entry to its object's transform and its collider's sizes.
    void Sync(ColliderEntry& e);
    ColliderEntry& NewEntry(Physics& physics, Object& owner, Collider* collider, std::uint64_t order);
    void DeleteEntry(ColliderEntry& e);
    // The entry a body simulates: its object's first registered collider, or one of its own.
    void Rebind(Object& owner);
    void SyncAll();
    // Before a query: only the colliders of objects moved since the last sync (and what is under
    // them). Collider sizes changed without any transform change are picked up by the next
    // physics step.
    void SyncIfMoved();
    void SyncTree(Object& o);
    void Link(ColliderEntry& e);
    void Unlink(ColliderEntry& e);
    // Whether the entry's shape touches the query shape, as Bullet's contact test decides.
    bool Touches(ColliderEntry& e, btCollisionObject& query, const Swept& swept);
    // Bullet's ray test against one entry, its hits added to the collector.
    void RayTest(ColliderEntry& e, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& collector);
};

}  // namespace eng
