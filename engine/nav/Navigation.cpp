#include "engine/nav/Navigation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshBuild.h"

namespace eng {

namespace {

std::atomic<std::uint64_t> nextAgentOrder{1};
constexpr int kMaxPathPolys = 256;
constexpr int kMaxStraight = 256;
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "NavAgent keeps polygon refs as 32-bit numbers");

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

bool AtRest(const dtCrowdAgent& ag) {
    for (const float* v : {ag.vel, ag.nvel, ag.dvel})
        if (v[0] != 0 || v[1] != 0 || v[2] != 0) return false;
    return true;
}

void LogOnce(bool& flag, const std::string& text) {
    if (flag) return;
    flag = true;
    Log::Error(text);
}

}  // namespace

struct Navigation::Impl {
    std::unique_ptr<dtNavMesh, nav::NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, nav::QueryDeleter> query;
    std::unique_ptr<dtCrowd, nav::CrowdDeleter> crowd;
    dtQueryFilter filter;
    int capacity = 0;
    std::vector<NavAgent*> agents;  // by creation order
    std::uint64_t tick = 1;
    std::vector<dtCrowdAgent*> standing;  // the current update's, put back to walking after it
    std::uint64_t crowdsMade = 0;
    bool loggedOffMesh = false;
    bool loggedNoMesh = false;

    bool Nearest(const glm::vec3& p, float reach, dtPolyRef& ref, glm::vec3& at) const {
        if (!query) return false;
        const float extents[3] = {reach, 2 * reach, reach};
        float nearest[3];
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(&p.x, extents, &filter, &ref, nearest)) || !ref)
            return false;
        at = V(nearest);
        return true;
    }

    dtCrowdAgent* Agent(const NavAgent& a) const {
        return a.slot >= 0 ? crowd->getEditableAgent(a.slot) : nullptr;
    }

    // The passes over the agents wait on memory: every agent, its object and its crowd entry
    // live apart. Asking for those a few places ahead hides most of the wait: the agent eight
    // ahead, then the object and crowd entry of the one four ahead (its agent asked for before).
    // The corridor's polygons of the agent two ahead, for the path left measured after the update
    // (its crowd entry was asked for before).
    void PrefetchPath(std::size_t i) const {
        if (i + 2 >= agents.size()) return;
        const NavAgent& a = *agents[i + 2];
        if (a.slot >= 0) __builtin_prefetch(crowd->getAgent(a.slot)->corridor.getPath());
    }

    void Prefetch(std::size_t i) const {
        if (i + 8 < agents.size()) {
            const NavAgent& ahead = *agents[i + 8];
            __builtin_prefetch(&ahead.slot);
            __builtin_prefetch(&ahead.clampedEnd);  // its other end
        }
        if (i + 4 >= agents.size()) return;
        const NavAgent& a = *agents[i + 4];
        __builtin_prefetch(&a.Owner().LocalPosition());
        if (a.slot < 0 || !crowd) return;
        const dtCrowdAgent* ag = crowd->getAgent(a.slot);
        __builtin_prefetch(&ag->state);
        __builtin_prefetch(ag->npos);
        __builtin_prefetch(&ag->targetState);
    }

    // The corners of every polygon of a one-tile mesh, by polygon number from the tile's first ref:
    // the inside test reads them in one place instead of through the tile.
    struct PolygonCorners {
        int count = 0;
        float verts[DT_VERTS_PER_POLYGON * 3];
    };
    std::vector<PolygonCorners> corners;
    dtPolyRef cornersBase = 0;

    void KeepCorners() {
        corners.clear();
        const dtMeshTile* only = nullptr;
        for (int t = 0; t < mesh->getMaxTiles(); ++t) {
            const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh).getTile(t);
            if (!tile || !tile->header) continue;
            if (only) return;  // more than one tile: asked through the mesh
            only = tile;
        }
        if (!only) return;
        cornersBase = mesh->getPolyRefBase(only);
        corners.resize(static_cast<std::size_t>(only->header->polyCount));
        for (std::size_t p = 0; p < corners.size(); ++p) {
            const dtPoly& poly = only->polys[p];
            corners[p].count = poly.vertCount;
            for (int i = 0; i < poly.vertCount; ++i)
                dtVcopy(&corners[p].verts[i * 3], &only->verts[poly.verts[i] * 3]);
        }
    }

    // closestPointOnPolyBoundary, which hands back a point inside the polygon as it is: the same
    // inside test first, for the common case, without measuring every edge.
    void ClampIntoPolygon(dtPolyRef ref, const float* p, glm::vec3& out) const {
        float copied[DT_VERTS_PER_POLYGON * 3];
        const float* verts = nullptr;
        int count = 0;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (ref >= cornersBase && ref - cornersBase < corners.size()) {
            verts = corners[ref - cornersBase].verts;
            count = corners[ref - cornersBase].count;
        } else if (dtStatusSucceed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) {
            for (int i = 0; i < poly->vertCount; ++i)
                dtVcopy(&copied[i * 3], &tile->verts[poly->verts[i] * 3]);
            verts = copied;
            count = poly->vertCount;
        }
        if (verts && dtPointInPolygon(p, verts, count)) {
            out = V(p);
            return;
        }
        query->closestPointOnPolyBoundary(ref, p, &out.x);
    }
};

Navigation::Navigation() : impl(std::make_unique<Impl>()) {}

Navigation::~Navigation() {
    for (NavAgent* a : impl->agents) {
        a->slot = -1;
        a->registered = false;
        a->nav = nullptr;
    }
}

bool Navigation::HasMesh() const {
    return impl->mesh != nullptr;
}

std::size_t Navigation::AgentCount() const {
    return static_cast<std::size_t>(std::count_if(impl->agents.begin(), impl->agents.end(),
                                                  [](const NavAgent* a) { return a->slot >= 0; }));
}

std::size_t Navigation::StandingCount() const {
    return impl->standing.size();
}

bool Navigation::Build(World& world, const NavMeshSettings& s) {
    return Build(NavMeshSource::FromShapes(world), s);
}

bool Navigation::Build(const NavMeshSource& source, const NavMeshSettings& s) {
    settings = s;
    // Agents leave the old mesh first; they rejoin the new one where they stand.
    for (NavAgent* a : impl->agents) {
        a->slot = -1;
        a->remainingTick = 0;
    }
    impl->crowd.reset();
    impl->query.reset();
    impl->mesh.reset();
    impl->corners.clear();
    nav::BuiltMesh built = nav::BuildMesh(source, s);
    if (!built.mesh) return false;
    impl->mesh = std::move(built.mesh);
    impl->KeepCorners();
    impl->query = std::move(built.query);
    impl->capacity = 0;
    Update(0);  // makes the crowd and brings the agents onto the new mesh
    return true;
}

std::optional<glm::vec3> Navigation::ClosestPoint(const glm::vec3& p, float reach) const {
    dtPolyRef ref;
    glm::vec3 at;
    if (!impl->Nearest(p, reach, ref, at)) return std::nullopt;
    return at;
}

std::vector<glm::vec3> Navigation::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    dtPolyRef a, b;
    glm::vec3 pa, pb;
    if (!impl->Nearest(from, 2, a, pa) || !impl->Nearest(to, 2, b, pb)) return {};
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int n = 0;
    if (dtStatusFailed(
            impl->query->findPath(a, b, &pa.x, &pb.x, &impl->filter, polys.data(), &n, kMaxPathPolys)) ||
        n == 0)
        return {};
    std::vector<float> pts(3 * kMaxStraight);
    int count = 0;
    impl->query->findStraightPath(&pa.x, &pb.x, polys.data(), n, pts.data(), nullptr, nullptr, &count,
                                  kMaxStraight);
    std::vector<glm::vec3> out;
    for (int i = 0; i < count; ++i)
        out.push_back(V(&pts[static_cast<std::size_t>(3 * i)]));
    return out;
}

// Crowd.

namespace {

// Steering settings chosen by measurement (bench_battle, bench_crowd): the cheapest obstacle
// avoidance that still keeps crossing files apart, neighbours looked for within 8 radii, and
// corridors straightened by the funnel alone (the mesh has few, large polygons, so the
// per-update visibility ray of DT_CROWD_OPTIMIZE_VIS bought nothing).
constexpr int kAvoidance = 0;  // index of the low-quality preset below
constexpr float kQueryRadii = 8;

void SetAvoidancePresets(dtCrowd& crowd) {
    // Samples per agent: (divisions x rings + 1) x depth = 11, 22, 45 and 66; Detour's weights.
    const int divisions[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(i);
        params.adaptiveDivs = static_cast<unsigned char>(divisions[i]);
        params.adaptiveRings = static_cast<unsigned char>(rings[i]);
        params.adaptiveDepth = static_cast<unsigned char>(depth[i]);
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

}  // namespace

void Navigation::ApplyParams(NavAgent& a) {
    if (a.slot < 0) return;
    const bool moving = !a.stopped && !a.arrived;
    // The crowd entry keeps what it was given: the same fields make the same parameters.
    if (a.paramsSet && a.paramsMoving == moving && a.paramsSpeed == a.speed &&
        a.paramsAcceleration == a.acceleration && a.paramsRadius == a.radius && a.paramsHeight == a.height)
        return;
    a.paramsSet = true;
    a.paramsMoving = moving;
    a.paramsSpeed = a.speed;
    a.paramsAcceleration = a.acceleration;
    a.paramsRadius = a.radius;
    a.paramsHeight = a.height;
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = moving ? std::max(a.speed, 0.0f) : 0.0f;
    p.collisionQueryRange = p.radius * kQueryRadii;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                    (moving ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    p.obstacleAvoidanceType = kAvoidance;
    p.queryFilterType = 0;
    impl->crowd->updateAgentParameters(a.slot, &p);
}

bool Navigation::Join(NavAgent& a, const glm::vec3& at) {
    if (!impl->crowd) return false;
    dtPolyRef ref;
    glm::vec3 onMesh;
    if (!impl->Nearest(at, std::max(2.0f, a.radius * 2), ref, onMesh)) {
        LogOnce(impl->loggedOffMesh, "navigation: agent on \"" + a.Owner().Name() +
                                         "\" is not on the navigation mesh (logged once)");
        return false;
    }
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    a.standingSince = 0;
    a.paramsSet = false;  // a new crowd entry
    a.slot = impl->crowd->addAgent(&onMesh.x, &p);
    if (a.slot < 0) {
        // Full: a crowd twice the size, everyone rejoining where they are.
        impl->capacity = 0;
        settings.maxAgents = std::max(1, settings.maxAgents) * 2;
        Update(0);
        if (a.slot < 0) a.slot = impl->crowd->addAgent(&onMesh.x, &p);
        if (a.slot < 0) return false;
    }
    ApplyParams(a);
    a.Owner().SetPosition(onMesh);
    a.written = a.Owner().Position();
    if (a.hasDestination) Request(a);
    return true;
}

void Navigation::Leave(NavAgent& a) {
    if (a.slot >= 0 && impl->crowd) impl->crowd->removeAgent(a.slot);
    a.slot = -1;
    a.standingSince = 0;
    a.remainingTick = 0;
}

void Navigation::Request(NavAgent& a) {
    a.destinationFailed = true;
    a.arrived = false;
    a.remainingTick = 0;
    a.clampedRef = 0;  // a new mesh may number its polygons anew
    if (a.slot < 0) return;
    dtPolyRef ref;
    glm::vec3 target;
    if (!impl->Nearest(a.destination, std::max(2.0f, a.radius * 2), ref, target)) return;
    a.destinationFailed = !impl->crowd->requestMoveTarget(a.slot, ref, &target.x);
    ApplyParams(a);
}

void Navigation::Register(NavAgent& a) {
    if (a.registered) return;
    a.registered = true;
    a.nav = this;
    const auto at = std::upper_bound(impl->agents.begin(), impl->agents.end(), a.order,
                                     [](std::uint64_t o, const NavAgent* x) { return o < x->order; });
    impl->agents.insert(at, &a);
    if (impl->crowd) Join(a, a.Owner().Position());
}

void Navigation::Unregister(NavAgent& a) {
    if (!a.registered) return;
    Leave(a);
    a.registered = false;
    a.nav = nullptr;
    std::erase(impl->agents, &a);
}

void Navigation::Update(float dt) {
    if (!impl->mesh) return;
    if (!impl->crowd || impl->capacity < settings.maxAgents) {
        // A new crowd (new mesh, or more room): every agent joins it where it stands.
        for (NavAgent* a : impl->agents) {
            a->slot = -1;
            a->remainingTick = 0;
        }
        impl->crowd.reset(dtAllocCrowd());
        ++impl->crowdsMade;
        impl->capacity = std::max(settings.maxAgents, static_cast<int>(impl->agents.size()) + 16);
        settings.maxAgents = impl->capacity;
        float maxRadius = settings.maxAgentRadius;
        for (NavAgent* a : impl->agents)
            maxRadius = std::max(maxRadius, a->radius);
        if (!impl->crowd || !impl->crowd->init(impl->capacity, maxRadius, impl->mesh.get())) {
            Log::Error("navigation: the crowd could not be made");
            impl->crowd.reset();
            return;
        }
        SetAvoidancePresets(*impl->crowd);
        for (NavAgent* a : impl->agents)
            if (a->Owner().IsActive()) Join(*a, a->Owner().Position());
    }
    // Agents that stand (stopped or arrived, at rest, no path on its way) sit this update out:
    // the crowd leaves everyone but walking agents alone, yet still sees them as neighbours, so
    // walkers steer around and off them while they pay for no steering, corridor or collisions.
    // Told in the same pass that brings every agent up to date, so each is visited once.
    std::vector<dtCrowdAgent*>& standing = impl->standing;
    if (dt > 0) standing.clear();
    const auto sitsOut = [&](NavAgent& a) {
        dtCrowdAgent* ag = impl->Agent(a);
        if (!ag) return;
        const bool stands = (a.stopped || a.arrived) && ag->state == DT_CROWDAGENT_STATE_WALKING &&
                            !Pending(ag->targetState) && AtRest(*ag);
        if (!stands) {
            a.standingSince = 0;
            return;
        }
        if (a.standingSince == 0) a.standingSince = impl->tick;
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        standing.push_back(ag);
    };
    const std::uint64_t crowd = impl->crowdsMade;
    for (std::size_t i = 0; i < impl->agents.size(); ++i) {
        impl->Prefetch(i);
        NavAgent* a = impl->agents[i];
        if (a->slot < 0) {
            Join(*a, a->Owner().Position());
        } else {
            const glm::vec3 now = a->Owner().Position();
            if (now != a->written) a->Warp(now);
            ApplyParams(*a);
        }
        if (dt > 0 && impl->crowdsMade == crowd) sitsOut(*a);
    }
    if (dt <= 0) return;
    if (impl->crowdsMade != crowd) {
        // A join made the crowd anew on the way (it was full): the marks went with the old one.
        standing.clear();
        for (NavAgent* a : impl->agents)
            sitsOut(*a);
    }
    impl->crowd->update(dt, nullptr);
    for (dtCrowdAgent* ag : standing)
        ag->state = DT_CROWDAGENT_STATE_WALKING;
    const std::uint64_t asked = impl->tick++;
    for (std::size_t i = 0; i < impl->agents.size(); ++i) {
        impl->Prefetch(i);
        impl->PrefetchPath(i);
        NavAgent* a = impl->agents[i];
        const dtCrowdAgent* ag = impl->Agent(*a);
        if (!ag) continue;
        Object& o = a->Owner();
        if (V(ag->npos) != a->written) {
            o.SetPosition(V(ag->npos));
            a->written = o.Position();
        }
        const glm::vec2 flat(ag->vel[0], ag->vel[2]);
        if (glm::dot(flat, flat) > 0.01f) {
            const float want = std::atan2(flat.x, flat.y);
            const glm::vec3 f = o.Forward();
            const float have = std::atan2(f.x, f.z);
            float turn = std::remainder(want - have, 2 * glm::pi<float>());
            const float most = glm::radians(a->angularSpeed) * dt;
            turn = std::clamp(turn, -most, most);
            o.SetRotation(glm::angleAxis(have + turn, glm::vec3(0, 1, 0)));
        }
        // Braking distance: the path left, once it is short enough to matter.
        if (a->stoppingDistance > 0 && a->hasDestination && !Pending(ag->targetState)) {
            const float straight = glm::length(V(ag->corridor.getTarget()) - V(ag->npos));
            a->arrived = straight <= a->stoppingDistance && a->RemainingDistance() <= a->stoppingDistance;
        } else {
            a->arrived = false;
        }
        // Whoever asked for the path left in the last update asks again in the next: measured here,
        // where the crowd's entry is at hand, rather than on the question, where each is a miss.
        // Nothing but a crowd update or a new request (which forgets it) changes what it measures.
        if (a->remainingTick == asked && a->hasDestination && !a->destinationFailed &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            !(a->standingSince != 0 && asked >= a->standingSince))
            a->Measure();
    }
}

void NavigationSystem::Update(World& world) {
    if (auto* n = world.Find<Navigation>()) n->Update(world.DeltaTime());
}

Navigation& InstallNavigation(World& world) {
    Navigation& n = world.Provide<Navigation>(std::make_unique<Navigation>());
    world.AddSystem(std::make_unique<NavigationSystem>());
    return n;
}

// Agent.

NavAgent::~NavAgent() {
    if (registered)
        if (Navigation* n = Service()) n->Unregister(*this);
}

Navigation* NavAgent::Service() const {
    return GetWorld().Find<Navigation>();
}

void NavAgent::OnEnable() {
    if (order == 0) order = nextAgentOrder.fetch_add(1);
    if (Navigation* n = Service()) n->Register(*this);
}

void NavAgent::OnDisable() {
    if (Navigation* n = Service()) n->Unregister(*this);
}

bool NavAgent::SetDestination(const glm::vec3& p) {
    destination = p;
    hasDestination = true;
    Navigation* n = nav;
    if (!n) {
        destinationFailed = true;
        return false;
    }
    n->Request(*this);
    return !destinationFailed;
}

void NavAgent::SetStopped(bool on) {
    stopped = on;
    if (Navigation* n = nav) n->ApplyParams(*this);
}

glm::vec3 NavAgent::Velocity() const {
    const Navigation* n = nav;
    const dtCrowdAgent* ag = n ? n->impl->Agent(*this) : nullptr;
    return ag ? V(ag->vel) : glm::vec3(0.0f);
}

void NavAgent::SetVelocity(const glm::vec3& v) {
    Navigation* n = nav;
    dtCrowdAgent* ag = n ? n->impl->Agent(*this) : nullptr;
    if (!ag) return;
    for (float* target : {ag->vel, ag->nvel, ag->dvel}) {
        target[0] = v.x;
        target[1] = v.y;
        target[2] = v.z;
    }
}

bool NavAgent::PathPending() const {
    const Navigation* n = nav;
    const dtCrowdAgent* ag = n ? n->impl->Agent(*this) : nullptr;
    return hasDestination && !destinationFailed && ag && Pending(ag->targetState);
}

float NavAgent::RemainingDistance() const {
    if (!hasDestination) return 0;
    if (!nav || slot < 0 || destinationFailed) return kUnknown;
    // Known for this update, or since before the agent last stood still: nothing it measures moved.
    // Only a valid target is ever measured, and a new one forgets the measure.
    if (remainingTick == nav->impl->tick || (standingSince != 0 && remainingTick >= standingSince))
        return remaining;
    const dtCrowdAgent* ag = nav->impl->Agent(*this);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return kUnknown;  // pending or failed
    return Measure();
}

float NavAgent::Measure() const {
    const Navigation* n = nav;
    const dtCrowdAgent* ag = n->impl->Agent(*this);
    const dtPathCorridor& c = ag->corridor;
    remainingTick = n->impl->tick;
    if (c.getPathCount() == 1) {
        // Within one polygon the straight path is its two ends, clamped into the polygon: what
        // findStraightPath would add up, without its funnel.
        // The target's end stays put while the agent walks to it: clamped once per polygon.
        glm::vec3 from;
        n->impl->ClampIntoPolygon(c.getPath()[0], ag->npos, from);
        if (clampedRef != c.getPath()[0] || clampedTarget != V(c.getTarget())) {
            clampedRef = c.getPath()[0];
            clampedTarget = V(c.getTarget());
            n->impl->ClampIntoPolygon(clampedRef, c.getTarget(), clampedEnd);
        }
        const glm::vec3 to = clampedEnd;
        // Ends closer than Detour's own threshold are one point of its path.
        const glm::vec3 gap = to - from;
        const bool one = glm::dot(gap, gap) < (1.0f / 16384.0f) * (1.0f / 16384.0f);
        remaining = glm::length(from - V(ag->npos));
        if (!one) remaining += glm::length(to - from);
        remaining += glm::length(V(c.getTarget()) - (one ? from : to));
        return remaining;
    }
    std::array<float, 3 * kMaxStraight> pts;
    int count = 0;
    n->impl->query->findStraightPath(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), pts.data(),
                                     nullptr, nullptr, &count, kMaxStraight);
    float total = 0;
    glm::vec3 from = V(ag->npos);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p = V(&pts[static_cast<std::size_t>(3 * i)]);
        total += glm::length(p - from);
        from = p;
    }
    total += glm::length(V(c.getTarget()) - from);  // a path cut at kMaxStraight corners
    remaining = total;
    return total;
}

glm::vec3 NavAgent::PathEndPoint() const {
    const Navigation* n = nav;
    const dtCrowdAgent* ag = n ? n->impl->Agent(*this) : nullptr;
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Owner().Position();
    return V(ag->corridor.getTarget());
}

bool NavAgent::Warp(const glm::vec3& p) {
    Navigation* n = nav;
    if (!n || !n->impl->crowd) return false;
    dtPolyRef ref;
    glm::vec3 at;
    if (!n->impl->Nearest(p, std::max(2.0f, radius * 2), ref, at)) return false;
    n->Leave(*this);
    return n->Join(*this, at);
}

}  // namespace eng
