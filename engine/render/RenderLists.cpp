/*
 * Keeps a world's drawable components sorted into one list per kind as they are enabled and
 * disabled. Join creates the lists on first use, Leave only looks them up, and both pick the list
 * through File.
 */
#include "engine/render/RenderLists.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace eng {

const RenderLists* RenderLists::Of(const World& world) {
    return world.Find<RenderLists>();
}

namespace {

// Files the component under its kind; kinds are told apart once per change, not per frame.
template <class F>
void File(Component& c, RenderLists& lists, F&& f) {
    // The first matching cast wins, so a subclass lands in its base's list; a component of no
    // listed kind is ignored.
    if (auto* m = dynamic_cast<MeshRenderer*>(&c)) return f(lists.meshes, m);
    if (auto* l = dynamic_cast<LineRenderer*>(&c)) return f(lists.lines, l);
    if (auto* t = dynamic_cast<TrailRenderer*>(&c)) return f(lists.trails, t);
    if (auto* p = dynamic_cast<ParticleSystem*>(&c)) return f(lists.particles, p);
    if (auto* s = dynamic_cast<BlobShadow*>(&c)) return f(lists.shadows, s);
    if (auto* l = dynamic_cast<Light*>(&c)) return f(lists.lights, l);
}

}  // namespace

// Add does not look for duplicates, so each Join needs a Leave before the next one.
void RenderLists::Join(Component& c) {
    World& world = c.GetWorld();
    RenderLists* lists = world.Find<RenderLists>();
    if (!lists) lists = &world.Provide(std::make_unique<RenderLists>());
    File(c, *lists, [](auto& list, auto* item) { list.Add(item); });
}

void RenderLists::Leave(Component& c) {
    if (RenderLists* lists = c.GetWorld().Find<RenderLists>())
        File(c, *lists, [](auto& list, auto* item) { list.Remove(item); });
}

}  // namespace eng
