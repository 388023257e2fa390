/*
 * Implements the handles, the sequence builder and the manager over one shared pool of nodes. The
 * manager owns the pool; a handle holds a weak pointer, a slot index and a generation, and looks
 * its node up again on each call, so a stale handle does nothing. Creating a tween or sequence
 * allocates a node, settings and sequence calls then fill it in, and the manager's Step, called by
 * TweenSystem once per update, advances the pool. A tween put in a sequence gets a parent and from
 * then on ends with that sequence, not by itself.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenPool.h"

namespace eng {

using detail::kNone;
using detail::TweenNode;

// Handles.

TweenNode* TweenHandle::Node() const {
    // The lock is released on return, so the raw pointer is good only while the manager keeps the
    // pool alive. Use it at once and do not store it.
    auto p = pool.lock();
    return p ? p->Get(index, generation) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Node() != nullptr;
}

// True only while the node can still be found: a finished tween whose slot was given back reads
// false, just like a killed one.
bool TweenHandle::IsComplete() const {
    const auto* n = Node();
    return n && n->completed;
}

void TweenHandle::Kill(bool complete) const {
    // Held to the end of the call, so the pool outlives whatever Complete or Kill sets off.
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
    // Three loops of 0.5 s give 1.5; an endless loop gives -1, and a dead handle 0.
    return n->loops < 0 ? -1.0f : static_cast<float>(n->duration * n->loops);
}

float TweenHandle::Elapsed() const {
    const auto* n = Node();
    // A nested tween is timed by its position in the sequence, and a negative position reads as 0.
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
        // Name and curve are separate fields: choosing a name drops a curve set earlier, while
        // setting a curve leaves the name in place.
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
        // Any negative count is stored as -1, and 0 becomes 1, so loops is either -1 or at least
        // 1.
        n->loops = loops < 0 ? -1 : std::max(loops, 1);
        n->loopType = type;
        // A sequence's length depends on its children's loops.
        if (n->parent != kNone) {
            auto p = pool.lock();
            TweenNode& s = *p->nodes[n->parent];
            // The sequence only grows: a child at 1 s whose span is now 1.5 s makes it at least
            // 2.5 s long, while fewer loops leave the length as it was. Start times of the other
            // items do not move. Callback items have no child and are skipped.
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
// There is one slot per event, so a second call replaces the earlier function. The same holds for
// the three setters below.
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

// Says whether c may join s, logging the reason if not. A sequence handle that is no longer live
// is refused without a log. self is the sequence's own node, so it cannot be put into itself.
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
    // Items store slot indices into this sequence's pool, so a tween from another manager is left
    // out, without a log.
    if (!p || !CanAdd(s, c, s) || t.pool.lock() != p) return *this;
    if (c->loops < 0) {
        Log::Error("tween: an endless loop inside a sequence plays once");
        c->loops = 1;
    }
    // From here on the tween belongs to the sequence: killing it by its own handle is refused, and
    // KillTarget and KillAll pass it over.
    c->parent = index;
    p->nested = true;
    const double at = std::max(0.0f, atSeconds);
    // Items stay sorted by start time. upper_bound places a new item after those with the same
    // time, so equal times keep the order in which they were added.
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), at,
                                [](double v, const TweenNode::Item& item) { return v < item.at; });
    s->items.insert(pos, TweenNode::Item{at, t.index, {}});
    s->duration = std::max(s->duration, at + c->Span());
    // Join reads this. After Append puts a tween at 1 s, Join starts the next one at 1 s too, even
    // if the first has made the sequence 1.5 s long.
    s->lastInsert = at;
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& t) {
    const TweenNode* s = Node();
    // The end includes intervals, so a tween appended after AppendInterval(0.5) starts half a
    // second later than it otherwise would.
    return s ? Insert(static_cast<float>(s->duration), t) : *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
    const TweenNode* s = Node();
    return s ? Insert(static_cast<float>(s->lastInsert), t) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds length but no item. A negative interval counts as 0, and a started sequence is left
    // alone without a log.
    if (TweenNode* s = Node(); s && !s->started) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenNode* s = Node();
    if (!s || s->started) return *this;
    const double d = std::max(0.0f, seconds);
    // Adding the same amount to all items keeps them sorted. The length and lastInsert move along,
    // so a later Append or Join still lines up: with d = 0.5, items at 0 and 1 move to 0.5 and
    // 1.5, and a length of 1.5 becomes 2.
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
    // kNone in place of a child marks the item as a callback. lastInsert is left alone, so a Join
    // after a callback still lines up with the last tween.
    s->items.insert(pos, TweenNode::Item{at, kNone, std::move(fn)});
    // A callback past the end lengthens the sequence to reach it.
    s->duration = std::max(s->duration, at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    const TweenNode* s = Node();
    // Callbacks appended in a row share one time and keep their order, thanks to the sorted
    // insert.
    return s ? InsertCallback(static_cast<float>(s->duration), std::move(fn)) : *this;
}

// The manager.

namespace {
// Holds the manager by reference, so the manager must outlive this system; Install hands both to
// the same world.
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
    // Looks before installing, because a second system on the same manager would step its tweens
    // twice per update.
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
    // A negative duration becomes 0.
    n.duration = std::max(0.0f, duration);
    return Tween(pool, i, n.generation);
}

// Starts without items; its length comes from what the Sequence calls add.
Sequence TweenManager::NewSequence() {
    const auto i = pool->Allocate(true);
    return Sequence(pool, i, pool->nodes[i]->generation);
}

// The lambdas keep a bare pointer to the object. Setting it as the target is what ties the tween's
// life to the object's, so giving the returned tween another target removes that protection.
// MoveLocal and Scale work the same way.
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
    // 0 stands for no target, so it must not match the tweens that have none.
    if (target == 0) return 0;
    // Matches are gathered before any is ended, because ending one can run callbacks that change
    // the running list.
    std::vector<std::uint32_t> hits;
    for (auto i : pool->running) {
        const TweenNode& n = *pool->nodes[i];
        if (n.inUse && !n.killed && n.parent == kNone && n.target == target) hits.push_back(i);
    }
    for (auto i : hits) {
        // A callback of an earlier match may already have ended this one. It still counts in the
        // result.
        if (!pool->nodes[i]->inUse || pool->nodes[i]->killed) continue;
        complete ? pool->Complete(i) : pool->Kill(i);
    }
    return static_cast<int>(hits.size());
}

void TweenManager::KillAll(bool complete) {
    // Works on a copy, since callbacks may change the running list during the loop.
    const auto all = pool->running;
    for (auto i : all) {
        const TweenNode& n = *pool->nodes[i];
        if (!n.inUse || n.killed || n.parent != kNone) continue;
        complete ? pool->Complete(i) : pool->Kill(i);
    }
}

int TweenManager::ActiveTweens() const {
    return static_cast<int>(std::count_if(pool->running.begin(), pool->running.end(), [&](auto i) {
        // The running list can hold entries that are killed or no longer in use, hence the tests.
        // Parents are not looked at, so nested tweens count.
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
