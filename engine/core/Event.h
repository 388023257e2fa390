#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"

namespace eng {

class Component;
InstanceId IdOfComponent(const Component* c);

namespace detail {
struct ListenerBase {
    InstanceId owner = 0;  // 0: not bound to a component's lifetime
    bool bound = false;    // bound in template or scene data: runs before run-time listeners
    bool removed = false;
    bool Callable() const { return !removed && (owner == 0 || Registry::Alive(owner)); }
};
}  // namespace detail

// A handle to one subscription. It does not own it: dropping it leaves the listener subscribed.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::ListenerBase> l) : listener(std::move(l)) {}
    void Disconnect() {
        if (auto l = listener.lock()) l->removed = true;
        listener.reset();
    }
    bool Connected() const {
        auto l = listener.lock();
        return l && l->Callable();
    }

private:
    std::weak_ptr<detail::ListenerBase> listener;
};

// Disconnects what it holds when it is cleared or destroyed.
class ScopedConnections {
public:
    ScopedConnections() = default;
    ScopedConnections(const ScopedConnections&) = delete;
    ScopedConnections& operator=(const ScopedConnections&) = delete;
    ~ScopedConnections() { Clear(); }
    void Add(Connection c) { connections.push_back(std::move(c)); }
    ScopedConnections& operator+=(Connection c) {
        Add(std::move(c));
        return *this;
    }
    void Clear() {
        for (auto& c : connections)
            c.Disconnect();
        connections.clear();
    }

private:
    std::vector<Connection> connections;
};

// An observer list. Listeners run in subscription order (bound ones first); subscribing or
// unsubscribing during a raise applies to later raises; a listener tied to a component is
// never called once that component has been destroyed.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Connection Add(Handler fn) { return Insert(0, false, std::move(fn)); }
    Connection Add(const Component* owner, Handler fn) {
        return Insert(IdOfComponent(owner), false, std::move(fn));
    }
    // A listener that template or scene data binds: it runs before every run-time listener.
    Connection AddBound(const Component* owner, Handler fn) {
        return Insert(owner ? IdOfComponent(owner) : 0, true, std::move(fn));
    }

    void Invoke(Args... args) {
        const std::vector<std::shared_ptr<Listener>> snapshot = listeners;
        ++raising;
        for (const auto& l : snapshot) {
            if (l->Callable()) l->fn(args...);
        }
        if (--raising == 0) Prune();
    }

    void Clear() {
        for (auto& l : listeners)
            l->removed = true;
        if (raising == 0) listeners.clear();
    }

    // Listeners that would be called now.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& l : listeners)
            n += l->Callable() ? 1 : 0;
        return n;
    }

private:
    struct Listener : detail::ListenerBase {
        Handler fn;
    };

    Connection Insert(InstanceId owner, bool bound, Handler fn) {
        auto l = std::make_shared<Listener>();
        l->owner = owner;
        l->bound = bound;
        l->fn = std::move(fn);
        if (raising == 0) Prune();
        auto at = listeners.end();
        if (bound) {
            at = listeners.begin();
            while (at != listeners.end() && (*at)->bound)
                ++at;
        }
        listeners.insert(at, l);
        return Connection(std::weak_ptr<detail::ListenerBase>(l));
    }

    void Prune() {
        std::erase_if(listeners, [](const std::shared_ptr<Listener>& l) { return !l->Callable(); });
    }

    std::vector<std::shared_ptr<Listener>> listeners;
    int raising = 0;
};

}  // namespace eng
