// Ray casts and overlap tests, with their results in a deterministic order.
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
    btVector3 from;
    LayerMask mask;
    std::vector<std::tuple<ColliderEntry*, btScalar, btVector3>> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderEntry* e = EntryOf(proxy);
        return e && e->collider && mask.Contains(e->owner->Layer()) && !Contains(*e, from);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* e = static_cast<ColliderEntry*>(r.m_collisionObject->getUserPointer());
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.emplace_back(e, r.m_hitFraction, n);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit is wanted, the nearest is chosen after
    }
    static const ColliderEntry* EntryOf(const btBroadphaseProxy* proxy) {
        return static_cast<const ColliderEntry*>(
            static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    LayerMask mask;
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
        return e && e->collider && mask.Contains(e->owner->Layer());
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kContactSlop) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* e = static_cast<ColliderEntry*>(other->getUserPointer());
        if (e && (found.empty() || found.back() != e)) found.push_back(e);
        return 0;
    }
};

std::vector<Collider*> SortedColliders(std::vector<ColliderEntry*>& found) {
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order < b->order; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto* e : found)
        out.push_back(e->collider);
    return out;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0) || std::isnan(maxDistance)) return out;
    if (autoSync) impl->SyncIfMoved();
    const float reach = std::min(maxDistance, kLongestRay);
    const glm::vec3 dir = direction / len;
    RayCollector ray;
    ray.from = ToBt(origin);
    ray.mask = mask;
    const btVector3 to = ToBt(origin + dir * reach);
    impl->world.rayTest(ray.from, to, ray);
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

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) {
    if (!(radius >= 0)) return {};
    if (autoSync) impl->SyncIfMoved();
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb;
    cb.query = &query;
    cb.mask = mask;
    impl->world.contactTest(&query, cb);
    return SortedColliders(cb.found);
}

std::vector<Collider*> Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                               LayerMask mask) {
    if (!(radius >= 0)) return {};
    const glm::vec3 axis = point1 - point0;
    const float len = glm::length(axis);
    if (len < 1e-5f) return OverlapSphere(point0, radius, mask);
    if (autoSync) impl->SyncIfMoved();
    btCapsuleShape shape(std::max(radius, 1e-4f), len);
    const glm::quat turn = glm::quat(glm::vec3(0, 1, 0), axis / len);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(ToBt(turn), ToBt((point0 + point1) * 0.5f)));
    OverlapCollector cb;
    cb.query = &query;
    cb.mask = mask;
    impl->world.contactTest(&query, cb);
    return SortedColliders(cb.found);
}

}  // namespace eng
