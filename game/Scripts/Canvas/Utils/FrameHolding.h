#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Events.h"

// Press and hold on an interface element: holding starts 0.5 s of real time after the press and
// ends 0.05 s after the release, or at once when the pointer leaves the element.
class FrameHolding : public eng::Component,
                     public eng::ui::IPointerDownHandler,
                     public eng::ui::IPointerUpHandler,
                     public eng::ui::IPointerEnterHandler,
                     public eng::ui::IPointerExitHandler {
public:
    static constexpr double HoldDelay = 0.5;
    static constexpr double HoldStopDelay = 0.05;

    // Bound in the scene.
    eng::Event<> OnHold;
    eng::Event<> OnHoldStop;

    bool IsHolding() const { return isHolding; }
    // A change raises OnHold or OnHoldStop.
    void SetIsHolding(bool holding);

    void OnPointerDown(eng::ui::PointerEventData& e) override;
    void OnPointerUp(eng::ui::PointerEventData& e) override;
    void OnPointerEnter(eng::ui::PointerEventData&) override {}
    void OnPointerExit(eng::ui::PointerEventData& e) override;

private:
    eng::Routine HoldAfter(double seconds, bool holding);
    void Stop(eng::RoutineId& wait);

    bool isHolding = false;
    eng::RoutineId holdWait = 0;
    eng::RoutineId holdStopWait = 0;
};
