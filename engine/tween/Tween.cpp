#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace eng {

namespace detail {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

struct TweenNode {
    struct Item {
        double at = 0;
        std::uint32_t child = kNone;  // kNone: a callback
        std::function<void()> callback;
    };

    std::uint32_t generation = 1;
    bool inUse = false, isSequence = false, killed = false, started = false, completed = false;
    bool realTime = false;
    std::uint32_t parent = kNone;
    double delay = 0, delayElapsed = 0, duration = 0, elapsed = 0, lastPosition = -1;
    double cursor = -1;  // a sequence's progress through its current loop; -1 before its first render
    int loops = 1, completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    EaseFunction curve;
    InstanceId target = 0;
    std::function<void()> onUpdate, onComplete, onStepComplete, onKill;
    std::function<void()> capture;
    std::function<void(float, int)> apply;
    std::vector<Item> items;
    double lastInsert = 0;

    void Reset() {
        const auto g = generation;
        auto keptItems = std::move(items);
        keptItems.clear();
        *this = TweenNode{};
        generation = g;
        items = std::move(keptItems);  // keeps its storage for the next sequence
    }
    double LoopLength() const { return duration; }
    // Within a sequence: delay plus every loop (an endless child plays once).
    double Span() const { return delay + duration * std::max(loops, 1); }
};

struct TweenPool {
    std::vector<std::unique_ptr<TweenNode>> nodes;
    std::vector<std::uint32_t> freeList;
    std::vector<std::uint32_t> running;  // top-level, in creation order
    std::vector<std::uint32_t> dead;     // killed while stepping; recycled after the step
    int stepping = 0;
    int tweenCapacity = 0, sequenceCapacity = 0;

    TweenNode* Get(std::uint32_t i, std::uint32_t g) {
        if (i >= nodes.size()) return nullptr;
        TweenNode* n = nodes[i].get();
        return n->inUse && !n->killed && n->generation == g ? n : nullptr;
    }

    std::uint32_t Allocate(bool sequence) {
        std::uint32_t i;
        if (!freeList.empty()) {
            i = freeList.back();
            freeList.pop_back();
        } else {
            i = static_cast<std::uint32_t>(nodes.size());
            nodes.push_back(std::make_unique<TweenNode>());
        }
        TweenNode& n = *nodes[i];
        n.inUse = true;
        n.isSequence = sequence;
        running.push_back(i);
        return i;
    }

    void Reserve(int tweens, int sequences) {
        tweenCapacity = std::max(tweenCapacity, tweens);
        sequenceCapacity = std::max(sequenceCapacity, sequences);
        const auto want = static_cast<std::size_t>(tweenCapacity + sequenceCapacity);
        nodes.reserve(want);
        running.reserve(want);
        freeList.reserve(want);
        while (nodes.size() < want) {
            freeList.insert(freeList.begin(), static_cast<std::uint32_t>(nodes.size()));
            nodes.push_back(std::make_unique<TweenNode>());
        }
    }

    // Marks it and its children dead at once (handles go stale now); memory is reused later.
    void Kill(std::uint32_t i) {
        TweenNode& n = *nodes[i];
        if (!n.inUse || n.killed) return;
        n.killed = true;
        ++n.generation;
        for (const auto& item : n.items)
            if (item.child != kNone) Kill(item.child);
        auto onKill = std::move(n.onKill);
        dead.push_back(i);
        if (onKill) onKill();
        if (stepping == 0) Recycle();
    }

    void Recycle() {
        for (auto i : dead) {
            nodes[i]->Reset();
            freeList.push_back(i);
        }
        dead.clear();
        std::erase_if(running, [&](std::uint32_t i) { return !nodes[i]->inUse || nodes[i]->killed; });
    }

    float EaseOf(const TweenNode& n, float t) const { return n.curve ? n.curve(t) : Evaluate(n.ease, t); }

    static bool Alive(std::uint32_t gen, const TweenNode& n) { return !n.killed && n.generation == gen; }

    // Puts node i at `position` seconds past its delay. Returns false once it has been killed meanwhile.
    bool Goto(std::uint32_t i, double position) {
        TweenNode* n = nodes[i].get();
        const std::uint32_t gen = n->generation;
        if (n->target != 0 && !Registry::Alive(n->target)) return true;  // the parent plays on without it
        const double loopLength = n->LoopLength();
        const bool endless = n->loops < 0;
        const double total = endless ? std::numeric_limits<double>::infinity() : loopLength * n->loops;
        position = std::clamp(position, 0.0, total);
        const bool finished = !endless && position >= total;
        int cycle = finished ? std::max(n->loops - 1, 0)
                             : (loopLength > 0 ? static_cast<int>(std::floor(position / loopLength)) : 0);
        if (!finished && !endless) cycle = std::min(cycle, n->loops - 1);
        double local = finished ? loopLength : position - cycle * loopLength;

        if (!n->started) {
            n->started = true;
            if (n->capture) n->capture();
            if (!Alive(gen, *n)) return false;
        }
        if (position < n->lastPosition) {
            // Rewound by a parent's new loop or yoyo: no callbacks on the way back.
            n->completed = false;
            n->completedLoops = cycle;
            n->cursor = -1;
        }
        // Loops crossed since the last render: finish each (a sequence fires what is left of it).
        while (n->completedLoops < cycle) {
            if (n->isSequence && !RenderItems(i, LocalOf(*n, n->completedLoops, loopLength), loopLength))
                return false;
            ++n->completedLoops;
            n->lastPosition = n->completedLoops * loopLength;
            n->cursor = -1;
            // A restart puts children back last to first, so the earliest start value wins.
            if (n->isSequence && n->loopType != LoopType::Yoyo && !Rewind(i)) return false;
            if (n->onStepComplete) {
                n->onStepComplete();
                if (!Alive(gen, *n)) return false;
            }
        }
        const double progress = local;
        const bool mirrored = n->loopType == LoopType::Yoyo && cycle % 2 == 1;
        if (mirrored) local = loopLength - local;
        if (n->isSequence) {
            if (!RenderItems(i, local, progress)) return false;
        } else if (n->apply) {
            const float t = loopLength > 0 ? static_cast<float>(local / loopLength) : 1.0f;
            n->apply(EaseOf(*n, t), n->loopType == LoopType::Incremental ? cycle : 0);
            if (!Alive(gen, *n)) return false;
        }
        n->lastPosition = position;
        if (n->onUpdate) {
            n->onUpdate();
            if (!Alive(gen, *n)) return false;
        }
        if (finished && !n->completed) {
            n->completed = true;
            n->completedLoops = n->loops;
            if (n->onStepComplete) {
                n->onStepComplete();
                if (!Alive(gen, *n)) return false;
            }
            if (n->onComplete) {
                n->onComplete();
                if (!Alive(gen, *n)) return false;
            }
        }
        return true;
    }

    // Where a finished loop ends in the sequence's own timeline (0 for a yoyo's way back).
    static double LocalOf(const TweenNode& n, int cycle, double loopLength) {
        return n.loopType == LoopType::Yoyo && cycle % 2 == 1 ? 0.0 : loopLength;
    }

    bool Rewind(std::uint32_t i) {
        const std::uint32_t gen = nodes[i]->generation;
        for (std::size_t k = nodes[i]->items.size(); k-- > 0;) {
            const auto child = nodes[i]->items[k].child;
            if (child == kNone || !nodes[child]->started) continue;
            if (!Goto(child, 0) || !Alive(gen, *nodes[i])) return Alive(gen, *nodes[i]);
        }
        return true;
    }

    // Brings every item of sequence i to its local time; a callback fires when the loop's progress
    // passes it (progress runs 0..loop length in the playing direction, backward on a yoyo's way back).
    bool RenderItems(std::uint32_t i, double local, double progress) {
        TweenNode* n = nodes[i].get();
        const std::uint32_t gen = n->generation;
        const double loopLength = n->LoopLength();
        const bool backward = n->loopType == LoopType::Yoyo && n->completedLoops % 2 == 1;
        const double previous = n->cursor;
        n->cursor = progress;
        const std::size_t count = n->items.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t at = backward ? count - 1 - k : k;
            const auto item = n->items[at].at;
            const auto child = n->items[at].child;
            if (child == kNone) {
                const double itemProgress = backward ? loopLength - item : item;
                if (previous < itemProgress && itemProgress <= progress) {
                    auto fn = n->items[at].callback;  // a copy: the callback may kill the sequence
                    if (fn) fn();
                    if (!Alive(gen, *n)) return false;
                }
                continue;
            }
            TweenNode& c = *nodes[child];
            const double childPosition = local - item - c.delay;
            if (!c.started && childPosition < 0) continue;
            const double clamped = std::clamp(childPosition, 0.0, c.duration * std::max(c.loops, 1));
            if (c.started && clamped == c.lastPosition) continue;
            if (!Goto(child, clamped) || !Alive(gen, *n)) return Alive(gen, *n);
        }
        return true;
    }

    void Step(float scaledDelta, float unscaledDelta) {
        ++stepping;
        const std::size_t count = running.size();  // tweens made during the step start next frame
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t i = running[k];
            TweenNode& n = *nodes[i];
            if (!n.inUse || n.killed || n.parent != kNone) continue;
            if (n.target != 0 && !Registry::Alive(n.target)) {
                n.onKill = nullptr;  // its target is gone: nothing of it may run
                Kill(i);
                continue;
            }
            double dt = n.realTime ? unscaledDelta : scaledDelta;
            if (n.delayElapsed < n.delay) {
                n.delayElapsed += dt;
                if (n.delayElapsed < n.delay) continue;
                dt = n.delayElapsed - n.delay;
            }
            n.elapsed += dt;
            const std::uint32_t gen = n.generation;
            if (Goto(i, n.elapsed) && Alive(gen, n) && n.completed) Kill(i);
        }
        --stepping;
        if (stepping == 0) Recycle();
    }

    void Complete(std::uint32_t i) {
        TweenNode& n = *nodes[i];
        const std::uint32_t gen = n.generation;
        double end = n.duration * n.loops;
        if (n.loops < 0) end = n.duration * (n.completedLoops + 1);
        n.delayElapsed = n.delay;
        if (n.loops < 0) {
            // An endless one ends where its current loop does.
            n.loops = n.completedLoops + 1;
        }
        n.elapsed = end;
        ++stepping;
        Goto(i, end);
        --stepping;
        if (Alive(gen, n)) Kill(i);
        if (stepping == 0) Recycle();
    }
};

}  // namespace detail

using detail::kNone;
using detail::TweenNode;

// Handles.

TweenNode* TweenHandle::Node() const {
    auto p = pool.lock();
    return p ? p->Get(index, generation) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Node() != nullptr;
}

bool TweenHandle::IsComplete() const {
    const auto* n = Node();
    return n && n->completed;
}

void TweenHandle::Kill(bool complete) const {
    auto p = pool.lock();
    if (!p) return;
    TweenNode* n = p->Get(index, generation);
    if (!n) return;
    if (n->parent != kNone) {
        Log::Error("tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete)
        p->Complete(index);
    else
        p->Kill(index);
}

float TweenHandle::Duration(bool includeLoops) const {
    const auto* n = Node();
    if (!n) return 0;
    if (!includeLoops) return static_cast<float>(n->duration);
    return n->loops < 0 ? -1.0f : static_cast<float>(n->duration * n->loops);
}

float TweenHandle::Elapsed() const {
    const auto* n = Node();
    return n ? static_cast<float>(n->parent != kNone ? std::max(n->lastPosition, 0.0) : n->elapsed) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const auto* n = Node();
    return n ? n->completedLoops : 0;
}

void TweenHandle::DoSetDelay(float seconds) const {
    if (auto* n = Node()) n->delay = std::max(0.0f, seconds);
}
void TweenHandle::DoSetEase(Ease ease) const {
    if (auto* n = Node()) {
        n->ease = ease;
        n->curve = nullptr;
    }
}
void TweenHandle::DoSetEase(EaseFunction curve) const {
    if (auto* n = Node()) n->curve = std::move(curve);
}
void TweenHandle::DoSetLoops(int loops, LoopType type) const {
    if (auto* n = Node()) {
        if (n->parent != kNone && loops < 0) {
            Log::Error("tween: an endless loop inside a sequence plays once");
            loops = 1;
        }
        n->loops = loops < 0 ? -1 : std::max(loops, 1);
        n->loopType = type;
        // A sequence's length depends on its children's loops.
        if (n->parent != kNone) {
            auto p = pool.lock();
            TweenNode& s = *p->nodes[n->parent];
            for (const auto& item : s.items)
                if (item.child != kNone)
                    s.duration = std::max(s.duration, item.at + p->nodes[item.child]->Span());
        }
    }
}
void TweenHandle::DoSetUpdate(bool independentUpdate) const {
    if (auto* n = Node()) n->realTime = independentUpdate;
}
void TweenHandle::DoSetTarget(InstanceId target) const {
    if (auto* n = Node()) n->target = target;
}
void TweenHandle::DoOnUpdate(std::function<void()> fn) const {
    if (auto* n = Node()) n->onUpdate = std::move(fn);
}
void TweenHandle::DoOnComplete(std::function<void()> fn) const {
    if (auto* n = Node()) n->onComplete = std::move(fn);
}
void TweenHandle::DoOnStepComplete(std::function<void()> fn) const {
    if (auto* n = Node()) n->onStepComplete = std::move(fn);
}
void TweenHandle::DoOnKill(std::function<void()> fn) const {
    if (auto* n = Node()) n->onKill = std::move(fn);
}

// Sequences.

namespace {

bool CanAdd(TweenNode* s, TweenNode* c, const TweenNode* self) {
    if (!s) return false;
    if (s->started) {
        Log::Error("tween: a sequence cannot change once it has started");
        return false;
    }
    if (!c || c == self) {
        Log::Error("tween: only a live tween can be put in a sequence");
        return false;
    }
    if (c->started || c->parent != kNone) {
        Log::Error("tween: a tween that has started or sits in a sequence cannot be put in another");
        return false;
    }
    return true;
}

}  // namespace

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& t) {
    auto p = pool.lock();
    TweenNode* s = Node();
    TweenNode* c = t.Node();
    if (!p || !CanAdd(s, c, s) || t.pool.lock() != p) return *this;
    if (c->loops < 0) {
        Log::Error("tween: an endless loop inside a sequence plays once");
        c->loops = 1;
    }
    c->parent = index;
    const double at = std::max(0.0f, atSeconds);
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), at,
                                [](double v, const TweenNode::Item& item) { return v < item.at; });
    s->items.insert(pos, TweenNode::Item{at, t.index, {}});
    s->duration = std::max(s->duration, at + c->Span());
    s->lastInsert = at;
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& t) {
    const TweenNode* s = Node();
    return s ? Insert(static_cast<float>(s->duration), t) : *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
    const TweenNode* s = Node();
    return s ? Insert(static_cast<float>(s->lastInsert), t) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenNode* s = Node(); s && !s->started) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenNode* s = Node();
    if (!s || s->started) return *this;
    const double d = std::max(0.0f, seconds);
    for (auto& item : s->items)
        item.at += d;
    s->duration += d;
    s->lastInsert += d;
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    TweenNode* s = Node();
    if (!s || s->started) return *this;
    const double at = std::max(0.0f, atSeconds);
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), at,
                                [](double v, const TweenNode::Item& item) { return v < item.at; });
    s->items.insert(pos, TweenNode::Item{at, kNone, std::move(fn)});
    s->duration = std::max(s->duration, at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    const TweenNode* s = Node();
    return s ? InsertCallback(static_cast<float>(s->duration), std::move(fn)) : *this;
}

// The manager.

namespace {
class TweenSystem final : public System {
public:
    explicit TweenSystem(TweenManager& m) : manager(m) {}
    void Update(World& world) override { manager.Step(world.DeltaTime(), world.UnscaledDeltaTime()); }

private:
    TweenManager& manager;
};
}  // namespace

TweenManager::TweenManager() : pool(std::make_shared<detail::TweenPool>()) {
    SetCapacity(200, 125);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Install(World& world) {
    auto& m = world.Provide(std::make_unique<TweenManager>());
    world.AddSystem(std::make_unique<TweenSystem>(m));
    return m;
}

TweenManager& TweenManager::Of(World& world) {
    if (auto* m = world.Find<TweenManager>()) return *m;
    return Install(world);
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    pool->Reserve(tweens, sequences);
}
int TweenManager::TweenCapacity() const {
    return pool->tweenCapacity;
}
int TweenManager::SequenceCapacity() const {
    return pool->sequenceCapacity;
}

Tween TweenManager::Create(std::function<void()> capture, std::function<void(float, int)> apply,
                           float duration) {
    const auto i = pool->Allocate(false);
    TweenNode& n = *pool->nodes[i];
    n.capture = std::move(capture);
    n.apply = std::move(apply);
    n.duration = std::max(0.0f, duration);
    return Tween(pool, i, n.generation);
}

Sequence TweenManager::NewSequence() {
    const auto i = pool->Allocate(true);
    return Sequence(pool, i, pool->nodes[i]->generation);
}

Tween TweenManager::Move(Object& o, glm::vec3 to, float duration) {
    Object* p = &o;
    return To<glm::vec3>([p] { return p->Position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, to, duration)
        .SetTarget(p);
}

Tween TweenManager::MoveLocal(Object& o, glm::vec3 to, float duration) {
    Object* p = &o;
    return To<glm::vec3>([p] { return p->LocalPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); }, to,
                         duration)
        .SetTarget(p);
}

Tween TweenManager::Scale(Object& o, glm::vec3 to, float duration) {
    Object* p = &o;
    return To<glm::vec3>([p] { return p->LocalScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, to,
                         duration)
        .SetTarget(p);
}

int TweenManager::KillTarget(InstanceId target, bool complete) {
    if (target == 0) return 0;
    std::vector<std::uint32_t> hits;
    for (auto i : pool->running) {
        const TweenNode& n = *pool->nodes[i];
        if (n.inUse && !n.killed && n.parent == kNone && n.target == target) hits.push_back(i);
    }
    for (auto i : hits) {
        if (!pool->nodes[i]->inUse || pool->nodes[i]->killed) continue;
        complete ? pool->Complete(i) : pool->Kill(i);
    }
    return static_cast<int>(hits.size());
}

void TweenManager::KillAll(bool complete) {
    const auto all = pool->running;
    for (auto i : all) {
        const TweenNode& n = *pool->nodes[i];
        if (!n.inUse || n.killed || n.parent != kNone) continue;
        complete ? pool->Complete(i) : pool->Kill(i);
    }
}

int TweenManager::ActiveTweens() const {
    return static_cast<int>(std::count_if(pool->running.begin(), pool->running.end(), [&](auto i) {
        const TweenNode& n = *pool->nodes[i];
        return n.inUse && !n.killed && !n.isSequence;
    }));
}

int TweenManager::ActiveSequences() const {
    return static_cast<int>(std::count_if(pool->running.begin(), pool->running.end(), [&](auto i) {
        const TweenNode& n = *pool->nodes[i];
        return n.inUse && !n.killed && n.isSequence;
    }));
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    pool->Step(scaledDelta, unscaledDelta);
}

}  // namespace eng
