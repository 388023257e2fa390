#pragma once

// Inside the tween room only: the pool of tweens and sequences and how it plays them.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng::detail {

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
    std::vector<std::uint32_t> running;  // every live node, nested ones included, in creation order
    // What a step advances: the nodes of `running` that are not inside a sequence (a node put into
    // one leaves at the next recycle; `nested` says one was).
    std::vector<std::uint32_t> topLevel;
    bool nested = false;
    std::vector<std::uint32_t> dead;  // killed while stepping; recycled after the step
    int stepping = 0;
    int tweenCapacity = 0, sequenceCapacity = 0;

    TweenNode* Get(std::uint32_t i, std::uint32_t g) {
        if (i >= nodes.size()) return nullptr;
        TweenNode* n = nodes[i].get();
        return n->inUse && !n->killed && n->generation == g ? n : nullptr;
    }
    std::uint32_t Allocate(bool sequence);
    void Reserve(int tweens, int sequences);
    // Marks it and its children dead at once (handles go stale now); memory is reused later.
    void Kill(std::uint32_t i);
    void Recycle();
    float EaseOf(const TweenNode& n, float t) const { return n.curve ? n.curve(t) : Evaluate(n.ease, t); }
    static bool Alive(std::uint32_t gen, const TweenNode& n) { return !n.killed && n.generation == gen; }
    // Puts node i at `position` seconds past its delay. Returns false once it has been killed meanwhile.
    bool Goto(std::uint32_t i, double position);
    // Where a finished loop ends in the sequence's own timeline (0 for a yoyo's way back).
    static double LocalOf(const TweenNode& n, int cycle, double loopLength) {
        return n.loopType == LoopType::Yoyo && cycle % 2 == 1 ? 0.0 : loopLength;
    }
    bool Rewind(std::uint32_t i);
    // Brings every item of sequence i to its local time; a callback fires when the loop's progress
    // passes it (progress runs 0..loop length in the playing direction, backward on a yoyo's way back).
    bool RenderItems(std::uint32_t i, double local, double progress);
    void Step(float scaledDelta, float unscaledDelta);
    void Complete(std::uint32_t i);
};

}  // namespace eng::detail
