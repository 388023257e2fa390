#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/Routine.h"

namespace eng {

// A failed service call: the service's printable error report.
struct Failure {
    std::string report;
};

// The outcome of a service call: a value, or a failure.
template <class T>
class Result {
public:
    Result(T v) : value(std::move(v)) {}
    Result(Failure f) : failure(std::move(f.report)) {}
    bool Ok() const { return value.has_value(); }
    const T& Value() const { return *value; }
    T& Value() { return *value; }
    const std::string& Error() const { return failure; }

private:
    std::optional<T> value;
    std::string failure;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Failure f) : ok(false), failure(std::move(f.report)) {}
    bool Ok() const { return ok; }
    const std::string& Error() const { return failure; }

private:
    bool ok = true;
    std::string failure;
};

inline Result<void> Done() {
    return {};
}

namespace detail {

template <class T>
struct TaskState {
    std::optional<Result<T>> result;
    std::vector<std::coroutine_handle<>> waiters;
    bool Finished() const { return result.has_value(); }
    void Finish(Result<T> r) {
        if (result) return;
        result.emplace(std::move(r));
        auto ws = std::move(waiters);
        for (auto w : ws)
            w.resume();
    }
};

}  // namespace detail

// An awaitable service call. It starts at the call (runs to its first suspension), ends with a
// value or a failure, and resumes whoever awaits it on the main loop.
template <class T = void>
class Task {
public:
    using State = detail::TaskState<T>;

    struct PromiseBase {
        std::shared_ptr<State> state = std::make_shared<State>();
        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { state->Finish(Failure{"unhandled exception in a task"}); }
    };
    struct ValuePromise : PromiseBase {
        void return_value(Result<T> r) { this->state->Finish(std::move(r)); }
    };
    using promise_type = ValuePromise;

    Task() = default;
    explicit Task(std::shared_ptr<State> s) : state(std::move(s)) {}

    bool Valid() const { return static_cast<bool>(state); }
    bool Finished() const { return state && state->Finished(); }
    // Only meaningful once finished.
    const Result<T>& Outcome() const { return *state->result; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->Finished(); }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        Result<T> await_resume() const { return *state->result; }
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    std::shared_ptr<State> state;
};

// The producing side of a task whose result comes from a callback, perhaps on another thread.
template <class T = void>
class TaskSource {
public:
    TaskSource() : state(std::make_shared<typename Task<T>::State>()) {}
    Task<T> GetTask() const { return Task<T>(state); }

    void Complete(Result<T> r) const {
        if (MainLoop::IsMainThread()) {
            state->Finish(std::move(r));
        } else {
            MainLoop::Post([s = state, r = std::move(r)]() mutable { s->Finish(std::move(r)); });
        }
    }
    void Fail(std::string report) const { Complete(Failure{std::move(report)}); }

private:
    std::shared_ptr<typename Task<T>::State> state;
};

template <class T>
Task<T> FromResult(Result<T> r) {
    TaskSource<T> s;
    s.Complete(std::move(r));
    return s.GetTask();
}

// Ends when both have ended; fails with the first failure of the two (in argument order).
template <class A, class B>
Task<void> WhenBoth(Task<A> a, Task<B> b) {
    auto ra = co_await a;
    auto rb = co_await b;
    if (!ra.Ok()) co_return Failure{ra.Error()};
    if (!rb.Ok()) co_return Failure{rb.Error()};
    co_return Done();
}

// Lets a routine wait for a task without being resumed by it.
template <class T>
WaitAwaiter WaitFor(const Task<T>& task) {
    return Until([task] { return task.Finished(); });
}

}  // namespace eng
