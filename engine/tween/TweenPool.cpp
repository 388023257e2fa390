// Playing tweens and sequences: loops, yoyos, nested children and their callbacks, in game or
// real time.
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"

namespace eng::detail {

std::uint32_t TweenPool::Allocate(bool sequence) {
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
    topLevel.push_back(i);
    return i;
}

void TweenPool::Reserve(int tweens, int sequences) {
    tweenCapacity = std::max(tweenCapacity, tweens);
    sequenceCapacity = std::max(sequenceCapacity, sequences);
    const auto want = static_cast<std::size_t>(tweenCapacity + sequenceCapacity);
    nodes.reserve(want);
    running.reserve(want);
    topLevel.reserve(want);
    freeList.reserve(want);
    while (nodes.size() < want) {
        freeList.insert(freeList.begin(), static_cast<std::uint32_t>(nodes.size()));
        nodes.push_back(std::make_unique<TweenNode>());
    }
}

// Marks it and its children dead at once (handles go stale now); memory is reused later.
void TweenPool::Kill(std::uint32_t i) {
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

void TweenPool::Recycle() {
    // Only a kill or a nesting changes the lists: a step that did neither leaves them as they are.
    if (dead.empty() && !nested) return;
    for (auto i : dead) {
        nodes[i]->Reset();
        freeList.push_back(i);
    }
    const bool killed = !dead.empty();
    dead.clear();
    const auto gone = [&](std::uint32_t i) { return !nodes[i]->inUse || nodes[i]->killed; };
    if (killed) std::erase_if(running, gone);
    std::erase_if(topLevel, [&](std::uint32_t i) { return gone(i) || nodes[i]->parent != kNone; });
    nested = false;
}

// Puts node i at `position` seconds past its delay. Returns false once it has been killed meanwhile.
bool TweenPool::Goto(std::uint32_t i, double position) {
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

bool TweenPool::Rewind(std::uint32_t i) {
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
bool TweenPool::RenderItems(std::uint32_t i, double local, double progress) {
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

void TweenPool::Step(float scaledDelta, float unscaledDelta) {
    ++stepping;
    const std::size_t count = topLevel.size();  // tweens made during the step start next frame
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t i = topLevel[k];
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

void TweenPool::Complete(std::uint32_t i) {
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

}  // namespace eng::detail
