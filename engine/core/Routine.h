#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

class World;
struct WaitAwaiter;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, Frame, GameTime, RealTime, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> until;
    // Filled when the routine suspends.
    double since = 0;
    std::int64_t frame = 0;
};

// A routine on C++20 coroutines: `co_await` a wait, or another routine (which starts at once
// and is waited for). The world steps routines once per frame, after the per-frame steps.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait;
        Handle child;                    // the nested routine being waited for
        std::coroutine_handle<> parent;  // resumed when this one ends
        World* world = nullptr;
        bool failed = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto p = h.promise().parent;
                return p ? p : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // A routine waits only on the scheduler's waits and on other routines; a service call
        // is awaited through WaitFor(task), so that a routine stopped mid-call is never resumed.
        template <class A>
        A&& await_transform(A&& a) requires std::is_same_v<std::remove_cvref_t<A>, WaitAwaiter> {
            return std::forward<A>(a);
        }
        auto await_transform(Routine&& r);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }

    struct Awaiter;
    friend Awaiter operator co_await(Routine&& r);

    Handle Release() { return std::exchange(handle, {}); }
    Handle Peek() const { return handle; }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// co_await NextFrame(): resume in the next frame.
// co_await Seconds(t): resume once t seconds of game time have passed (held at time scale 0).
// co_await RealSeconds(t): resume once t seconds of unscaled time have passed.
// co_await Until(pred): resume in the first frame where pred() holds.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Awaiting a routine runs it at once, inside the awaiting one, until it ends. The awaiting
// frame owns the child until the co_await ends.
struct Routine::Awaiter {
    Routine owned;
    Routine::Handle parent;
    bool await_ready() const noexcept { return owned.Done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle p) noexcept {
        parent = p;
        Routine::Handle child = owned.Peek();
        p.promise().child = child;
        child.promise().parent = p;
        child.promise().world = p.promise().world;
        return child;
    }
    void await_resume() noexcept {
        if (parent) parent.promise().child = {};
    }
};

inline Routine::Awaiter operator co_await(Routine&& r) {
    return Routine::Awaiter{std::move(r), {}};
}

inline auto Routine::promise_type::await_transform(Routine&& r) {
    return operator co_await(std::move(r));
}

inline WaitAwaiter MakeWait(Wait::Kind kind, double seconds = 0, std::function<bool()> until = {}) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.seconds = seconds;
    a.wait.until = std::move(until);
    return a;
}
inline WaitAwaiter NextFrame() {
    return MakeWait(Wait::Kind::Frame);
}
inline WaitAwaiter Seconds(double s) {
    return MakeWait(Wait::Kind::GameTime, s);
}
inline WaitAwaiter RealSeconds(double s) {
    return MakeWait(Wait::Kind::RealTime, s);
}
inline WaitAwaiter Until(std::function<bool()> pred) {
    return MakeWait(Wait::Kind::Until, 0, std::move(pred));
}
inline WaitAwaiter While(std::function<bool()> pred) {
    return Until([p = std::move(pred)] { return !p(); });
}

}  // namespace eng
