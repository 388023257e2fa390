#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class MeshRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class BlobShadow;
class Light;

// What the window draws: the world's drawn components that are enabled on active objects, each kind
// in creation order. A component joins its list when it becomes active and leaves it when it stops
// being so, so the frame finds what to draw without searching the objects.
class RenderLists {
public:
    template <class T>
    struct List {
        std::vector<T*> items;
        void Add(T* c) { items.insert(Place(c), c); }
        void Remove(T* c) {
            if (const auto at = Place(c); at != items.end() && *at == c) items.erase(at);
        }

    private:
        // Where c stands or would stand: the items are in creation order.
        typename std::vector<T*>::iterator Place(const T* c) {
            return std::lower_bound(items.begin(), items.end(), c->Sequence(),
                                    [](const T* a, std::uint64_t s) { return a->Sequence() < s; });
        }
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
