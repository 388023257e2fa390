#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo, Incremental };

class Object;
class TweenManager;
namespace detail {
struct TweenPool;
struct TweenNode;
}  // namespace detail

// A handle to a tween or a sequence. It is a value: copy it freely. A handle whose tween has ended
// or was killed reads as inactive, and its calls do nothing, even once the slot holds a new tween.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    bool IsComplete() const;
    // Stops it now; with complete = true it first jumps to its end and runs its completion callback.
    void Kill(bool complete = false) const;
    // Jumps to the end (an endless one to the end of its current loop) and ends it.
    void Complete() const { Kill(true); }
    // Seconds of one loop, or with every loop (negative for endless loops); delay excluded.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended.
    float Elapsed() const;
    int CompletedLoops() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.index == b.index && a.generation == b.generation && !a.pool.owner_before(b.pool) &&
               !b.pool.owner_before(a.pool);
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    TweenHandle(std::weak_ptr<detail::TweenPool> p, std::uint32_t i, std::uint32_t g)
        : pool(std::move(p)), index(i), generation(g) {}
    detail::TweenNode* Node() const;

    void DoSetDelay(float seconds) const;
    void DoSetEase(Ease ease) const;
    void DoSetEase(EaseFunction curve) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetUpdate(bool independentUpdate) const;
    void DoSetTarget(InstanceId target) const;
    void DoOnUpdate(std::function<void()> fn) const;
    void DoOnComplete(std::function<void()> fn) const;
    void DoOnStepComplete(std::function<void()> fn) const;
    void DoOnKill(std::function<void()> fn) const;

    std::weak_ptr<detail::TweenPool> pool;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// The settings shared by tweens and sequences; each returns the handle for chaining. Settings are
// meant for the frame the tween is made in, before it starts.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;
    Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
    Self& SetEase(Ease ease) { return DoSetEase(ease), self(); }
    Self& SetEase(EaseFunction curve) { return DoSetEase(std::move(curve)), self(); }
    // loops: a count, or -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), self(); }
    // true: runs in real time, independent of the time scale.
    Self& SetUpdate(bool independentUpdate) { return DoSetUpdate(independentUpdate), self(); }
    // Killed (without callbacks) once the target is destroyed; KillTarget finds it.
    template <class T>
    Self& SetTarget(const T* target) {
        return DoSetTarget(target ? IdOfAny(target) : 0), self();
    }
    Self& SetTarget(InstanceId target) { return DoSetTarget(target), self(); }
    // After each step in which it advanced.
    Self& OnUpdate(std::function<void()> fn) { return DoOnUpdate(std::move(fn)), self(); }
    // When it reaches its end (not when killed without completing).
    Self& OnComplete(std::function<void()> fn) { return DoOnComplete(std::move(fn)), self(); }
    // At the end of each loop.
    Self& OnStepComplete(std::function<void()> fn) { return DoOnStepComplete(std::move(fn)), self(); }
    // When it is removed, completed or killed.
    Self& OnKill(std::function<void()> fn) { return DoOnKill(std::move(fn)), self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings::TweenSettings;
};

// A timeline of tweens and callbacks. Tweens put in a sequence are played by it; they must be new
// (not started, not in another sequence). Build it in the frame it is made in.
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;
    // At the end of the timeline.
    Sequence& Append(const TweenHandle& t);
    // At the start of the tween appended or inserted last.
    Sequence& Join(const TweenHandle& t);
    Sequence& Insert(float atSeconds, const TweenHandle& t);
    Sequence& AppendInterval(float seconds);
    // Shifts everything later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

// Plays tweens and sequences, stepped once a frame by its system (after the components' Update):
// game time by default, real time when SetUpdate(true). A tween whose target was destroyed is killed.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Installs the manager as a world service with its system.
    static TweenManager& Install(World& world);
    // The world's manager, installed on first use.
    static TweenManager& Of(World& world);

    // Reserves room for this many tweens and sequences; more still fit, the pool grows.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const;
    int SequenceCapacity() const;

    template <class T>
    Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
        struct State {
            std::function<T()> get;
            std::function<void(T)> set;
            T start{}, end{};
        };
        auto s = std::make_shared<State>(State{std::move(getter), std::move(setter), T{}, endValue});
        return Create([s] { s->start = s->get(); },
                      [s](float eased, int cycle) {
                          const T delta = s->end - s->start;
                          s->set(s->start + delta * static_cast<float>(cycle) + delta * eased);
                      },
                      duration);
    }
    Tween To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
        return To<float>(std::move(g), std::move(s), end, d);
    }
    Tween To(std::function<glm::vec2()> g, std::function<void(glm::vec2)> s, glm::vec2 end, float d) {
        return To<glm::vec2>(std::move(g), std::move(s), end, d);
    }
    Tween To(std::function<glm::vec3()> g, std::function<void(glm::vec3)> s, glm::vec3 end, float d) {
        return To<glm::vec3>(std::move(g), std::move(s), end, d);
    }
    // Moves and scales of an object; the object is their target.
    Tween Move(Object& o, glm::vec3 worldPosition, float duration);
    Tween MoveLocal(Object& o, glm::vec3 localPosition, float duration);
    Tween Scale(Object& o, glm::vec3 localScale, float duration);
    Tween Scale(Object& o, float uniformScale, float duration) {
        return Scale(o, glm::vec3(uniformScale), duration);
    }

    Sequence NewSequence();

    // Every tween and sequence with this target; returns how many.
    int KillTarget(InstanceId target, bool complete = false);
    template <class T>
    int KillTarget(const T* target, bool complete = false) {
        return target ? KillTarget(IdOfAny(target), complete) : 0;
    }
    void KillAll(bool complete = false);
    // Running tweens and sequences (nested ones included).
    int ActiveTweens() const;
    int ActiveSequences() const;

    // One frame: game-time tweens advance by scaledDelta, real-time ones by unscaledDelta.
    void Step(float scaledDelta, float unscaledDelta);

    // For tween kinds of one's own: capture reads the start value, apply gets the eased
    // progress and the loop count (for incremental loops).
    Tween Create(std::function<void()> capture, std::function<void(float eased, int cycle)> apply,
                 float duration);

private:
    std::shared_ptr<detail::TweenPool> pool;
};

}  // namespace eng
