/*
 * Turns a world's canvases into one sorted list of drawable elements and sends pointer input to
 * the objects under each pointer. At the start of a frame Process refreshes the list if there is a
 * mouse or a touch, and Run hits the pointer against it and delivers the resulting events. Later
 * in the frame layouts are rebuilt and the list is marked stale, so the next DrawList call makes
 * it again. Refresh walks every active root through Visit, which sets aside subtrees with their
 * own sorting to be walked and sorted separately. Drawing and hit testing share the list, so what
 * is drawn last is hit first.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {

using SortTuple = std::tuple<int, int, int>;

// World-space trees first, then by sorting layer and order: the root's kind, the sorting's canvas.
SortTuple SortKey(const Canvas& root, const Canvas& sorting) {
    // Tuples compare left to right, so an overlay root at {1, 0, 0} draws over a world-space one
    // at {0, 3, 9}. The kind comes from the root even when a nested canvas supplies the sorting.
    return {root.renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0,
            SortingLayers::Order(sorting.sortingLayerName), sorting.sortingOrder};
}

class InterfaceSystem final : public System {
public:
    explicit InterfaceSystem(EventSystem& e) : events(e) {}
    void BeginFrame(World& world) override { events.Process(Input::Of(world)); }
    // Layouts and the draw list settle after every step of the frame, before the window draws.
    // The draw list itself is made when it is next read (the window refreshes it before drawing).
    void LateUpdate(World&) override {
        events.RebuildLayouts();
        events.MarkStale();
    }

private:
    EventSystem& events;
};

}  // namespace

EventSystem& EventSystem::Install(World& world) {
    Input::Of(world);
    auto& events = world.Provide(std::make_unique<EventSystem>(world));
    world.AddSystem(std::make_unique<InterfaceSystem>(events));
    for (Canvas* c : world.FindAll<Canvas>())
        events.Register(*c);
    return events;
}

EventSystem& EventSystem::Of(World& world) {
    if (auto* e = world.Find<EventSystem>()) return *e;
    return Install(world);
}

void EventSystem::Register(Canvas& c) {
    // References to destroyed canvases are swept out here; disabled ones stay listed and are
    // filtered by the readers.
    std::erase_if(canvases, [](const Ref<Canvas>& r) { return !r; });
    // A canvas whose OnEnable triggers Install may be found there and then register itself again,
    // so a repeat must do nothing.
    for (const auto& r : canvases)
        if (r.Get() == &c) return;
    canvases.emplace_back(&c);
}

std::vector<Canvas*> EventSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const auto& r : canvases) {
        Canvas* c = r.Get();
        if (c && c->IsActive() && c->IsRootCanvas()) roots.push_back(c);
    }
    // Stable, so canvases with equal keys keep their registration order and the later one draws on
    // top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return SortKey(*a, *a) < SortKey(*b, *b); });
    return roots;
}

void EventSystem::RebuildLayouts() {
    // Root canvases hold trees of their own, so the order they are laid out in is of no matter.
    for (const auto& r : canvases) {
        Canvas* c = r.Get();
        if (!c || !c->IsActive() || !c->IsRootCanvas()) continue;
        if (auto* rt = c->Owner().Get<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
}

std::span<const DrawItem> EventSystem::DrawList() const {
    // The list is a cache of what every canvas shows: a reader always gets it as of now. The
    // service is never a const object, so making it here is sound.
    if (stale) const_cast<EventSystem*>(this)->Refresh();
    return drawList;
}

void EventSystem::Refresh() {
    stale = false;
    // A canvas may have moved since the last walk, so its cached world placement must not carry
    // over.
    placedCanvas = nullptr;
    drawList.clear();
    deferred.clear();
    // Each root's walk, then each deferred subtree, is one run of the draw list with its sorting.
    struct Run {
        SortTuple key;
        std::size_t begin, end;
    };
    std::vector<Run> runs;
    for (Canvas* c : RootCanvases()) {
        const bool worldSpace = c->renderMode == RenderMode::WorldSpace;
        const std::size_t begin = drawList.size();
        Visit(c->Owner(), *c, worldSpace ? 1.0f : c->ScaleFactor(), glm::mat3(1.0f), Rect{}, GroupState{},
              std::nullopt, worldSpace);
        runs.push_back({SortKey(*c, *c), begin, drawList.size()});
    }
    // Subtrees found while walking deferred ones are walked too, in the order found.
    for (std::size_t i = 0; i < deferred.size(); ++i) {
        // A copy, because Visit can append to deferred and move its storage while this entry is in
        // use.
        const Deferred d = deferred[i];
        Object* o = d.object.Get();
        if (!o) continue;
        const std::size_t begin = drawList.size();
        // Exempts this object from the override test in Visit; otherwise it would be deferred
        // again on every pass and the loop would never end.
        visitingDeferred = o;
        Visit(*o, *d.root, d.scale, d.toParent, d.parentRect, d.groups, d.clip, d.worldSpace);
        visitingDeferred = nullptr;
        runs.push_back({SortKey(*d.root, *d.sorting), begin, drawList.size()});
    }
    // With nothing deferred the runs already stand in the sorted order of RootCanvases.
    if (deferred.empty()) return;
    // Roots with orders 0 and 3 and a nested canvas with order 1 are walked as 0, 3, 1 and end up
    // as 0, 1, 3. On equal keys a root's run stays ahead of the deferred ones, which therefore
    // draw over it.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.key < b.key; });
    std::vector<DrawItem> sorted;
    sorted.reserve(drawList.size());
    for (const Run& run : runs)
        sorted.insert(sorted.end(), drawList.begin() + static_cast<std::ptrdiff_t>(run.begin),
                      drawList.begin() + static_cast<std::ptrdiff_t>(run.end));
    drawList = std::move(sorted);
    deferred.clear();
}

// Walks depth first and adds an element before its children, so children draw over their parent
// and later siblings over earlier ones. The clip is passed by value: what a mask adds reaches its
// own subtree but not its siblings. An inactive object ends its whole branch.
void EventSystem::Visit(Object& o, const Canvas& canvas, float scale, const glm::mat3& parentToCanvas,
                        const Rect& parentRect, const GroupState& inherited, std::optional<Rect> clip,
                        bool worldSpace) {
    if (!o.IsActive()) return;
    if (&o != &canvas.Owner() && &o != visitingDeferred) {
        if (const auto* own = o.Get<Canvas>(); own && own->overrideSorting && own->Enabled()) {
            // Placement, groups and clip are stored as inherited at this point, so the subtree
            // looks the same when walked later and only its place in the draw order changes.
            deferred.push_back(
                {&o, &canvas, own, scale, parentToCanvas, parentRect, inherited, clip, worldSpace});
            return;
        }
    }
    // What this element is made of (the object remembers its lookups from frame to frame).
    const RectTransform* rt = o.Get<RectTransform>();
    const Graphic* graphic = o.Get<Graphic>();
    // If the graphic found first is disabled, the first enabled one on the object stands in. An
    // object adds at most one item to the list.
    if (graphic && !graphic->Enabled()) {
        graphic = nullptr;
        for (const Graphic* g : o.GetAll<Graphic>())
            if (g->Enabled()) {
                graphic = g;
                break;
            }
    }
    const bool hasGroup = o.Get<InputGroup>() != nullptr;
    const bool mask = o.Get<RectMask>() != nullptr;
    const GroupState groups = hasGroup ? ApplyGroups(o, inherited) : inherited;
    // An object without a RectTransform hands its parent's rectangle and transform on to its
    // children unchanged.
    Rect rect = parentRect;
    glm::mat3 toCanvas = parentToCanvas;
    if (rt) {
        // The root has no parent rectangle to be placed in, as Refresh passes an empty one, so it
        // supplies its own.
        if (&o == &canvas.Owner()) {
            rect = rt->GetRect();
            toCanvas = rt->LocalToCanvas();
        } else {
            glm::mat3 toParent;
            rt->Place(parentRect, rect, toParent);
            toCanvas = parentToCanvas * toParent;
        }
    }

    if (graphic || mask) {
        const Quad local = Corners(toCanvas, rect);
        DrawItem item;
        item.canvas = &canvas;
        item.worldSpace = worldSpace;
        item.localRect = rect;
        if (worldSpace) {
            // Nothing moves during the walk: the canvas's placement is worked out once per walk.
            if (placedCanvas != &canvas) {
                placedCanvas = &canvas;
                canvasToWorld = canvas.Owner().LocalToWorld();
            }
            const glm::mat4& toWorld = canvasToWorld;
            for (int i = 0; i < 4; ++i) {
                item.corners[i] = glm::vec3(toWorld * glm::vec4(local[i], 0.0f, 1.0f));
                std::optional<glm::vec2> p;
                if (worldToScreen) p = worldToScreen(item.corners[i]);
                // One corner without a screen position, or no worldToScreen function at all, puts
                // the whole item off screen: it stays in the list but cannot be hit.
                if (!p) item.onScreen = false;
                item.screenQuad[i] = p.value_or(glm::vec2(0.0f));
            }
        } else {
            for (int i = 0; i < 4; ++i) {
                // A corner at (100, 50) in canvas units with scale 2 lands on pixel (200, 100).
                item.screenQuad[i] = local[i] * scale;
                item.corners[i] = glm::vec3(item.screenQuad[i], 0.0f);
            }
        }
        // Off screen, missing corners were filled with zeros, so the quad gives no usable bounds
        // and the inherited clip stays.
        if (mask && item.onScreen) {
            const Rect bounds = Bounds(item.screenQuad);
            clip = clip ? clip->Intersect(bounds) : bounds;
        }
        // Set after the mask has narrowed the clip, so a graphic on the mask's own object is
        // clipped as well.
        item.clip = clip;
        if (graphic) {
            item.graphic = graphic;
            item.rect = rt;
            item.color = graphic->color;
            // Changes the item's copy only: a graphic alpha of 0.8 under a group alpha of 0.5
            // draws at 0.4 while the graphic keeps 0.8.
            item.color.a *= groups.alpha;
            item.raycastable = graphic->raycastTarget && groups.blocksRaycasts && item.onScreen;
            item.bounds = Bounds(item.screenQuad);
            drawList.push_back(item);
        }
    }
    for (Object* child : o.Children())
        Visit(*child, canvas, scale, toCanvas, rect, groups, clip, worldSpace);
}

std::vector<RaycastResult> EventSystem::HitList(glm::vec2 p) const {
    std::vector<RaycastResult> hits;
    // Runs from the back of the list, so the first hit is the topmost element. The bounds check
    // comes first to spare most items the quad test.
    for (std::size_t i = drawList.size(); i-- > 0;) {
        const DrawItem& d = drawList[i];
        if (!d.raycastable || !d.bounds.Contains(p) || !Contains(d.screenQuad, p) ||
            (d.clip && !d.clip->Contains(p)))
            continue;
        hits.push_back({&d.graphic->Owner(), d.graphic, static_cast<int>(i)});
    }
    return hits;
}

std::vector<RaycastResult> EventSystem::HitTest(glm::vec2 screenPoint) {
    // Refreshes even when the list is not marked stale, so changes made earlier in the same frame
    // count.
    Refresh();
    return HitList(screenPoint);
}

bool EventSystem::IsPointerOverUI() const {
    return std::any_of(pointers.begin(), pointers.end(), [](const auto& p) { return p.second.over; });
}

std::vector<const Object*> EventSystem::PressedTargets() const {
    std::vector<const Object*> out;
    // Lists presses that could still end in a click; one that has turned into a drag drops out.
    for (const auto& [id, p] : pointers)
        if (p.held && p.data.eligibleForClick && !p.data.dragging && p.clickHandler)
            out.push_back(p.clickHandler.Get());
    return out;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.over;
}

void EventSystem::Process(const Input& input) {
    // Pointers are hit against the interface as it stands at the start of the frame; with no
    // pointer at all there is nothing to hit.
    if (input.HasMouse() || !input.Touches().empty())
        Refresh();
    else
        MarkStale();
    // A finger stays a pointer through the frame it lifts in, so that frame still reads as over the
    // interface.
    std::erase_if(pointers, [&](const auto& p) {
        const auto& touches = input.Touches();
        // Id -1 is the mouse, which has no touch to match and must survive this sweep.
        return p.first != -1 && std::none_of(touches.begin(), touches.end(),
                                             [&](const Touch& t) { return t.fingerId == p.first; });
    });
    if (input.HasMouse()) {
        Run(pointers[-1], input.MousePosition(), input.GetMouseButtonDown(MouseButton::Left),
            input.GetMouseButtonUp(MouseButton::Left), input.GetMouseButton(MouseButton::Left),
            input.MouseScrollDelta(), false);
    }
    for (const Touch& t : input.Touches()) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        auto [it, fresh] = pointers.try_emplace(t.fingerId);
        if (fresh) {
            it->second.data.pointerId = t.fingerId;
            // Seeds the position so that a new finger's first delta is zero, not a jump from the
            // default position.
            it->second.data.position = t.position;
        }
        // A lifting finger is passed as released and not held, so Run skips the drag step,
        // finishes the press and then clears the hover.
        Run(it->second, t.position, t.phase == TouchPhase::Began, ended, !ended, glm::vec2(0.0f), ended);
    }
}

// The hovered set is the top object plus all its ancestors. Moving from one child of a panel to
// another sends exit to the first and enter to the second, while the panel gets neither. Exits go
// out before enters.
void EventSystem::Hover(Pointer& p, Object* top) {
    std::vector<Object*> chain;
    for (Object* o = top; o; o = o->Parent())
        chain.push_back(o);
    auto& e = p.data;
    // Loops over a copy, so a handler that leads to a change of the hovered list cannot disturb
    // the iteration.
    for (const auto& old : std::vector<Ref<Object>>(p.hovered)) {
        Object* o = old.Get();
        if (o && std::find(chain.begin(), chain.end(), o) == chain.end())
            Deliver<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    for (Object* o : chain) {
        const bool was =
            std::any_of(p.hovered.begin(), p.hovered.end(), [&](const Ref<Object>& r) { return r == o; });
        if (!was) Deliver<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    p.hovered.assign(chain.begin(), chain.end());
}

// Handles one pointer for one frame in a fixed order: hover, then press or drag, then release,
// then scroll. A press and release within the same frame both take effect, because the press sets
// held before the release tests it.
void EventSystem::Run(Pointer& p, glm::vec2 position, bool pressed, bool released, bool held,
                      glm::vec2 scroll, bool endHover) {
    auto& e = p.data;
    e.delta = position - e.position;
    e.position = position;
    e.scrollDelta = scroll;
    const auto hits = HitList(position);
    Object* top = hits.empty() ? nullptr : hits.front().object;
    p.over = top != nullptr;
    e.pointerEnter = top;
    Hover(p, top);

    if (pressed) {
        e.pressPosition = position;
        e.eligibleForClick = true;
        e.dragging = false;
        e.delta = glm::vec2(0.0f);
        e.rawPointerPress = top;
        Object* down = FindHandler<IPointerDownHandler>(top);
        Deliver<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        Object* click = FindHandler<IPointerClickHandler>(top);
        // With no down handler the click target holds the press, so it still receives the pointer
        // up.
        e.pointerPress = down ? down : click;
        p.clickHandler = click;
        e.pointerDrag = FindHandler<IDragHandler>(top);
        p.held = true;
    } else if (p.held && held) {
        Object* drag = e.pointerDrag.Get();
        // Measured from the press position, not from the last frame, so a slow movement also adds
        // up to a drag.
        if (drag && !e.dragging && glm::length(position - e.pressPosition) >= dragThreshold) {
            Deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // Set after the delivery, so OnBeginDrag still sees dragging as false.
            e.dragging = true;
            // A drag taken by another element (a scroll view around a button) cancels the press.
            if (Object* press = e.pointerPress.Get(); press && press != drag) {
                Deliver<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                e.pointerPress = nullptr;
                // Together with the cleared click handler this keeps the later release from
                // producing a click.
                e.eligibleForClick = false;
                p.clickHandler = nullptr;
            }
        }
        // The target is read again because the handlers just called may have destroyed it. The
        // frame that begins a drag also delivers its first OnDrag if the pointer moved.
        if (e.dragging && e.delta != glm::vec2(0.0f) && (drag = e.pointerDrag.Get()))
            Deliver<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
    }

    if (released && p.held) {
        Deliver<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        Object* clickNow = FindHandler<IPointerClickHandler>(top);
        // Handlers are compared, not the objects hit: press and release may land on different
        // parts of a button, but sliding off to another handler gives no click.
        if (e.eligibleForClick && clickNow && p.clickHandler == clickNow)
            Deliver<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        if (e.dragging)
            Deliver<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        // Cleared only after up, click and end drag have gone out, since those handlers read this
        // data.
        e.pointerPress = nullptr;
        e.pointerDrag = nullptr;
        e.rawPointerPress = nullptr;
        e.dragging = false;
        e.eligibleForClick = false;
        p.clickHandler = nullptr;
        p.held = false;
    }

    if (scroll != glm::vec2(0.0f))
        Deliver<IScrollHandler>(FindHandler<IScrollHandler>(top), [&](IScrollHandler& h) { h.OnScroll(e); });
    // Sends exit to everything the lifted finger was over; p.over is left alone, so
    // IsPointerOverUI still answers for this frame.
    if (endHover) Hover(p, nullptr);
}

}  // namespace eng::ui
