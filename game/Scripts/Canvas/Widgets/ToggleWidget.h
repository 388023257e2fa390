#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::ui {

// An on/off widget: shows onGO or offGO; ChangeState (bound to its button) flips and reports.
class ToggleWidget : public eng::Component {
public:
    void Start() override;

    bool State() const { return state; }
    // No event.
    void SetState(bool on);
    void ChangeState();

    eng::Ref<eng::Object> onGO;
    eng::Ref<eng::Object> offGO;
    eng::Event<bool> OnStateChangedEvent;

private:
    void Show();
    bool state = true;
};

}  // namespace selvane::keldwyn::ui
