#pragma once

#include <type_traits>

#include "engine/core/Registry.h"

namespace eng {

class Component;
class Object;

InstanceId IdOfComponent(const Component* c);
InstanceId IdOfObject(const Object* o);
// The id of the component behind an interface pointer, or 0 when it is not a component.
template <class T>
InstanceId IdOfAny(const T* p);

namespace detail {
// Reports a handle used through -> or * without a target, naming what it pointed to, and aborts.
[[noreturn]] void AbsentTarget(InstanceId id);
}  // namespace detail

// A weak handle to an object, a component, or an interface that a component implements.
// It reads as absent once its target has been destroyed (at the end of the frame that asked).
// Going through -> or * to an absent target stops a debug build with the target's name and id;
// release builds do not check.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* p) : id(p ? IdOfAny<U>(p) : 0), ptr(p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id(other.Id()), ptr(other.Get()) {}

    T* Get() const { return id != 0 && Registry::Alive(id) ? ptr : nullptr; }
    T* operator->() const { return Target(); }
    T& operator*() const { return *Target(); }
    explicit operator bool() const { return Get() != nullptr; }
    InstanceId Id() const { return Registry::Alive(id) ? id : 0; }
    void Reset() {
        id = 0;
        ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Target() const {
#ifndef NDEBUG
        if (!Get()) detail::AbsentTarget(id);
#endif
        return Get();
    }

    InstanceId id = 0;
    T* ptr = nullptr;
};

}  // namespace eng
