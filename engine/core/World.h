#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class World;

// Frame time. Game ("scaled") time is unscaled time times the time scale; a scale of 0 pauses it.
struct Time {
    float deltaTime = 0;  // scaled; during a fixed step it reads as the fixed step
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.25f;  // longer frames are cut to this
    int maximumFixedSteps = 10;      // fixed steps a frame may run; the rest is dropped
    double time = 0;                 // game time since the world began
    double unscaledTime = 0;
    double fixedTime = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// An engine service stepped by the world at fixed points of the frame (physics, animation,
// tweens, rendering...). Systems run in the order they were added.
class System {
public:
    virtual ~System() = default;
    // At the start of the frame, before any step: read input.
    virtual void BeginFrame(World&) {}
    // After the components' fixed steps of one physics step: simulate and resolve queries.
    virtual void FixedStep(World&, float /*dt*/) {}
    // After the components' per-frame steps.
    virtual void Update(World&) {}
    // After routines: animation clips advance and their key-frame events fire.
    virtual void Animate(World&) {}
    // After the components' late steps.
    virtual void LateUpdate(World&) {}
    // After destructions and the scene switch of the frame.
    virtual void EndFrame(World&) {}
    // Last: draw.
    virtual void Render(World&) {}
};

// An object tree to create on demand: the builder gets the new root and adds components and
// children. Creation steps of everything it makes run after it returns, as one batch.
struct Template {
    std::string name;
    std::function<void(Object& root)> build;
};
using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(Object&)> build) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

// The progress of an asynchronous scene load.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool done = false;
    bool superseded = false;  // a later load took its place
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently created and still alive (for code that has no object at hand).
    static World* Current();

    // Objects.
    Object& Create(std::string name, Object* parent = nullptr);
    Object& Instantiate(const Template& t, Object* parent = nullptr);
    Object& Instantiate(const Template& t, Object* parent, const glm::vec3& position,
                        const glm::quat& rotation);
    // Takes effect at the end of this frame, or once `delay` seconds of game time have passed.
    void Destroy(Object& o, double delay = 0);
    void Destroy(Component& c);
    // Active objects with this tag, in creation order.
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // The first active object with this name, in creation order.
    Object* FindObject(std::string_view name) const;
    template <class T>
    T* FindFirst() const {
        for (Object* o : ActiveObjects())
            if (auto* t = o->Get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Object* o : ActiveObjects())
            for (T* t : o->GetAll<T>())
                out.push_back(t);
        return out;
    }
    std::size_t ObjectCount() const { return liveObjects; }

    // Hands over, each once, the objects that carry or parent colliders and whose transform
    // changed since the last call (a moved parent stands for everything under it); a collider
    // that joins the physics world is placed there anyway. The list is also emptied at the end of
    // each frame, after the systems' EndFrame, so a service that wants every move takes them by
    // then. Other moves show in TransformStamp.
    template <class F>
    void TakeMovedObjects(F&& f) {
        std::vector<MovedObject> moved;
        moved.swap(movedObjects);
        const std::size_t n = moved.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The moved objects lie all over the heap: fetch their checks and themselves well
            // ahead, and the physics records of those that arrived a little ahead.
            if (i + 8 < n) {
                Registry::Prefetch(moved[i + 8].id);
                __builtin_prefetch(moved[i + 8].object);
            }
            if (i + 4 < n && Registry::Alive(moved[i + 4].id))
                __builtin_prefetch(moved[i + 4].object->colliderEntries);
            if (Registry::Alive(moved[i].id)) {
                Object& o = *moved[i].object;
                o.inMovedList = false;
                f(o);
            }
        }
        if (movedObjects.empty()) {  // the list keeps its room from frame to frame
            moved.clear();
            movedObjects.swap(moved);
        }
    }

    // While a batch is open, creation steps wait; they run, in creation order, when the
    // outermost batch closes. Templates and scene builders open one.
    class Batch {
    public:
        explicit Batch(World& w);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World& world;
    };

    // One frame with the given unscaled delta (seconds).
    void Step(float unscaledDelta);
    const Time& GetTime() const { return time; }
    Time& MutableTime() { return time; }
    float DeltaTime() const { return time.deltaTime; }
    float UnscaledDeltaTime() const { return time.unscaledDeltaTime; }
    float TimeScale() const { return time.timeScale; }
    void SetTimeScale(float scale) { time.timeScale = scale < 0 ? 0 : scale; }

    // Systems and services.
    template <class T>
    T& AddSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        systems.push_back(std::move(s));
        return ref;
    }
    // A service reached by its type (physics, navigation, preferences...); replaces an earlier one.
    template <class T>
    T& Provide(std::unique_ptr<T> service) {
        T& ref = *service;
        const std::size_t slot = ServiceSlot<T>();
        if (serviceBySlot.size() <= slot) serviceBySlot.resize(slot + 1);
        serviceBySlot[slot] = std::shared_ptr<void>(std::move(service));
        return ref;
    }
    // One vector index per type: components ask for their services every frame.
    template <class T>
    T* Find() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < serviceBySlot.size() ? static_cast<T*>(serviceBySlot[slot].get()) : nullptr;
    }

    // Scenes, by name.
    void RegisterScene(std::string name, std::function<void(World&)> build);
    bool HasScene(std::string_view name) const;
    // Loads asynchronously: at least two frames, progress reaching 0.9 before the switch.
    std::shared_ptr<const SceneLoad> LoadScene(std::string_view name);
    // Switches at once (start-up and tests).
    bool LoadSceneNow(std::string_view name);
    const std::string& ActiveScene() const { return activeScene; }

    // Resources, by path ("Levels/Level1").
    void RegisterResource(std::string path, TemplateRef t);
    TemplateRef LoadResource(std::string_view path) const;

private:
    friend class Object;
    friend class Component;

    static std::size_t NewServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NewServiceSlot();
        return slot;
    }

    struct RoutineEntry {
        RoutineId id = 0;
        InstanceId owner = 0;
        Routine::Handle root;
        bool running = false;
        bool over = false;  // ended or stopped; its frame is gone once it is not running
    };
    struct DelayedDestroy {
        double due;
        Ref<Object> target;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<SceneLoad> status;
    };

    std::vector<Object*> ActiveObjects() const;
    void Register(Component& c);
    void CreationStep(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void RunStarts();
    void RunList(std::vector<Component*>& list, void (Component::*hook)());
    void InsertSorted(std::vector<Component*>& list, Component* c);
    void Compact();
    void RunRoutines();
    void Resume(RoutineEntry& e);
    void Stop(RoutineEntry& e);
    void StopRoutinesOf(InstanceId owner);
    RoutineId StartRoutine(Component& owner, Routine r);
    void StopRoutine(RoutineId id);
    void EndOfFrame();
    void ProcessDestroys();
    void DestroyNow(Object& o);
    void DestroyComponentNow(Component& c);
    void MarkDead(Component& c);
    void Bury();
    void SwitchScene(const PendingLoad& load);

    Time time;
    std::vector<std::unique_ptr<Object>> objects;  // creation order; null where destroyed
    struct MovedObject {
        Object* object;
        InstanceId id;  // the object is gone when its id is
    };
    std::vector<MovedObject> movedObjects;
    std::size_t liveObjects = 0;
    std::uint64_t nextSequence = 1;
    int batchDepth = 0;
    std::vector<Ref<Component>> pendingCreation;
    std::vector<Ref<Component>> startQueue;
    std::vector<Component*> updateList, lateList, fixedList;
    bool listsDirty = false;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    // What died since the last Bury: the objects, and the components that are in a step list.
    std::vector<Object*> corpses;
    std::vector<Component*> steppedCorpses;
    bool anyDead = false;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<RoutineEntry>> incomingRoutines;  // started since the last step
    RoutineId nextRoutine = 1;
    std::vector<std::unique_ptr<System>> systems;
    std::vector<std::shared_ptr<void>> serviceBySlot;
    std::map<std::string, std::function<void(World&)>, std::less<>> scenes;
    std::map<std::string, TemplateRef, std::less<>> resources;
    std::string activeScene;
    std::optional<PendingLoad> pendingLoad;
    World* previousCurrent = nullptr;
};

}  // namespace eng
