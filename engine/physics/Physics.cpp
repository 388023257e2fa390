#include "engine/physics/Physics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletWorld.h"

namespace eng {

namespace {

std::atomic<std::uint64_t> nextColliderOrder{1};
std::uint64_t meshEdits = 0;  // every SetMesh of any mesh collider, so queries see new meshes

void LogNoPhysicsOnce() {
    static bool logged = false;
    if (logged) return;
    logged = true;
    Log::Error(
        "physics: a collider or rigid body is active in a world without a Physics service; "
        "it takes no part in queries (InstallPhysics adds one)");
}

}  // namespace

void detail::Relayer(ColliderEntry& first, int layer) {
    for (ColliderEntry* e = &first; e; e = e->nextOnOwner) {
        e->layer = layer;
        e->grid->Refresh(*e);
    }
}

Physics::Impl::~Impl() {
    for (auto& e : entries) {
        if (e->inWorld) world.removeRigidBody(e->object.get());
        if (e->collider) e->collider->entry = nullptr;
        if (e->body) e->body->entry = nullptr;
    }
}

ColliderEntry* Physics::Impl::EntryOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}

bool Physics::Impl::WantsWorld(const ColliderEntry& e) const {
    if (e.body) return true;
    if (!e.collider) return false;
    const bool listened = e.collider->OnCollisionEnter.Count() > 0 || e.collider->OnTriggerEnter.Count() > 0;
    return listened || bodiesListen || (bodiesNeedSolids && !e.collider->isTrigger);
}

void Physics::Impl::AddToWorld(ColliderEntry& e) {
    if (e.inWorld || !e.shape) return;
    Pose(e);
    world.addRigidBody(e.object.get());
    e.inWorld = true;
}

void Physics::Impl::Pose(ColliderEntry& e) {
    if (!e.poseStale) return;
    e.poseStale = false;
    const btTransform t = TransformOf(e);
    e.object->setWorldTransform(t);
    e.object->setInterpolationWorldTransform(t);
}

void Physics::Impl::RemoveFromWorld(ColliderEntry& e) {
    if (!e.inWorld) return;
    world.removeRigidBody(e.object.get());
    e.inWorld = false;
}

// Static, kinematic or dynamic, from the body that simulates the entry (if any).
void Physics::Impl::Configure(ColliderEntry& e) {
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
    if (WantsWorld(e)) AddToWorld(e);
}

// Brings one entry to its object's transform and its collider's sizes.
void Physics::Impl::Sync(ColliderEntry& e) {
    // An owner whose transform has not changed needs no matrices: most colliders, most queries.
    const std::uint64_t stamp = e.owner->TransformStamp();
    const bool unmoved = e.transformStamp != 0 && stamp == e.transformStamp;
    const glm::vec3 s = unmoved ? e.scale : e.owner->LossyScale();
    // A move alone keeps the sizes; a size changed in the collider itself is met by the step's
    // pass over every entry, as documented.
    const glm::vec4 d = unmoved || s != e.scale || e.dims.x < 0 ? DimsOf(e, s) : e.dims;
    const std::uint64_t mv = e.collider && e.collider->Shape() == ColliderShape::Mesh
                                 ? static_cast<const MeshCollider&>(*e.collider).MeshVersion()
                                 : 0;
    const bool trigger = e.collider && e.collider->isTrigger;
    const bool reshape = d != e.dims || mv != e.meshVersion;
    if (unmoved && !reshape && trigger == e.trigger) return;
    const glm::vec3 p = unmoved ? e.position : e.owner->Position();
    const glm::quat r = unmoved ? e.rotation : e.owner->Rotation();
    e.transformStamp = stamp;
    const bool moved = p != e.position || r != e.rotation || s != e.scale;
    if (!reshape && !moved && trigger == e.trigger) return;
    e.position = p;
    e.rotation = r;
    e.scale = s;
    e.poseStale = true;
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
        e.trigger = trigger;
        Configure(e);
    } else if (trigger != e.trigger) {
        e.trigger = trigger;
        Configure(e);
    } else if (e.inWorld) {
        Pose(e);
        world.updateSingleAabb(e.object.get());
    }
    if (e.collider && e.shape) {
        Place(e);
        grid.Place(e, entries);
    } else {
        grid.Remove(e);
    }
}

void Physics::Impl::Link(ColliderEntry& e) {
    e.nextOnOwner = e.owner->colliderEntries;
    e.owner->colliderEntries = &e;
    e.owner->CountColliders(1);
}

void Physics::Impl::Unlink(ColliderEntry& e) {
    for (ColliderEntry** at = &e.owner->colliderEntries; *at; at = &(*at)->nextOnOwner) {
        if (*at != &e) continue;
        *at = e.nextOnOwner;
        e.owner->CountColliders(-1);
        break;
    }
    e.nextOnOwner = nullptr;
}

ColliderEntry& Physics::Impl::NewEntry(Physics& physics, Object& owner, Collider* collider,
                                       std::uint64_t order) {
    auto e = std::make_unique<ColliderEntry>();
    e->physics = &physics;
    e->grid = &grid;
    e->collider = collider;
    e->owner = &owner;
    e->layer = owner.Layer();
    e->order = order;
    e->index = entries.size();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
    e->object = std::make_unique<btRigidBody>(info);
    e->object->setUserPointer(e.get());
    e->trigger = collider && collider->isTrigger;
    ColliderEntry& ref = *e;
    entries.push_back(std::move(e));
    Link(ref);
    Sync(ref);  // builds the shape, places it, and adds it to the world when it is simulated
    // Sizes are often set right after the collider is added: the next query looks again.
    if (!owner.inMovedList) owner.ListAsMoved();
    return ref;
}

void Physics::Impl::DeleteEntry(ColliderEntry& e) {
    RemoveFromWorld(e);
    grid.Remove(e);
    Unlink(e);
    const std::size_t i = e.index;
    if (i + 1 != entries.size()) {
        std::swap(entries[i], entries.back());
        entries[i]->index = i;
    }
    entries.pop_back();
}

// The entry a body simulates: its object's first registered collider, or one of its own.
void Physics::Impl::Rebind(Object& owner) {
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

void Physics::Impl::SyncAll() {
    for (auto& e : entries)
        Sync(*e);
    syncedAt = Object::LastTransformStamp();
    syncedMeshEdits = meshEdits;
}

// Before a query: only the colliders of objects moved since the last sync (and what is under
// them). Collider sizes changed without any transform change are picked up by the next
// physics step.
void Physics::Impl::SyncIfMoved() {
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

void Physics::Impl::SyncTree(Object& o) {
    if (o.collidersBelow == 0) return;
    std::uint32_t here = 0;
    for (ColliderEntry* e = o.colliderEntries; e; e = e->nextOnOwner, ++here)
        Sync(*e);
    if (here == o.collidersBelow) return;  // nothing under it: a soldier's figure parts go unvisited
    for (Object* child : o.Children())
        SyncTree(*child);
}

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
                                                  [](const auto& e) { return e->collider && e->shape; }));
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
    impl->SyncIfMoved();
    // What the bodies need of the other colliders, then every collider's sizes and membership.
    bool solids = false;
    bool listen = false;
    for (std::size_t i = 0; i < impl->entries.size(); ++i) {
        if (i + 8 < impl->entries.size()) __builtin_prefetch(&impl->entries[i + 8]->body);
        const auto& e = impl->entries[i];
        if (!e->body || e->body->kinematic || !e->collider) continue;
        solids = solids || !e->collider->isTrigger;
        listen =
            listen || e->collider->OnCollisionEnter.Count() > 0 || e->collider->OnTriggerEnter.Count() > 0;
    }
    impl->bodiesNeedSolids = solids;
    impl->bodiesListen = listen;
    for (std::size_t i = 0; i < impl->entries.size(); ++i) {
        // Entries and their colliders lie all over the heap: fetch a few ahead.
        const std::size_t count = impl->entries.size();
        if (i + 8 < count) {
            __builtin_prefetch(impl->entries[i + 8].get());
            __builtin_prefetch(&impl->entries[i + 8]->body);
        }
        if (i + 4 < count) __builtin_prefetch(impl->entries[i + 4]->collider);
        ColliderEntry& e = *impl->entries[i];
        // Moves are synced already; a size or trigger change comes to light only here.
        const bool mesh = e.collider && e.collider->Shape() == ColliderShape::Mesh;
        const std::uint64_t mv = mesh ? static_cast<const MeshCollider&>(*e.collider).MeshVersion() : 0;
        if (DimsOf(e, e.scale) != e.dims || mv != e.meshVersion ||
            (e.collider && e.collider->isTrigger) != e.trigger)
            impl->Sync(e);
        if (e.body) continue;
        if (impl->WantsWorld(e))
            impl->AddToWorld(e);
        else
            impl->RemoveFromWorld(e);
    }
    impl->syncedAt = Object::LastTransformStamp();
    impl->syncedMeshEdits = meshEdits;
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
        e->transformStamp = e->owner->TransformStamp();
        if (e->collider && e->shape) {
            Place(*e);
            impl->grid.Place(*e, impl->entries);
        }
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
