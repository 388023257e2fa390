#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace eng {

namespace {

// Touching counts as overlapping; Bullet also reports points a little apart (its margins).
constexpr btScalar kContactSlop = 1e-4f;
// A ray "without limit" still needs an end point.
constexpr float kLongestRay = 1e6f;

std::atomic<std::uint64_t> nextColliderOrder{1};

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

void LogNoPhysicsOnce() {
    static bool logged = false;
    if (logged) return;
    logged = true;
    Log::Error(
        "physics: a collider or rigid body is active in a world without a Physics service; "
        "it takes no part in queries (InstallPhysics adds one)");
}

}  // namespace

namespace detail {

struct ColliderEntry {
    Physics* physics = nullptr;
    Collider* collider = nullptr;  // null for a body that has no collider of its own
    Rigidbody* body = nullptr;     // the body that simulates this entry
    Object* owner = nullptr;
    std::uint64_t order = 0;
    std::size_t index = 0;  // in Impl::entries
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::vector<int> meshIndices;
    std::vector<btScalar> meshVertices;
    std::unique_ptr<btRigidBody> object;
    bool inWorld = false;
    // What the Bullet object was last brought to.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec4 dims{-1.0f};  // effective shape sizes
    std::uint64_t meshVersion = 0;
    std::uint64_t transformStamp = 0;  // of the owner, when last brought to it (0: never)
};

}  // namespace detail

using detail::ColliderEntry;

namespace {
std::uint64_t meshEdits = 0;  // every SetMesh of any mesh collider, so queries see new meshes
}  // namespace

struct Physics::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;  // pairs of collider orders
    glm::vec3 gravity{0.0f};

    ~Impl() {
        for (auto& e : entries) {
            if (e->inWorld) world.removeRigidBody(e->object.get());
            if (e->collider) e->collider->entry = nullptr;
            if (e->body) e->body->entry = nullptr;
        }
    }

    static ColliderEntry* EntryOf(const btCollisionObject* o) {
        return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
    }

    // Effective sizes after the object's scale: sphere (r), capsule (r, half cylinder, axis), box (half
    // extents).
    static glm::vec4 DimsOf(const ColliderEntry& e, const glm::vec3& s) {
        if (!e.collider) return glm::vec4(0.01f, 0, 0, 0);
        switch (e.collider->Shape()) {
            case ColliderShape::Sphere: {
                const auto& c = static_cast<const SphereCollider&>(*e.collider);
                return {std::abs(c.radius) * std::max(MaxAbs(s.x, s.y), std::abs(s.z)), 0, 0, 0};
            }
            case ColliderShape::Capsule: {
                const auto& c = static_cast<const CapsuleCollider&>(*e.collider);
                const int axis = std::clamp(c.direction, 0, 2);
                const float r = std::abs(c.radius) * MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                const float half = std::max(0.0f, std::abs(c.height * s[axis]) * 0.5f - r);
                return {r, half, static_cast<float>(axis), 0};
            }
            case ColliderShape::Box: {
                const auto& c = static_cast<const BoxCollider&>(*e.collider);
                return {glm::abs(c.size * s) * 0.5f, 0};
            }
            case ColliderShape::Mesh:
                return {glm::abs(s), 0};
        }
        return glm::vec4(0.0f);
    }

    std::unique_ptr<btCollisionShape> BuildShape(ColliderEntry& e, const glm::vec4& d) {
        if (!e.collider) return std::make_unique<btEmptyShape>();
        switch (e.collider->Shape()) {
            case ColliderShape::Sphere:
                return std::make_unique<btSphereShape>(std::max(d.x, 1e-4f));
            case ColliderShape::Capsule: {
                const float r = std::max(d.x, 1e-4f);
                if (d.y <= 0) return std::make_unique<btSphereShape>(r);
                const int axis = static_cast<int>(d.z);
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, 2 * d.y);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, 2 * d.y);
                return std::make_unique<btCapsuleShape>(r, 2 * d.y);
            }
            case ColliderShape::Box: {
                const glm::vec3 half = glm::max(glm::vec3(d), glm::vec3(1e-4f));
                auto box = std::make_unique<btBoxShape>(ToBt(half));
                box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
                return box;
            }
            case ColliderShape::Mesh:
                return BuildMesh(e, glm::vec3(d));
        }
        return nullptr;
    }

    std::unique_ptr<btCollisionShape> BuildMesh(ColliderEntry& e, const glm::vec3& scale) {
        const auto& mesh = static_cast<const MeshCollider&>(*e.collider);
        e.meshVertices.clear();
        e.meshIndices.clear();
        for (const glm::vec3& v : mesh.Vertices())
            e.meshVertices.insert(e.meshVertices.end(), {v.x, v.y, v.z});
        const auto& idx = mesh.Indices();
        const std::size_t count = mesh.Vertices().size();
        std::size_t dropped = 0;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) {
                ++dropped;
                continue;
            }
            e.meshIndices.insert(e.meshIndices.end(), {static_cast<int>(idx[i]), static_cast<int>(idx[i + 1]),
                                                       static_cast<int>(idx[i + 2])});
        }
        if (dropped > 0 || idx.size() % 3 != 0)
            Log::Error("physics: mesh collider on \"" + e.owner->Name() + "\" has " +
                       std::to_string(dropped) + " triangles with indices out of range (dropped)");
        e.meshData.reset();
        if (e.meshIndices.empty()) {
            if (idx.empty()) return nullptr;  // not given a mesh yet
            Log::Error("physics: mesh collider on \"" + e.owner->Name() + "\" has no triangles");
            return nullptr;
        }
        e.meshData = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(),
            3 * static_cast<int>(sizeof(int)), static_cast<int>(count), e.meshVertices.data(),
            3 * static_cast<int>(sizeof(btScalar)));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(e.meshData.get(), true);
        shape->setLocalScaling(ToBt(scale));
        return shape;
    }

    btTransform TransformOf(const ColliderEntry& e) const {
        const glm::vec3 c = e.collider ? e.collider->center : glm::vec3(0.0f);
        return btTransform(ToBt(e.rotation), ToBt(e.position + e.rotation * (c * e.scale)));
    }

    void AddToWorld(ColliderEntry& e) {
        if (e.inWorld || !e.shape) return;
        world.addRigidBody(e.object.get());
        e.inWorld = true;
    }
    void RemoveFromWorld(ColliderEntry& e) {
        if (!e.inWorld) return;
        world.removeRigidBody(e.object.get());
        e.inWorld = false;
    }

    // Static, kinematic or dynamic, from the body that simulates the entry (if any).
    void Configure(ColliderEntry& e) {
        RemoveFromWorld(e);
        btRigidBody& o = *e.object;
        int flags = o.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (e.collider && e.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        Rigidbody* b = e.body;
        if (b && !b->kinematic && o.getInvMass() > 0) b->velocity = ToGlm(o.getLinearVelocity());
        if (!b || b->kinematic) {
            o.setMassProps(0, btVector3(0, 0, 0));
            o.setLinearVelocity(btVector3(0, 0, 0));
            o.setAngularVelocity(btVector3(0, 0, 0));
            o.setGravity(btVector3(0, 0, 0));
            if (b) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                o.forceActivationState(DISABLE_DEACTIVATION);
            } else {
                flags |= btCollisionObject::CF_STATIC_OBJECT;
                o.forceActivationState(ACTIVE_TAG);
            }
        } else {
            btVector3 inertia(0, 0, 0);
            if (e.shape) e.shape->calculateLocalInertia(b->mass, inertia);
            o.setMassProps(b->mass, inertia);
            o.setGravity(b->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
            o.setLinearVelocity(ToBt(b->velocity));
            o.forceActivationState(DISABLE_DEACTIVATION);
        }
        o.setCollisionFlags(flags);
        o.updateInertiaTensor();
        AddToWorld(e);
    }

    // Brings one entry to its object's transform and its collider's sizes.
    void Sync(ColliderEntry& e) {
        // An owner whose transform has not changed needs no matrices: most colliders, most queries.
        const std::uint64_t stamp = e.owner->TransformStamp();
        const bool unmoved = e.transformStamp != 0 && stamp == e.transformStamp;
        const glm::vec3 s = unmoved ? e.scale : e.owner->LossyScale();
        const glm::vec4 d = DimsOf(e, s);
        const std::uint64_t mv = e.collider && e.collider->Shape() == ColliderShape::Mesh
                                     ? static_cast<const MeshCollider&>(*e.collider).MeshVersion()
                                     : 0;
        const bool trigger = e.collider && e.collider->isTrigger;
        const bool triggerNow =
            (e.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        const bool reshape = d != e.dims || mv != e.meshVersion;
        if (unmoved && !reshape && trigger == triggerNow) return;
        const glm::vec3 p = unmoved ? e.position : e.owner->Position();
        const glm::quat r = unmoved ? e.rotation : e.owner->Rotation();
        e.transformStamp = stamp;
        const bool moved = p != e.position || r != e.rotation || s != e.scale;
        if (!reshape && !moved && trigger == triggerNow) return;
        e.position = p;
        e.rotation = r;
        e.scale = s;
        if (reshape) {
            const bool meshOnlyScaled =
                mv == e.meshVersion && e.shape && e.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
            RemoveFromWorld(e);
            if (meshOnlyScaled) {
                e.shape->setLocalScaling(ToBt(glm::vec3(d)));
            } else {
                auto shape = BuildShape(e, d);
                if (shape) e.object->setCollisionShape(shape.get());
                e.shape = std::move(shape);
            }
            e.dims = d;
            e.meshVersion = mv;
            e.object->setWorldTransform(TransformOf(e));
            e.object->setInterpolationWorldTransform(TransformOf(e));
            Configure(e);
            return;
        }
        e.object->setWorldTransform(TransformOf(e));
        e.object->setInterpolationWorldTransform(TransformOf(e));
        if (trigger != triggerNow) Configure(e);
        if (e.inWorld) world.updateSingleAabb(e.object.get());
    }

    ColliderEntry& NewEntry(Physics& physics, Object& owner, Collider* collider, std::uint64_t order) {
        auto e = std::make_unique<ColliderEntry>();
        e->physics = &physics;
        e->collider = collider;
        e->owner = &owner;
        e->order = order;
        e->index = entries.size();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
        e->object = std::make_unique<btRigidBody>(info);
        e->object->setUserPointer(e.get());
        ColliderEntry& ref = *e;
        entries.push_back(std::move(e));
        Sync(ref);  // builds the shape, places it and adds it to the world
        return ref;
    }

    void DeleteEntry(ColliderEntry& e) {
        RemoveFromWorld(e);
        const std::size_t i = e.index;
        if (i + 1 != entries.size()) {
            std::swap(entries[i], entries.back());
            entries[i]->index = i;
        }
        entries.pop_back();
    }

    // The entry a body simulates: its object's first registered collider, or one of its own.
    void Rebind(Object& owner) {
        Rigidbody* body = nullptr;
        for (const auto& c : owner.Components())
            if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->entry) {
                body = b;
                break;
            }
        ColliderEntry* wanted = nullptr;
        for (const auto& c : owner.Components())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->entry) {
                wanted = col->entry;
                break;
            }
        if (!body) return;
        ColliderEntry* current = body->entry;
        Physics& physics = *current->physics;
        if (wanted == current && current->body == body) return;
        if (!wanted && current->collider == nullptr) return;  // already on its own entry
        body->velocity = ToGlm(current->object->getLinearVelocity());
        if (current->collider) {
            current->body = nullptr;
            Configure(*current);
        } else {
            DeleteEntry(*current);
        }
        if (!wanted) wanted = &NewEntry(physics, owner, nullptr, 0);
        wanted->body = body;
        body->entry = wanted;
        Configure(*wanted);
    }

    void SyncAll() {
        for (auto& e : entries)
            Sync(*e);
        syncedAt = Object::LastTransformStamp();
        syncedMeshEdits = meshEdits;
    }

    // Before a query: only the colliders of objects moved since the last sync (and what is under
    // them). Collider sizes changed without any transform change are picked up by the next
    // physics step.
    void SyncIfMoved() {
        if (syncedMeshEdits != meshEdits) {
            if (host) host->TakeMovedObjects([](Object&) {});
            SyncAll();
            return;
        }
        if (!host) {
            if (syncedAt != Object::LastTransformStamp()) SyncAll();
            return;
        }
        host->TakeMovedObjects([this](Object& o) { SyncTree(o); });
        syncedAt = Object::LastTransformStamp();
    }

    void SyncTree(Object& o) {
        for (const auto& c : o.Components()) {
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->entry) {
                Sync(*col->entry);
            } else if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->entry) {
                Sync(*body->entry);
            }
        }
        for (Object* child : o.Children())
            SyncTree(*child);
    }

    World* host = nullptr;  // the world whose moves this physics follows
    std::uint64_t syncedAt = 0;
    std::uint64_t syncedMeshEdits = 0;
};

Physics::Physics() : impl(std::make_unique<Impl>()) {
    impl->world.setGravity(ToBt(gravity));
    impl->gravity = gravity;
}

Physics::~Physics() = default;

void Physics::SetGravity(const glm::vec3& g) {
    gravity = g;
    impl->gravity = g;
    impl->world.setGravity(ToBt(g));
    for (auto& e : impl->entries)
        if (e->body) impl->Configure(*e);
}

std::size_t Physics::ColliderCount() const {
    return static_cast<std::size_t>(std::count_if(impl->entries.begin(), impl->entries.end(),
                                                  [](const auto& e) { return e->collider && e->inWorld; }));
}

void Physics::SyncTransforms() {
    impl->SyncAll();
}

void Physics::Register(Collider& c) {
    if (c.entry) return;
    c.entry = &impl->NewEntry(*this, c.Owner(), &c, c.order);
    impl->Rebind(c.Owner());
}

void Physics::Unregister(Collider& c) {
    ColliderEntry* e = c.entry;
    if (!e) return;
    Rigidbody* body = e->body;
    if (body) {
        // The body moves to the next collider, or to one of its own.
        body->velocity = ToGlm(e->object->getLinearVelocity());
        body->entry = &impl->NewEntry(*this, c.Owner(), nullptr, 0);
        body->entry->body = body;
        impl->Configure(*body->entry);
    }
    c.entry = nullptr;
    impl->DeleteEntry(*e);
    if (body) impl->Rebind(c.Owner());
}

void Physics::Register(Rigidbody& b) {
    if (b.entry) return;
    ColliderEntry& own = impl->NewEntry(*this, b.Owner(), nullptr, 0);
    own.body = &b;
    b.entry = &own;
    impl->Configure(own);
    impl->Rebind(b.Owner());
}

void Physics::Unregister(Rigidbody& b) {
    ColliderEntry* e = b.entry;
    if (!e) return;
    b.velocity = ToGlm(e->object->getLinearVelocity());
    b.entry = nullptr;
    e->body = nullptr;
    if (e->collider)
        impl->Configure(*e);
    else
        impl->DeleteEntry(*e);
}

void Physics::ApplyBodyState(Rigidbody& b) {
    if (!b.entry) return;
    if (!b.kinematic) b.velocity = ToGlm(b.entry->object->getLinearVelocity());
    impl->Configure(*b.entry);
}

glm::vec3 Physics::BodyVelocity(const Rigidbody& b) const {
    if (b.kinematic) return glm::vec3(0.0f);
    if (!b.entry) return b.velocity;
    return ToGlm(b.entry->object->getLinearVelocity());
}

void Physics::SetBodyVelocity(Rigidbody& b, const glm::vec3& v) {
    b.velocity = v;
    if (!b.entry || b.kinematic) return;
    b.entry->object->setLinearVelocity(ToBt(v));
    b.entry->object->activate(true);
}

void Physics::Step(float dt) {
    impl->SyncAll();
    if (dt <= 0) return;
    impl->world.stepSimulation(dt, 0);
    for (auto& e : impl->entries) {
        Rigidbody* b = e->body;
        if (!b || b->kinematic || !e->inWorld) continue;
        btRigidBody& o = *e->object;
        if (b->drag > 0) o.setLinearVelocity(o.getLinearVelocity() * std::max(0.0f, 1.0f - b->drag * dt));
        const btTransform& t = o.getWorldTransform();
        const glm::quat r = ToGlm(t.getRotation());
        const glm::vec3 c = e->collider ? e->collider->center : glm::vec3(0.0f);
        e->owner->SetRotation(r);
        e->owner->SetPosition(ToGlm(t.getOrigin()) - r * (c * e->scale));
        e->position = e->owner->Position();
        e->rotation = e->owner->Rotation();
    }

    // Pairs that touch now; those that did not touch in the previous step are new contacts.
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    const int manifolds = impl->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = impl->dispatcher.getManifoldByIndexInternal(i);
        ColliderEntry* a = Impl::EntryOf(m->getBody0());
        ColliderEntry* b = Impl::EntryOf(m->getBody1());
        if (!a || !b || !a->collider || !b->collider || m->getNumContacts() == 0) continue;
        if (a->order > b->order) std::swap(a, b);
        const auto key = std::make_pair(a->order, b->order);
        // A pair enters on real contact and stays while Bullet keeps any point for it, so a
        // resting contact that hovers around zero distance does not enter again.
        const bool was = impl->touching.count(key) > 0;
        bool touch = false;
        for (int p = 0; p < m->getNumContacts() && !touch; ++p)
            touch = m->getContactPoint(p).getDistance() <= kContactSlop;
        if (!was && !touch) continue;
        if (!now.insert(key).second) continue;
        if (!was) entered.emplace_back(a->collider, b->collider);
    }
    impl->touching = std::move(now);
    std::sort(entered.begin(), entered.end(), [](const auto& x, const auto& y) {
        return std::make_pair(x.first->Order(), x.second->Order()) <
               std::make_pair(y.first->Order(), y.second->Order());
    });
    for (auto& [a, b] : entered) {
        if (!a || !b) continue;
        const bool trigger = a->isTrigger || b->isTrigger;
        if (a->IsActive() && b) (trigger ? a->OnTriggerEnter : a->OnCollisionEnter).Invoke(*b);
        if (a && b && b->IsActive()) (trigger ? b->OnTriggerEnter : b->OnCollisionEnter).Invoke(*a);
    }
}

namespace {

// Whether a point lies inside an entry's convex shape (rays starting inside do not hit it).
bool Contains(const ColliderEntry& e, const btVector3& worldPoint) {
    if (!e.collider || !e.shape) return false;
    const glm::vec3 p = ToGlm(e.object->getWorldTransform().invXform(worldPoint));
    const glm::vec4& d = e.dims;
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere:
            return glm::dot(p, p) < d.x * d.x;
        case ColliderShape::Capsule: {
            const int axis = static_cast<int>(d.z);
            glm::vec3 q = p;
            q[axis] -= std::clamp(p[axis], -d.y, d.y);
            return glm::dot(q, q) < d.x * d.x;
        }
        case ColliderShape::Box:
            return std::abs(p.x) < d.x && std::abs(p.y) < d.y && std::abs(p.z) < d.z;
        case ColliderShape::Mesh:
            return false;
    }
    return false;
}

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

void PhysicsSystem::FixedStep(World& world, float dt) {
    if (auto* p = world.Find<Physics>()) p->Step(dt);
}

void PhysicsSystem::EndFrame(World& world) {
    if (auto* p = world.Find<Physics>()) p->impl->SyncIfMoved();
}

Physics& InstallPhysics(World& world) {
    Physics& p = world.Provide<Physics>(std::make_unique<Physics>());
    p.impl->host = &world;
    world.AddSystem(std::make_unique<PhysicsSystem>());
    return p;
}

// Colliders and bodies join the physics world of their World while they are active.

Collider::Collider() : order(nextColliderOrder.fetch_add(1)) {}

Collider::~Collider() {
    if (entry) entry->physics->Unregister(*this);
}

void Collider::OnEnable() {
    if (auto* p = GetWorld().Find<Physics>())
        p->Register(*this);
    else
        LogNoPhysicsOnce();
}

void Collider::OnDisable() {
    if (entry) entry->physics->Unregister(*this);
}

void MeshCollider::SetMesh(std::span<const glm::vec3> v, std::span<const std::uint32_t> i) {
    ++meshEdits;
    vertices.assign(v.begin(), v.end());
    indices.assign(i.begin(), i.end());
    ++meshVersion;
}

Rigidbody::~Rigidbody() {
    if (entry) entry->physics->Unregister(*this);
}

void Rigidbody::OnEnable() {
    if (auto* p = GetWorld().Find<Physics>())
        p->Register(*this);
    else
        LogNoPhysicsOnce();
}

void Rigidbody::OnDisable() {
    if (entry) entry->physics->Unregister(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    return entry ? entry->physics->BodyVelocity(*this) : velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (entry)
        entry->physics->SetBodyVelocity(*this, v);
    else
        velocity = v;
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity == on) return;
    if (entry && !kinematic) velocity = Velocity();
    useGravity = on;
    if (entry) entry->physics->ApplyBodyState(*this);
}

void Rigidbody::SetKinematic(bool on) {
    if (kinematic == on) return;
    // A kinematic body has no velocity of its own; it starts from rest when it is dynamic again.
    velocity = glm::vec3(0.0f);
    kinematic = on;
    if (entry) entry->physics->ApplyBodyState(*this);
}

void Rigidbody::SetMass(float m) {
    if (!(m > 0)) {
        Log::Error("physics: rigid body mass must be above 0; kept " + std::to_string(mass));
        return;
    }
    if (entry && !kinematic) velocity = Velocity();
    mass = m;
    if (entry) entry->physics->ApplyBodyState(*this);
}

}  // namespace eng
