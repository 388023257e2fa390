#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

class World;
class Component;
class MeshRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class BlobShadow;
class Light;

// A number per drawn component, in creation order across every world: the order in which the
// window draws those of one kind.
std::uint64_t NextDrawOrder();

// What the window draws: the world's drawn components that are enabled on active objects, each kind
// in creation order. A component joins its list when it becomes active and leaves it when it stops
// being so, so the frame finds what to draw without searching the objects.
class RenderLists {
public:
    template <class T>
    struct List {
        std::vector<T*> items;
        void Add(T* c) {
            const auto at = std::upper_bound(items.begin(), items.end(), c, [](const T* a, const T* b) {
                return a->DrawOrder() < b->DrawOrder();
            });
            items.insert(at, c);
        }
        void Remove(T* c) { std::erase(items, c); }
    };

    // The world's lists; null when nothing drawn was ever enabled in it.
    static const RenderLists* Of(const World& world);
    // A component becoming active or inactive, filed by its kind.
    static void Join(Component& c);
    static void Leave(Component& c);

    List<MeshRenderer> meshes;
    List<LineRenderer> lines;
    List<TrailRenderer> trails;
    List<ParticleSystem> particles;
    List<BlobShadow> shadows;
    List<Light> lights;
};

}  // namespace eng
