// Ray casts and overlap tests, with their results in a deterministic order. The query grid finds
// the candidates; each candidate's shape is then tested as Bullet's own query would test it (a
// quick measure settles the clear cases, Bullet's narrow phase the close ones).
#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/physics/BulletWorld.h"

namespace eng {

namespace {

// A ray "without limit" still needs an end point.
constexpr float kLongestRay = 1e6f;

struct RayCollector final : btCollisionWorld::RayResultCallback {
    std::vector<std::tuple<ColliderEntry*, btScalar, btVector3>> hits;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* e = static_cast<ColliderEntry*>(r.m_collisionObject->getUserPointer());
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.emplace_back(e, r.m_hitFraction, n);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit is wanted, the nearest is chosen after
    }
};

struct TouchCollector final : btCollisionWorld::ContactResultCallback {
    bool touching = false;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= kContactSlop) touching = true;
        return 0;
    }
};

// The query shape as Bullet sees it: a sphere, or a capsule along the segment.
struct QueryShape {
    Swept swept;
    btSphereShape sphere;
    btCapsuleShape capsule;
    btCollisionObject object;

    QueryShape(const glm::vec3& a, const glm::vec3& b, float radius)
        : swept{a, b, radius},
          sphere(std::max(radius, 1e-4f)),
          capsule(std::max(radius, 1e-4f), glm::length(b - a)) {
        const glm::vec3 axis = b - a;
        const float len = glm::length(axis);
        if (len < 1e-5f) {
            object.setCollisionShape(&sphere);
            object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(a)));
        } else {
            object.setCollisionShape(&capsule);
            const glm::quat turn = glm::quat(glm::vec3(0, 1, 0), axis / len);
            object.setWorldTransform(btTransform(ToBt(turn), ToBt((a + b) * 0.5f)));
        }
    }
    glm::vec3 Min() const { return glm::min(swept.a, swept.b) - glm::vec3(swept.radius); }
    glm::vec3 Max() const { return glm::max(swept.a, swept.b) + glm::vec3(swept.radius); }
};

std::vector<Collider*> InOrder(std::vector<ColliderEntry*>& found) {
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto* e : found)
        out.push_back(e->collider);
    return out;
}

}  // namespace

bool Physics::Impl::Touches(ColliderEntry& e, btCollisionObject& query, const Swept& swept) {
    switch (Measure(e, swept)) {
        case Verdict::Touching:
            return true;
        case Verdict::Apart:
            return false;
        case Verdict::Unsure:
            break;
    }
    Pose(e);
    TouchCollector touch;
    world.contactPairTest(&query, e.object.get(), touch);
    return touch.touching;
}

void Physics::Impl::RayTest(ColliderEntry& e, const btVector3& from, const btVector3& to,
                            btCollisionWorld::RayResultCallback& collector) {
    Pose(e);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(start, end, e.object.get(), e.shape.get(), e.object->getWorldTransform(),
                                    collector);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0) || std::isnan(maxDistance)) return out;
    if (autoSync) impl->SyncIfMoved();
    const float reach = std::min(maxDistance, kLongestRay);
    const glm::vec3 dir = direction / len;
    const glm::vec3 end = origin + dir * reach;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(end);
    RayCollector ray;
    impl->grid.Visit(glm::min(origin, end), glm::max(origin, end), mask, [&](ColliderEntry& e) {
        if (Contains(e, origin) || ClearlyMisses(e, origin, end)) return;
        impl->RayTest(e, from, to, ray);
    });
    std::sort(ray.hits.begin(), ray.hits.end(), [](const auto& a, const auto& b) {
        return std::get<0>(a)->order != std::get<0>(b)->order ? std::get<0>(a)->order < std::get<0>(b)->order
                                                              : std::get<1>(a) < std::get<1>(b);
    });
    for (std::size_t i = 0; i < ray.hits.size(); ++i) {
        const auto& [e, fraction, normal] = ray.hits[i];
        if (i > 0 && std::get<0>(ray.hits[i - 1]) == e) continue;  // a mesh hit more than once
        RaycastHit h;
        h.distance = fraction * reach;
        h.point = origin + dir * h.distance;
        const float nl = normal.length();
        h.normal = nl > 0 ? ToGlm(normal / nl) : -dir;
        h.collider = e->collider;
        h.object = e->owner;
        out.push_back(h);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, LayerMask mask) {
    auto hits = RaycastAll(origin, direction, maxDistance, mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit> Physics::RaycastTo(const Object& target, const glm::vec3& origin,
                                             const glm::vec3& direction, float maxDistance, LayerMask mask) {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0) || std::isnan(maxDistance) || !mask.Contains(target.Layer()))
        return std::nullopt;
    if (autoSync) impl->SyncIfMoved();
    const glm::vec3 dir = direction / len;
    const float reach = std::min(maxDistance, kLongestRay);
    // The first hit on the target's own colliders (ties to the one created first)...
    std::optional<RaycastHit> best;
    for (ColliderEntry* e = target.colliderEntries; e; e = e->nextOnOwner) {
        float distance = 0;
        glm::vec3 normal(0.0f);
        if (!e->collider || !RayHit(*e, origin, dir, reach, distance, normal)) continue;
        if (best &&
            (best->distance < distance || (best->distance == distance && best->collider->Order() < e->order)))
            continue;
        best = RaycastHit{origin + dir * distance, normal, distance, e->collider, e->owner};
    }
    if (!best) return std::nullopt;
    // ...unless another collider on the mask is met before it.
    const glm::vec3 end = best->point;
    const btVector3 from = ToBt(origin), to = ToBt(end);
    bool blocked = false;
    impl->grid.Visit(glm::min(origin, end), glm::max(origin, end), mask, [&](ColliderEntry& e) {
        if (blocked || e.owner == &target || Contains(e, origin) || ClearlyMisses(e, origin, end)) return;
        float distance = 0;
        glm::vec3 normal(0.0f);
        if (e.collider->Shape() == ColliderShape::Mesh) {
            RayCollector ray;
            impl->RayTest(e, from, to, ray);
            for (const auto& [hit, fraction, n] : ray.hits)
                blocked = blocked || fraction * best->distance < best->distance;
            return;
        }
        if (RayHit(e, origin, dir, best->distance, distance, normal))
            blocked = distance < best->distance || e.order < best->collider->Order();
    });
    if (blocked) return std::nullopt;
    return best;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) {
    if (!(radius >= 0)) return {};
    return OverlapCapsule(center, center, radius, mask);
}

std::vector<Collider*> Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                               LayerMask mask) {
    if (!(radius >= 0)) return {};
    if (autoSync) impl->SyncIfMoved();
    QueryShape query(point0, point1, radius);
    std::vector<ColliderEntry*> found;
    impl->grid.Visit(query.Min(), query.Max(), mask, [&](ColliderEntry& e) {
        if (impl->Touches(e, query.object, query.swept)) found.push_back(&e);
    });
    return InOrder(found);
}

Collider* Physics::OverlapSphereNearest(const glm::vec3& center, float radius, LayerMask mask,
                                        const std::function<bool(Collider&)>& accept) {
    if (!(radius >= 0)) return nullptr;
    if (autoSync) impl->SyncIfMoved();
    QueryShape query(center, center, radius);
    // The scratch list is borrowed, so a query from inside `accept` gets a list of its own.
    std::vector<NearCandidate> near = std::move(impl->nearest);
    near.clear();
    impl->grid.VisitPlaced(query.Min(), query.Max(), mask,
                           [&](ColliderEntry& e, const glm::vec3& position, std::uint64_t order) {
                               near.push_back({glm::distance(center, position), order, &e});
                           });
    // Nearest first, ties in collider order: the order a scan of the sorted overlap would keep.
    // Only those met on the way are asked whether they are wanted; what the check reads of the
    // next few (their entries, then their colliders and objects) is fetched while it looks at
    // this one; the first few entries are asked for together.
    std::sort(near.begin(), near.end(), [](const NearCandidate& a, const NearCandidate& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
    });
    const std::size_t count = near.size();
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 4); ++i)
        __builtin_prefetch(near[i].entry);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 4 < count) __builtin_prefetch(near[i + 4].entry);
        if (i + 2 < count) {
            __builtin_prefetch(near[i + 2].entry->collider);
            __builtin_prefetch(&near[i + 2].entry->owner);
        }
        if (i + 1 < count) {
            const char* owner = reinterpret_cast<const char*>(near[i + 1].entry->owner);
            for (int line = 0; line < 4; ++line)
                __builtin_prefetch(owner + 64 * line);
        }
        ColliderEntry& e = *near[i].entry;
        if (accept(*e.collider) && impl->Touches(e, query.object, query.swept)) {
            impl->nearest = std::move(near);
            return e.collider;
        }
    }
    impl->nearest = std::move(near);
    return nullptr;
}

}  // namespace eng
