#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// The one registered manager of type T, reached through Instance(); never created on demand.
template <class T>
class SceneSingleton : public eng::Component {
public:
    // Absent until the first manager of T has run its creation step, and again once it is destroyed.
    static T* Instance() { return instance.Get(); }

protected:
    SceneSingleton() = default;

    // A later duplicate removes its own object, so the first manager stays in place.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
        } else if (instance.Get() != self) {
            GetWorld().Destroy(Owner());
        }
    }

private:
    inline static eng::Ref<T> instance;
};

}  // namespace selvane::keldwyn::core
