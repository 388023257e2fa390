/*
 * Turns pointer input and value changes into the state and look of buttons, toggles, sliders and
 * scroll views. A toggle and its group call each other: the toggle changes its own state first,
 * then the group switches the others off through the same Set. A slider maps the pointer to a
 * fraction of its rectangle and shows its value by moving anchors. A scroll view moves its content
 * directly while dragged or scrolled, and LateUpdate adds inertia, the spring back to the edges
 * and the change callback.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/InputGroup.h"

namespace eng::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsActive() && ResolveGroups(Owner()).interactable;
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

// Toggles and their groups.

void ToggleGroup::Register(Toggle& t) {
    // Drops references to toggles that are gone, then adds this one only if it is not listed yet,
    // so registering twice is harmless.
    std::erase_if(toggles, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& r) { return r == &t; }))
        toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles, [&](const Ref<Toggle>& r) { return !r || r == &t; });
}

// The toggle passed in must already read as on: each one switched off here asks the group whether
// any is still on, and would otherwise turn itself back on.
void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Walks a copy, because the callbacks run by Set may register or unregister toggles; a toggle
    // may also be gone by its turn, hence the null check.
    for (const auto& r : std::vector<Ref<Toggle>>(toggles)) {
        Toggle* t = r.Get();
        if (t && t != &on && t->IsOn()) t->Set(false, true);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& r) { return r && r->IsOn(); });
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& r : toggles)
        if (r && r->IsOn()) return r.Get();
    return nullptr;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.Get()) old->Unregister(*this);
    group = g;
    if (g) {
        g->Register(*this);
        // A toggle that joins while on takes over from the one that was on in the group.
        if (isOn) g->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn != on) {
        // Written before the group is asked, so that AnyTogglesOn does not count this toggle's old
        // state.
        isOn = on;
        ToggleGroup* g = group.Get();
        // In a group that must keep one on, the last one on cannot be switched off.
        if (g && g->IsActive() && (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff))) {
            isOn = true;
            g->NotifyToggleOn(*this);
        }
        // A refused switch-off has put isOn back to true, which differs from the request, so no
        // callback runs.
        if (notify && isOn == on) onValueChanged.Invoke(isOn);
    }
    // Done even when the value did not change, which brings a check mark that is out of step back
    // into line.
    if (Graphic* check = graphic.Get()) check->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    if (Graphic* check = graphic.Get()) check->SetEnabled(isOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

// Sliders.

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, a value of 2.5 gives -7.5
    // / -10 = 0.75.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    // The ends may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value;
    value = v;
    // Before the callback, so listeners find the visuals up to date, and also without a change,
    // since the range may have moved.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // The fill grows from the slider's starting end: at 0.25 it spans 0 to 0.25 of its parent, or
    // 0.75 to 1 when reversed.
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = glm::vec2(0.0f);
        fill->anchorMax = glm::vec2(1.0f);
        if (reverse)
            fill->anchorMin[axis] = 1 - n;
        else
            fill->anchorMax[axis] = n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = glm::vec2(0.0f);
        handle->anchorMax = glm::vec2(1.0f);
        // Both anchors meet at one point along the slider, while across it the handle stays
        // stretched between 0 and 1.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reverse ? 1 - n : n;
    }
}

void Slider::FromPointer(glm::vec2 screen) {
    const auto* rt = Owner().Get<RectTransform>();
    if (!rt) return;
    const auto local = rt->ScreenToLocal(screen);
    const Rect r = rt->GetRect();
    if (!local) return;
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // The rectangle is relative to the pivot, so its start is subtracted: 200 wide with a centred
    // pivot starts at -100, and a local x of 50 gives 150 / 200 = 0.75.
    float n = vertical ? (local->y - r.y) / length : (local->x - r.x) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}

// Scroll views.

namespace {

// How far the content visibly goes past an edge for a given pull, with the same sign. It
// approaches the view's size without reaching it: a pull of 100 in a view of 200 gives about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Moves towards the target like a critically damped spring, with a polynomial standing in for the
// exponential decay. The caller keeps speed from one frame to the next.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that would pass the target stops on it, with the speed at zero.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return Owner().Get<RectTransform>();
}

// Both bounds are in the view's local units. They are left untouched when the view or the content
// is absent.
void ScrollRect::GetBounds(Bounds2& view, Bounds2& contentBounds) const {
    const RectTransform* v = View();
    const RectTransform* c = content.Get();
    if (!v || !c) return;
    const Rect vr = v->GetRect();
    view = {vr.Min(), vr.Max()};
    const glm::mat3 toView = glm::inverse(v->LocalToCanvas()) * c->LocalToCanvas();
    const Rect cb = Bounds(Corners(toView, c->GetRect()));
    contentBounds = {cb.Min(), cb.Max()};
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    for (int a = 0; a < 2; ++a) {
        // A view 300 tall with content 100 tall and a pivot y of 1 has an excess of 200, all added
        // below, so the content counts as resting at the top.
        const float excess = (view.max[a] - view.min[a]) - (contentBounds.max[a] - contentBounds.min[a]);
        if (excess > 0) {
            contentBounds.min[a] -= excess * c->pivot[a];
            contentBounds.max[a] += excess * (1 - c->pivot[a]);
        }
    }
}

// The shift that would bring the content back over the view after moving it by delta: if its lower
// edge ends up 20 inside the view, the result is -20. GetBounds makes the content at least
// view-sized, so at most one edge per axis can be inside.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds2 view, c;
    GetBounds(view, c);
    const glm::vec2 lo = c.min + delta, hi = c.max + delta;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        if (lo[a] > view.min[a])
            offset[a] = view.min[a] - lo[a];
        else if (hi[a] < view.max[a])
            offset[a] = view.max[a] - hi[a];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    Bounds2 view, c;
    GetBounds(view, c);
    glm::vec2 n(0.0f);
    for (int a = 0; a < 2; ++a) {
        // The part that does not fit in the view. With 500 hidden and the content starting 200
        // before the view, the position is 0.4; 0 is the left or bottom end. With nothing hidden
        // there is no range to divide by, so the result is 0 or 1.
        const float hidden = (c.max[a] - c.min[a]) - (view.max[a] - view.min[a]);
        if (hidden <= 0.001f)
            n[a] = view.min[a] > c.min[a] + 0.001f ? 1.0f : 0.0f;
        else
            n[a] = (view.min[a] - c.min[a]) / hidden;
    }
    return n;
}

void ScrollRect::SetAxis(int axis, float v) {
    RectTransform* ct = content.Get();
    if (!ct) return;
    Bounds2 view, c;
    GetBounds(view, c);
    const float hidden = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
    // The inverse of NormalizedPosition: 0.4 of 500 hidden puts the content's start 200 before the
    // view's.
    const float targetMin = view.min[axis] - v * hidden;
    ct->anchoredPosition[axis] += targetMin - c.min[axis];
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetAxis(0, p.x);
    SetAxis(1, p.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const RectTransform* v = View();
    if (!IsActive() || !v || !content) return;
    // From the press, so the content stays under the finger through the drag threshold.
    pointerStart = v->ScreenToLocal(e.pressPosition).value_or(glm::vec2(0.0f));
    contentStart = content->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* v = View();
    if (!dragging || !IsActive() || !v || !content) return;
    const auto local = v->ScreenToLocal(e.position);
    if (!local) return;
    // Measured from the start of the drag rather than added up frame by frame, so the resistance
    // at the edges does not accumulate.
    glm::vec2 position = contentStart + (*local - pointerStart);
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = v->GetRect().Size();
        // The offset has just put the content back on the edge; this returns the damped part of
        // the pull, so 100 past the edge in a view of 200 shows as about 43.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewSize[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity gathered during the drag is kept, and LateUpdate carries it on.
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content) return;
    glm::vec2 delta = e.scrollDelta;
    if (vertical && !horizontal) {
        // With a single scrolling axis the stronger wheel direction drives it, so a sideways wheel
        // also scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Wheel up shows what is above: the content moves down.
    glm::vec2 position = content->anchoredPosition - delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = GetWorld().UnscaledDeltaTime();
    if (dt > 0) {
        const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
        if (!dragging && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
            glm::vec2 position = c->anchoredPosition;
            for (int a = 0; a < 2; ++a) {
                // Past an edge the spring takes over from inertia on that axis, starting from the
                // current velocity so the motion does not jump.
                if (movementType == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity[a];
                    position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                    velocity[a] = std::abs(speed) < 1 ? 0 : speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: a
                    // rate of 0.25 halves the velocity in half a second. Below one unit per second
                    // it is set to zero, so the motion ends.
                    velocity[a] *= std::pow(decelerationRate, dt);
                    if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                    position[a] += velocity[a] * dt;
                } else {
                    velocity[a] = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(position - c->anchoredPosition);
            SetContentPosition(position);
        }
        if (dragging && inertia) {
            // Blends in the latest movement, 20% of it at a dt of 0.02, so that one uneven frame
            // before release does not decide the throw.
            const glm::vec2 fresh = (c->anchoredPosition - previousPosition) / dt;
            velocity = glm::mix(velocity, fresh, std::min(dt * 10, 1.0f));
        }
    }
    // Recorded on every update, even with a dt of zero, so the next velocity sample covers one
    // frame's movement.
    previousPosition = c->anchoredPosition;
    const glm::vec2 n = NormalizedPosition();
    if (!seenPosition || n != lastNormalized) {
        // The first position seen is only remembered; listeners hear of changes after it.
        const bool first = !seenPosition;
        seenPosition = true;
        lastNormalized = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

}  // namespace eng::ui
