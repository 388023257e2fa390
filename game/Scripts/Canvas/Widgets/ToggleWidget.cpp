/*
 * Keeps one state and shows it by switching two objects opposite ways; a flip updates them before
 * the event, so listeners find the right one active.
 */
#include "game/Scripts/Canvas/Widgets/ToggleWidget.h"

namespace selvane::keldwyn::ui {

void ToggleWidget::Start() {
    Show();
}

void ToggleWidget::SetState(bool on) {
    state = on;
    Show();
}

void ToggleWidget::ChangeState() {
    state = !state;
    Show();
    OnStateChangedEvent.Invoke(state);
}

void ToggleWidget::Show() {
    if (eng::Object* on = onGO.Get()) on->SetActive(state);
    if (eng::Object* off = offGO.Get()) off->SetActive(!state);
}

}  // namespace selvane::keldwyn::ui
