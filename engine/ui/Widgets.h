#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

// A widget the player operates; it reacts only while interactable, itself and through its input groups.
class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const;
};

// How a button under a held pointer draws: its element shrunk to this share of its size and its
// colours darkened to this share.
inline constexpr float kPressedScale = 0.94f;
inline constexpr float kPressedShade = 0.78f;

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData&) override { Press(); }
    // What a click does: raises onClick when interactable.
    void Press();
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& t);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;

private:
    std::vector<Ref<Toggle>> toggles;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark: drawn only while on
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* g);
    ToggleGroup* Group() const { return group.Get(); }

    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn = true;
    Ref<ToggleGroup> group;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max, set by code or by pressing and dragging along the slider's rectangle.
// The fill rectangle's anchors follow the value, as does the handle's.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    Event<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override { UpdateVisuals(); }
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void FromPointer(glm::vec2 screen);
    float value = 0;
};

enum class MovementType { Unrestricted, Elastic, Clamped };

// A view on content larger than its viewport, moved by dragging and the wheel. normalizedPosition is
// 0..1 per axis: (0, 0) shows the content's lower-left, (1, 1) its upper-right. Elastic content is
// pulled back after going past its edges; inertia keeps it moving after a release, slowing by
// decelerationRate (the share of velocity kept per second). Runs in real time.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when unset
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    glm::vec2 velocity{0.0f};
    Event<glm::vec2> onValueChanged;

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    struct Bounds2 {
        glm::vec2 min{0.0f}, max{0.0f};
    };
    RectTransform* View() const;
    // Content and view rectangles in the viewport's units.
    void GetBounds(Bounds2& view, Bounds2& contentBounds) const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 p);
    void SetAxis(int axis, float v);

    bool dragging = false;
    glm::vec2 pointerStart{0.0f}, contentStart{0.0f}, previousPosition{0.0f};
    glm::vec2 lastNormalized{0.0f};
    bool seenPosition = false;
};

}  // namespace eng::ui
