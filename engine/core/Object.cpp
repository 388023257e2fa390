/*
 * Keeps a scene node's place in the hierarchy and what follows from it: world placement,
 * visibility and subtree counts. World placement is not stored but computed up the parent chain on
 * demand, so setters write local values and call Touch to stamp the change. Collider and layout
 * counts, by contrast, are stored on each ancestor, so relinking must move them along.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

InstanceId IdOfObject(const Object* o) {
    return o ? o->Id() : 0;
}

Object::Object(World& w, std::string n) : world(&w), name(std::move(n)) {
    id = Registry::Register(this);
    Registry::NameObject(id, name);
    Touch();
}

Object::~Object() {
    Registry::Unregister(id);
}

// Touch calls this only while the flag is clear, so a moving object is not listed twice. The id
// goes along because a pointer alone cannot tell whether its object still lives.
void Object::ListAsMoved() {
    inMovedList = true;
    world->movedObjects.push_back({this, id});
}

void Object::SetLayer(int l) {
    layer = std::clamp(l, 0, 31);
    if (colliderEntries) detail::Relayer(*colliderEntries, layer);
}

void Object::SetActive(bool show) {
    if (shown == show) return;
    shown = show;
    RefreshActive();
}

void Object::RefreshActive() {
    const bool now = shown && (!parent || parent->active);
    // An unchanged result ends the walk: descendants depend only on this value and their own
    // flags.
    if (now == active) return;
    active = now;
    // Parents change first when showing, children first when hiding.
    if (now) {
        for (auto& c : components)
            if (!c->destroying) world->Activate(*c);
        for (Object* child : children)
            child->RefreshActive();
    } else {
        for (Object* child : children)
            child->RefreshActive();
        for (auto& c : components) {
            world->StopRoutinesOf(c->id);
            if (!c->destroying) world->Deactivate(*c);
        }
    }
}

void Object::KeepAcrossLoads() {
    if (parent) SetParent(nullptr);
    keepAcrossLoads = true;
}

glm::mat4 Object::LocalToWorld() const {
    // Scale applies first, then rotation, then translation. Under an unrotated parent at x = 10
    // with scale 2, local x = 1 lands at 12.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(glm::mat4(1.0f), localScale);
    return parent ? parent->LocalToWorld() * m : m;
}

glm::vec3 Object::PositionUnderParent() const {
    return glm::vec3(parent->LocalToWorld() * glm::vec4(localPosition, 1.0f));
}

void Object::SetPosition(const glm::vec3& p) {
    localPosition = parent ? glm::vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(p, 1.0f)) : p;
    Touch();
}

void Object::SetRotation(const glm::quat& r) {
    // Rotation() is the parent's times the local one, so the parent's inverse goes on the left.
    // Normalizing keeps rounding errors from building up.
    localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * r) : r;
    Touch();
}

glm::vec3 Object::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Object::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(p, 1.0f));
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent)
        o = o->parent;
    return o;
}

bool Object::IsChildOf(const Object& ancestor) const {
    // Starts at the object itself, so an object counts as its own child and SetParent also refuses
    // self-parenting.
    for (const Object* o = this; o; o = o->parent)
        if (o == &ancestor) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool keepWorld) {
    if (newParent == parent) return;
    // A cycle would make every walk up the parents endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + newParent->name + "' is under '" + name + "'; not moved");
        return;
    }
    // World values must be read before relinking, since they are derived from the old chain.
    const glm::vec3 p = Position();
    const glm::quat r = Rotation();
    const glm::vec3 s = LossyScale();
    const int colliders = static_cast<int>(collidersBelow);
    const int layouts = static_cast<int>(layoutsBelow);
    // With 3 colliders in this subtree, each old ancestor loses 3 and each new one gains 3; the
    // object's own count stays.
    if (parent) {
        parent->CountColliders(-colliders);
        parent->CountLayouts(-layouts);
        std::erase(parent->children, this);
    }
    parent = newParent;
    Touch();
    if (parent) {
        parent->children.push_back(this);
        parent->CountColliders(colliders);
        parent->CountLayouts(layouts);
        keepAcrossLoads = false;
    }
    if (keepWorld) {
        SetPosition(p);
        SetRotation(r);
        const glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives local 3. An axis where the parent's scale
        // is 0 takes the world value instead of dividing.
        localScale = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                               ps.z != 0 ? s.z / ps.z : s.z);
        Touch();
    }
    // Comes last because the new parent may be hidden, or the old one was.
    RefreshActive();
}

int Object::SiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    std::erase(siblings, this);
    // Clamped after removal: of 4 siblings, index 4 becomes 3, the end of the remaining three.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Object* Object::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Object* c : children) {
        if (c->name != head) continue;
        if (slash == std::string_view::npos) return c;
        // When siblings share a name, a failed search under one goes on to the next.
        if (Object* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* Object::FindDeep(std::string_view n) const {
    for (Object* c : children) {
        if (c->name == n) return c;
        if (Object* found = c->FindDeep(n)) return found;
    }
    return nullptr;
}

void Object::Attach(std::unique_ptr<Component> c, unsigned steps, bool laysOut) {
    Component& ref = *c;
    ref.owner = this;
    ref.world = world;
    ref.ownerDestroying = destroying;
    ref.steps = steps;
    ref.laysOut = laysOut;
    components.push_back(std::move(c));
    if (laysOut) CountLayouts(1);
    // A remembered null would otherwise hide the new component from Get.
    ForgetLookups();
    world->Register(ref);
}

}  // namespace eng
