#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class World;

class Physics;

namespace detail {
struct ColliderEntry;
// The physics room's records keep their object's layer: this tells them of a change.
void Relayer(ColliderEntry& first, int layer);
// One address per type, the key of remembered lookups.
template <class T>
inline char kLookupKey = 0;  // not const: never merged with another type's
}  // namespace detail

// A node of the world: name, tag, layer, transform, parent and ordered children, and an
// ordered list of components. The world owns every object; others hold Ref<Object>.
class alignas(64) Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    InstanceId Id() const { return id; }
    World& GetWorld() const { return *world; }

    const std::string& Name() const { return name; }
    void SetName(std::string n) {
        name = std::move(n);
        Registry::NameObject(id, name);
    }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int l);

    // "Shown" is the object's own flag; "active" is shown with every parent shown.
    bool IsShown() const { return shown; }
    bool IsActive() const { return active; }
    void SetActive(bool show);
    bool IsDestroying() const { return destroying; }

    // Only root objects can survive a scene load; everything under them comes along.
    void KeepAcrossLoads();
    bool KeptAcrossLoads() const { return keepAcrossLoads; }

    // Transform. Local values are relative to the parent; world values go through the chain.
    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& r) {
        localRotation = r;
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale = s;
        Touch();
    }
    // Grows whenever this object's world placement may have changed (its own transform, a
    // parent's, or its parent itself), so services can skip objects that did not move.
    // LastTransformStamp is the stamp of the latest transform change of any object.
    static std::uint64_t LastTransformStamp() { return lastStamp; }
    std::uint64_t TransformStamp() const {
        std::uint64_t s = stamp;
        for (const Object* o = parent; o; o = o->parent)
            s = o->stamp > s ? o->stamp : s;
        return s;
    }
    // A root object's world values are its local ones (inline: read all over the frame).
    glm::vec3 Position() const { return parent ? PositionUnderParent() : localPosition; }
    glm::quat Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }
    glm::vec3 LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    glm::mat4 LocalToWorld() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy.
    Object* Parent() const { return parent; }
    const std::vector<Object*>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    Object* Child(std::size_t i) const { return i < children.size() ? children[i] : nullptr; }
    Object* Root();
    // Moves under a new parent (or to the root); keeps the world placement unless told not to.
    void SetParent(Object* newParent, bool keepWorld = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent ? parent->children.size() : 0)); }
    bool IsChildOf(const Object& ancestor) const;
    // The components that lay out rectangles (see LaysOut) on this object and everything under it,
    // those being destroyed included until they are gone.
    std::uint32_t LayoutsBelow() const { return layoutsBelow; }
    // A child by name; "a/b" follows a path of child names.
    Object* Find(std::string_view path) const;
    // The first descendant with this name, in pre-order.
    Object* FindDeep(std::string_view name) const;

    // Components, in the order they were added.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), StepsOf<T>(), LaysOut<T>());
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Lookups return the first match in component order; by class or by interface. Each answer
    // is remembered until the object's components change, so hot paths pay for no cast.
    template <class T>
    T* Get() const {
        const void* key = &detail::kLookupKey<std::remove_cv_t<T>>;
        for (const Lookup& l : lookups)
            if (l.key == key) return static_cast<T*>(l.found);
        std::remove_cv_t<T>* found = nullptr;
        for (const auto& c : components) {
            if (c->destroying) continue;
            if (auto* t = dynamic_cast<std::remove_cv_t<T>*>(c.get())) {
                found = t;
                break;
            }
        }
        lookups.push_back({key, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (c->destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object, then its parents.
    template <class T>
    T* GetInParent() const {
        for (const Object* o = this; o; o = o->parent) {
            if (auto* t = o->Get<T>()) return t;
        }
        return nullptr;
    }
    // This object, then its children in pre-order; hidden objects only when asked.
    template <class T>
    T* GetInChildren(bool includeHidden = false) const {
        if (!includeHidden && !active) return nullptr;
        if (auto* t = Get<T>()) return t;
        for (const Object* c : children) {
            if (auto* t = c->GetInChildren<T>(includeHidden)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeHidden);
        return out;
    }

private:
    friend class World;
    friend class Physics;
    Object(World& w, std::string n);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeHidden) const {
        if (!includeHidden && !active) return;
        for (const auto& c : components) {
            if (c->destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const Object* c : children)
            c->CollectInChildren(out, includeHidden);
    }
    glm::vec3 PositionUnderParent() const;
    // Physics keeps, on every object, the number of its records on it and everything under it.
    void CountColliders(int delta) {
        for (Object* o = this; o; o = o->parent)
            o->collidersBelow = static_cast<std::uint32_t>(static_cast<int>(o->collidersBelow) + delta);
    }
    void CountLayouts(int delta) {
        for (Object* o = this; o; o = o->parent)
            o->layoutsBelow = static_cast<std::uint32_t>(static_cast<int>(o->layoutsBelow) + delta);
    }
    void Attach(std::unique_ptr<Component> c, unsigned steps, bool laysOut);
    // The components changed (one added, removed, or being destroyed): lookups ask again.
    void ForgetLookups() { lookups.clear(); }
    void RefreshActive();
    // Stamps a transform change. Only objects that carry or parent colliders join the world's
    // list of moved objects: the figure parts that move every frame cost one write.
    void Touch() {
        stamp = ++lastStamp;
        if (collidersBelow != 0 && !inMovedList) ListAsMoved();
    }
    void ListAsMoved();
    // Pending destruction: no further steps for the object and its components.
    void MarkDestroying() {
        destroying = true;
        for (auto& c : components)
            c->ownerDestroying = true;
    }
    static inline std::uint64_t lastStamp = 0;

    // What every move and every world placement reads comes first, in one cache line.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    std::uint32_t collidersBelow = 0;  // the physics room's records on it and in its subtree
    bool inMovedList = false;
    Object* parent = nullptr;
    std::uint64_t stamp = 0;

    detail::ColliderEntry* colliderEntries = nullptr;  // the physics room's records of this object
    World* world;
    InstanceId id = 0;
    std::uint64_t sequence = 0;
    int layer = 0;
    std::uint32_t layoutsBelow = 0;
    bool shown = true;
    bool active = true;
    bool destroying = false;  // pending destruction: no further steps
    bool dead = false;
    bool keepAcrossLoads = false;
    std::string name;
    std::string tag = "Untagged";
    std::vector<Object*> children;
    std::vector<std::unique_ptr<Component>> components;
    struct Lookup {
        const void* key;
        void* found;  // the component as the type asked for, or null
    };
    mutable std::vector<Lookup> lookups;
};

template <class T>
T* Component::Get() const {
    return owner->Get<T>();
}

}  // namespace eng
