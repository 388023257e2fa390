/*
 * Runs a game world one frame at a time: it advances the clocks, then drives components, routines,
 * systems and destruction in a fixed order. Creation passes through Register, CreationStep and
 * Activate, then a start queue that RunStarts empties into step lists sorted by creation sequence.
 * Destruction runs the other way: Destroy only marks and queues, ProcessDestroys runs the hooks at
 * the end of the frame, and Bury frees the memory last, so raw pointers in the step lists stay
 * valid during a step. Hooks may create or destroy more, so queues are moved out before they are
 * walked.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"

namespace eng {
namespace {

World* currentWorld = nullptr;

constexpr int kMaxCascade = 64;  // bound on work that schedules more work in the same phase

// Follows the child links to the routine that is actually waiting. A finished child ends the walk,
// so its parent is the one resumed next.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child && !h.promise().child.done())
        h = h.promise().child;
    return h;
}

// Frame-based waits compare counts strictly: a wait with frame 5 is ready from frame count 6,
// however short its time. The epsilon lets a timed wait end on the intended frame when summed
// deltas fall a rounding error short.
bool Ready(const Wait& w, const Time& t) {
    constexpr double kEpsilon = 1e-6;
    switch (w.kind) {
        case Wait::Kind::None:
            return true;
        case Wait::Kind::Frame:
            return t.frameCount > w.frame;
        case Wait::Kind::GameTime:
            // Measured on the scaled clock, so a time scale of 0 holds this wait, while a RealTime
            // wait still runs out.
            return t.frameCount > w.frame && t.time - w.since + kEpsilon >= w.seconds;
        case Wait::Kind::RealTime:
            return t.frameCount > w.frame && t.unscaledTime - w.since + kEpsilon >= w.seconds;
        case Wait::Kind::Until:
            // An empty condition counts as met, so the routine is not stuck forever.
            return !w.until || w.until();
    }
    return true;
}

template <class F>
void PreOrder(Object& o, F&& f) {
    f(o);
    // Iterates over a copy because the callback may change the child list. The copy is taken after
    // f(o), so children that f adds to o are visited too.
    for (Object* c : std::vector<Object*>(o.Children()))
        PreOrder(*c, f);
}

}  // namespace

// Worlds nest: the new one becomes current and remembers the one before. Only a world created with
// no current one binds the main loop to its thread.
World::World() {
    previousCurrent = currentWorld;
    currentWorld = this;
    if (!previousCurrent) MainLoop::BindToCurrentThread();
}

// Routines go first, then the root objects with their trees, so OnDisable and OnDestroy hooks can
// still reach systems and services. Bury frees the objects before those are released.
World::~World() {
    for (auto* list : {&routines, &incomingRoutines})
        for (auto& e : *list)
            Stop(*e);
    routines.clear();
    incomingRoutines.clear();
    for (auto& o : objects)
        if (o && !o->dead && !o->parent) DestroyNow(*o);
    Bury();
    systems.clear();
    serviceBySlot.clear();
    // A world that is no longer the current one leaves the current pointer alone.
    if (currentWorld == this) currentWorld = previousCurrent;
}

// The counter is shared by all worlds, so a service type has the same slot index in each of them.
std::size_t World::NewServiceSlot() {
    static std::size_t next = 0;
    return next++;
}

World* World::Current() {
    return currentWorld;
}

// ---- objects and components ----

Object& World::Create(std::string name, Object* parent) {
    auto o = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& ref = *o;
    // Objects and components draw from one rising counter. Appending in that order keeps the
    // object list sorted by sequence, which the binary search in Bury relies on.
    ref.sequence = nextSequence++;
    objects.push_back(std::move(o));
    ++liveObjects;
    if (parent) {
        ref.parent = parent;
        parent->children.push_back(&ref);
        // A child made under a hidden parent starts hidden, so its components wait for their first
        // activation.
        ref.active = parent->active;
    }
    return ref;
}

Object& World::Instantiate(const Template& t, Object* parent) {
    Batch batch(*this);
    Object& root = Create(t.name, parent);
    if (t.build) t.build(root);
    return root;
}

Object& World::Instantiate(const Template& t, Object* parent, const glm::vec3& position,
                           const glm::quat& rotation) {
    Batch batch(*this);
    Object& root = Create(t.name, parent);
    // The pose is set before the builder runs, so the builder and the creation steps after it
    // already find the object in place.
    root.SetPosition(position);
    root.SetRotation(rotation);
    if (t.build) t.build(root);
    return root;
}

World::Batch::Batch(World& w) : world(w) {
    ++world.batchDepth;
}

World::Batch::~Batch() {
    // Only the outermost batch does the work; a nested one just lowers the depth.
    if (--world.batchDepth > 0) return;
    for (int round = 0; round < kMaxCascade && !world.pendingCreation.empty(); ++round) {
        // The list is moved out first because an Awake may open a batch of its own and append to
        // the member. Clearing afterwards gives the moved-from vector a known empty state.
        auto batch = std::move(world.pendingCreation);
        world.pendingCreation.clear();
        for (auto& r : batch) {
            if (Component* c = r.Get()) {
                // Cleared only now, since Activate refuses a component whose creation is still
                // pending.
                c->creationPending = false;
                world.CreationStep(*c);
            }
        }
    }
}

// Gives the component its id and its place in creation order, then either runs the creation step
// at once or, inside a batch, leaves it for the batch's end.
void World::Register(Component& c) {
    c.id = Registry::Register(&c);
    Registry::NameComponent(c.id, typeid(c), c.Owner().Id());
    c.sequence = nextSequence++;
    if (batchDepth > 0) {
        c.creationPending = true;
        pendingCreation.emplace_back(&c);
    } else {
        CreationStep(c);
    }
}

void World::CreationStep(Component& c) {
    if (c.awoken || c.dead || !c.owner->active) return;  // an inactive object's wait for its first activation
    Activate(c);
}

// Safe to call repeatedly: Awake runs once in a lifetime, OnEnable once per activation, and Start
// is only queued here. A disabled component on an active object still gets its Awake.
void World::Activate(Component& c) {
    if (c.creationPending || c.dead || c.destroying || !c.owner->active) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
        // Awake may have hidden the object or disabled the component.
        if (c.dead || c.destroying || !c.owner->active) return;
    }
    if (!c.enabled || c.activeNow) return;
    // Set before the hook, so that a Deactivate from inside OnEnable is paired with an OnDisable
    // and a nested Activate does nothing.
    c.activeNow = true;
    c.OnEnable();
    if (!c.started && !c.startQueued) {
        c.startQueued = true;
        startQueue.emplace_back(&c);
    }
}

void World::Deactivate(Component& c) {
    if (!c.activeNow) return;
    c.activeNow = false;
    c.OnDisable();
}

void World::Destroy(Object& o, double delay) {
    if (o.dead) return;
    // The delay counts on the scaled clock: at time 3 with a delay of 2, the object goes at the
    // end of the first frame whose time reaches 5. It stays unmarked until then.
    if (delay > 0) {
        delayedDestroys.push_back({time.time + delay, Ref<Object>(&o)});
        return;
    }
    if (o.destroying) return;
    // The whole tree is marked at once, although its hooks run at the end of the frame. Later
    // calls for an object already marked return above, so it isn't queued twice.
    PreOrder(o, [](Object& x) { x.MarkDestroying(); });
    destroyQueue.emplace_back(&o);
}

void World::Destroy(Component& c) {
    if (c.dead || c.destroying) return;
    c.destroying = true;
    c.owner->ForgetLookups();
    componentDestroyQueue.emplace_back(&c);
}

// Returns a snapshot, so a caller may create objects while walking it without disturbing the
// iteration.
std::vector<Object*> World::ActiveObjects() const {
    std::vector<Object*> out;
    out.reserve(liveObjects);
    for (const auto& o : objects)
        if (o && o->active && !o->destroying && !o->dead) out.push_back(o.get());
    return out;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects)
        if (o && o->active && !o->dead && !o->destroying && o->tag == tag) out.push_back(o.get());
    return out;
}

Object* World::FindObject(std::string_view name) const {
    for (const auto& o : objects)
        if (o && o->active && !o->dead && o->name == name) return o.get();
    return nullptr;
}

// ---- the frame ----

void World::Step(float unscaledDelta) {
    // 1. Frame time and input.
    const float dt = std::clamp(unscaledDelta, 0.0f, time.maximumDeltaTime);
    ++time.frameCount;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.unscaledTime += dt;
    time.time += time.deltaTime;
    MainLoop::Drain();
    for (auto& s : systems)
        s->BeginFrame(*this);

    // 2. First-frame steps due.
    RunStarts();

    // 3. Physics steps of fixed scaled time; frames that fall behind drop the excess.
    const double fixedTarget = time.time;
    int steps = 0;
    // The small tolerance keeps rounding from pushing a due step into the next frame. With the
    // default settings, a 0.25 s frame starting level owes twelve steps of 0.02 s; ten run, then
    // fixedTime jumps to the target and the rest is dropped.
    while (time.fixedTime + time.fixedDeltaTime <= fixedTarget + 1e-9) {
        if (steps++ >= time.maximumFixedSteps) {
            time.fixedTime = fixedTarget;
            break;
        }
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        // Code that reads deltaTime during a fixed step must see the fixed step, so the frame's
        // value is set aside and put back afterwards.
        const float frameDelta = time.deltaTime;
        time.deltaTime = time.fixedDeltaTime;
        RunList(fixedList, &Component::FixedUpdate);
        for (auto& s : systems)
            s->FixedStep(*this, time.fixedDeltaTime);
        time.deltaTime = frameDelta;
        time.inFixedStep = false;
    }

    // 4. Per-frame steps.
    RunList(updateList, &Component::Update);
    for (auto& s : systems)
        s->Update(*this);

    // 5. Routines.
    RunRoutines();

    // 6. Animation.
    for (auto& s : systems)
        s->Animate(*this);

    // 7. Late steps.
    RunList(lateList, &Component::LateUpdate);
    for (auto& s : systems)
        s->LateUpdate(*this);

    // 8. Destructions, then a finished scene load switches.
    EndOfFrame();
    for (auto& s : systems)
        s->EndFrame(*this);
    TakeMovedObjects([](Object&) {});  // whoever wanted this frame's moves has taken them

    // 9. Draw.
    for (auto& s : systems)
        s->Render(*this);
}

// A Start may activate further components; these land in the emptied queue and start in the next
// round of the same frame. Whatever is still queued after the last round waits for the next frame.
void World::RunStarts() {
    for (int round = 0; round < kMaxCascade && !startQueue.empty(); ++round) {
        auto batch = std::move(startQueue);
        startQueue.clear();
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            c->startQueued = false;
            if (c->started || !c->IsActive()) continue;  // queued again when it becomes active
            c->started = true;
            c->Start();
            // Joins the lists only after Start has returned, so no step hook runs before it. The
            // component then stays listed while hidden; RunList skips it by its flags.
            if (c->steps & kStepUpdate) InsertSorted(updateList, c);
            if (c->steps & kStepLateUpdate) InsertSorted(lateList, c);
            if (c->steps & kStepFixedUpdate) InsertSorted(fixedList, c);
        }
    }
}

void World::InsertSorted(std::vector<Component*>& list, Component* c) {
    // The newest component usually has the highest sequence and is simply appended. One that
    // starts late is put in its place: sequence 5 goes between 3 and 9.
    if (list.empty() || list.back()->sequence < c->sequence) {
        list.push_back(c);
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), c, [](const Component* a, const Component* b) {
        return a->sequence < b->sequence;
    });
    list.insert(at, c);
}

void World::RunList(std::vector<Component*>& list, void (Component::*hook)()) {
    // Lists only grow in RunStarts and shrink in Bury, so indexes are stable here.
    // The components lie all over the heap: ask for the ones a few steps ahead while this one runs.
    constexpr std::size_t kAhead = 8;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            // Its flags may lie on the line after its start.
            __builtin_prefetch(list[i + kAhead]);
            __builtin_prefetch(reinterpret_cast<const char*>(list[i + kAhead]) + 64);
        }
        Component* c = list[i];
        // Tested just before the call, because an earlier hook in this pass may have hidden or
        // destroyed this component.
        if (c->activeNow && !c->destroying && !c->dead && !c->ownerDestroying) (c->*hook)();
    }
}

// ---- routines ----

RoutineId World::StartRoutine(Component& owner, Routine r) {
    if (!r.Valid() || r.Done()) return 0;
    if (!owner.owner->active || owner.dead || owner.owner->destroying) {
        Log::Error("Routine not started: '" + owner.owner->name + "' is inactive");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutine++;
    entry->owner = owner.id;
    entry->root = r.Release();
    entry->root.promise().world = this;
    // Refers to the heap entry, not to the vector's slot, so it stays valid if the routine starts
    // others and the vector grows.
    RoutineEntry& e = *entry;
    incomingRoutines.push_back(std::move(entry));
    Resume(e);
    return e.id;
}

void World::Resume(RoutineEntry& e) {
    if (e.over) return;
    Routine::Handle h = Innermost(e.root);
    if (!Ready(h.promise().wait, time)) return;
    // Cleared before resuming, so the old wait cannot be tested again; the next suspension sets
    // its own.
    h.promise().wait = Wait{};
    e.running = true;
    h.resume();
    e.running = false;
    // A routine stopped from within its own code is only marked over by Stop. Its frame is
    // destroyed here, once control has left it.
    if (e.over || e.root.done()) {
        e.over = true;
        e.root.destroy();
        e.root = {};
    }
}

void World::Stop(RoutineEntry& e) {
    if (e.over) return;
    e.over = true;
    // A running frame must not be destroyed under its own feet; Resume does it after the routine
    // suspends.
    if (!e.running && e.root) {
        e.root.destroy();
        e.root = {};
    }
}

void World::RunRoutines() {
    // Routines started during the loop below go to the incoming list, so the vector being walked
    // does not grow and they wait for the next frame's pass.
    for (auto& e : incomingRoutines)
        routines.push_back(std::move(e));
    incomingRoutines.clear();
    const std::size_t n = routines.size();
    for (std::size_t i = 0; i < n; ++i)
        Resume(*routines[i]);
    std::erase_if(routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->over && !e->running; });
}

void World::StopRoutinesOf(InstanceId owner) {
    // Both lists are searched, since a routine started since the last pass is still among the
    // incoming ones.
    for (auto* list : {&routines, &incomingRoutines})
        for (auto& e : *list)
            if (e->owner == owner) Stop(*e);
}

void World::StopRoutine(RoutineId id) {
    for (auto* list : {&routines, &incomingRoutines})
        for (auto& e : *list)
            if (e->id == id) Stop(*e);
}

// ---- end of frame ----

void World::EndOfFrame() {
    if (!delayedDestroys.empty()) {
        std::vector<Object*> due;
        // Targets that are already gone are dropped from the list, those not yet due stay, and the
        // rest are collected so that Destroy runs after the list has been rebuilt.
        std::erase_if(delayedDestroys, [&](const DelayedDestroy& d) {
            Object* o = d.target.Get();
            if (!o) return true;
            if (time.time + 1e-6 < d.due) return false;
            due.push_back(o);
            return true;
        });
        for (Object* o : due)
            Destroy(*o);
    }
    ProcessDestroys();
    if (pendingLoad) {
        SceneLoad& s = *pendingLoad->status;
        // Progress goes 0, 0.45, 0.9, so the switch comes at the third end of frame after the
        // request.
        if (s.progress < 0.9f) {
            s.progress = std::min(0.9f, s.progress + 0.45f);
        } else {
            // Taken out before the switch, so that the new scene's code can itself request another
            // load.
            PendingLoad load = std::move(*pendingLoad);
            pendingLoad.reset();
            SwitchScene(load);
        }
    }
}

// Destruction hooks may queue more destructions, which are handled in further rounds of the same
// frame. Bury comes after the last round, so objects stay readable while hooks run.
void World::ProcessDestroys() {
    for (int round = 0; round < kMaxCascade && (!destroyQueue.empty() || !componentDestroyQueue.empty());
         ++round) {
        auto comps = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& r : comps)
            if (Component* c = r.Get(); c && !c->dead) DestroyComponentNow(*c);
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& r : objs)
            if (Object* o = r.Get(); o && !o->dead) DestroyNow(*o);
    }
    Bury();
}

void World::DestroyNow(Object& root) {
    // Hide first (children before parents), then the destruction hooks in pre-order.
    std::vector<Object*> tree;
    PreOrder(root, [&](Object& o) {
        o.MarkDestroying();
        tree.push_back(&o);
    });
    // Walking the pre-order list backwards hides children first. For a root A with children B and
    // C, hiding goes C, B, A and OnDestroy then goes A, B, C.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        for (auto& c : (*it)->components) {
            StopRoutinesOf(c->id);
            Deactivate(*c);
        }
        (*it)->active = false;
    }
    for (Object* o : tree) {
        for (auto& c : o->components) {
            if (c->dead) continue;
            // A component that never had its Awake gets no OnDestroy.
            if (c->awoken) c->OnDestroy();
            MarkDead(*c);
        }
    }
    // A surviving parent must lose the child's share of its collider and layout counts along with
    // the pointer.
    if (root.parent) {
        root.parent->CountColliders(-static_cast<int>(root.collidersBelow));
        root.parent->CountLayouts(-static_cast<int>(root.layoutsBelow));
        std::erase(root.parent->children, &root);
    }
    root.parent = nullptr;
    for (Object* o : tree)
        o->dead = true;
    corpses.insert(corpses.end(), tree.begin(), tree.end());
    anyDead = true;
}

void World::MarkDead(Component& c) {
    c.dead = true;
    // Only started components with a step bit can be in a step list, so the others need no search
    // in Bury.
    if (c.started && (c.steps & (kStepUpdate | kStepLateUpdate | kStepFixedUpdate)))
        steppedCorpses.push_back(&c);
}

void World::DestroyComponentNow(Component& c) {
    StopRoutinesOf(c.id);
    Deactivate(c);
    if (c.awoken) c.OnDestroy();
    MarkDead(c);
    auto& list = c.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Ownership moves to the graveyard instead of ending here, so the component outlives its
        // hooks until Bury.
        componentGraveyard.push_back(std::move(*it));
        list.erase(it);
        if (c.laysOut) c.owner->CountLayouts(-1);
    }
    c.owner->ForgetLookups();
    anyDead = true;
}

// The dead are found by their sequence (every list is in creation order), so a death costs a
// search, not a pass over every object and component of the world.
void World::Bury() {
    if (!anyDead) return;
    anyDead = false;
    const auto before = [](const auto* x, std::uint64_t sequence) { return x->sequence < sequence; };
    std::vector<std::size_t> slots;
    if (!steppedCorpses.empty()) {
        std::vector<Component*>* lists[] = {&updateList, &lateList, &fixedList};
        const unsigned bits[] = {kStepUpdate, kStepLateUpdate, kStepFixedUpdate};
        for (std::size_t l = 0; l < 3; ++l) {
            std::vector<Component*>& list = *lists[l];
            slots.clear();
            for (Component* c : steppedCorpses) {
                if (!(c->steps & bits[l])) continue;
                // The search reads the sequence through each pointer, so the list must hold no
                // nulls yet. The match is checked because a component may be absent from the list.
                auto at = std::lower_bound(list.begin(), list.end(), c->sequence, before);
                if (at != list.end() && *at == c)
                    slots.push_back(static_cast<std::size_t>(at - list.begin()));
            }
            for (std::size_t slot : slots)  // only once every search is done
                list[slot] = nullptr;
            if (!slots.empty()) std::erase(list, nullptr);
        }
        steppedCorpses.clear();
    }
    std::vector<std::unique_ptr<Object>> graveyard;
    graveyard.reserve(corpses.size());
    slots.clear();
    for (Object* o : corpses) {
        auto at = std::lower_bound(
            objects.begin(), objects.end(), o->sequence,
            [&](const std::unique_ptr<Object>& x, std::uint64_t s) { return before(x.get(), s); });
        if (at != objects.end() && at->get() == o)
            slots.push_back(static_cast<std::size_t>(at - objects.begin()));
    }
    std::sort(slots.begin(), slots.end());  // freed in creation order, as they were made
    for (std::size_t slot : slots) {
        // Moved out first and freed after the list is compacted, so destructors run when the
        // object list has no holes.
        graveyard.push_back(std::move(objects[slot]));
        --liveObjects;
    }
    corpses.clear();
    if (!slots.empty()) std::erase(objects, nullptr);
    graveyard.clear();
    componentGraveyard.clear();
}

// ---- scenes and resources ----

void World::RegisterScene(std::string name, std::function<void(World&)> build) {
    scenes[std::move(name)] = std::move(build);
}

bool World::HasScene(std::string_view name) const {
    return scenes.find(name) != scenes.end();
}

std::shared_ptr<const SceneLoad> World::LoadScene(std::string_view name) {
    auto status = std::make_shared<SceneLoad>();
    status->name = std::string(name);
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        // The caller gets a status even for an unknown name: superseded is set and done stays
        // false.
        status->superseded = true;
        return status;
    }
    // Only one load is pending at a time; the newer request wins and the older status says so.
    if (pendingLoad) pendingLoad->status->superseded = true;
    pendingLoad = PendingLoad{std::string(name), status};
    return status;
}

// Objects of the old scene are freed before this returns, so the caller must not keep using
// pointers to them.
bool World::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    auto status = std::make_shared<SceneLoad>();
    status->name = std::string(name);
    if (pendingLoad) pendingLoad->status->superseded = true;
    pendingLoad.reset();
    SwitchScene(PendingLoad{std::string(name), status});
    return true;
}

void World::SwitchScene(const PendingLoad& load) {
    // Collected first, because destruction hooks may create objects and so reallocate the list.
    // Only roots are examined: a child goes or stays with its root, whatever its own flag.
    std::vector<Object*> doomed;
    for (auto& o : objects)
        if (o && !o->dead && !o->parent && !o->keepAcrossLoads) doomed.push_back(o.get());
    for (Object* o : doomed)
        if (!o->dead) DestroyNow(*o);
    ProcessDestroys();
    activeScene = load.name;
    {
        // The scope ends the batch before the load is reported done, so the new objects' creation
        // steps have run by then. Both callers have checked that the scene is registered.
        Batch batch(*this);
        auto it = scenes.find(load.name);
        it->second(*this);
    }
    load.status->progress = 1.0f;
    load.status->done = true;
}

void World::RegisterResource(std::string path, TemplateRef t) {
    resources[std::move(path)] = std::move(t);
}

// Returns null for an unknown path. The map's transparent comparison lets the view be looked up
// without building a string.
TemplateRef World::LoadResource(std::string_view path) const {
    auto it = resources.find(path);
    return it == resources.end() ? nullptr : it->second;
}

}  // namespace eng
