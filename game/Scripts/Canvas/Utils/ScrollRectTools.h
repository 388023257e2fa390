#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Events.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace selvane::keldwyn::ui {

// Beside a scroll view: tracks the content's child nearest to the middle of the viewport, centres
// a child (at once or animated, in game time), turns a quick swipe into a move to the next child,
// and answers where things are.
class ScrollRectTools : public eng::Component,
                        public eng::ui::IBeginDragHandler,
                        public eng::ui::IDragHandler,
                        public eng::ui::IEndDragHandler,
                        public eng::ui::IPointerDownHandler,
                        public eng::ui::IPointerUpHandler {
public:
    // With useSnap: no inertia, unrestricted movement, and the nearest child centred at once.
    void Awake() override;
    // Remembers the normalised position to return to.
    void Start() override;
    // Lets the view take drags only when allowed and not snapping; reports a new nearest child.
    void Update() override;
    void OnDestroy() override;

    void OnBeginDrag(eng::ui::PointerEventData& e) override;
    void OnDrag(eng::ui::PointerEventData& e) override;
    void OnEndDrag(eng::ui::PointerEventData& e) override;
    void OnPointerDown(eng::ui::PointerEventData&) override {}
    void OnPointerUp(eng::ui::PointerEventData&) override {}

    void SnapTo(eng::ui::RectTransform& target, eng::Ease ease, float duration);
    // The normalised position that centres the item; axes that cannot scroll keep theirs.
    static glm::vec2 CalculateFocusedScrollPosition(const eng::ui::ScrollRect& scrollView,
                                                    const eng::ui::RectTransform& item);
    void ResetPosition();
    // Stops a snap; each coordinate clamped to [0, 1].
    void GoToNormalizedPosition(glm::vec2 normalizedPosition);
    bool HasElementInViewport(const eng::ui::RectTransform& element);
    // True when a corner of the element lies in the viewport (left and bottom edges included).
    static bool IsVisibleInScrollView(const eng::ui::RectTransform& scrollView,
                                      const eng::ui::RectTransform& content,
                                      const eng::ui::RectTransform& element);

    // The scroll view on this object, looked up again when missing.
    eng::ui::ScrollRect* ScrollRect();
    // The content's child nearest to the viewport's middle (the earlier one on a tie), or null.
    eng::ui::RectTransform* FindNearestChild();
    bool IsSnapping() const { return tween.IsActive(); }

    // Set in the template.
    bool dragEnabled = true;
    bool useSnap = false;
    float snapDuration = 0.25f;
    eng::Ease snapEase = eng::Ease::OutSine;
    float thresholdSwitchSnapDuration = 0.1f;
    float thresholdSwitchDragVector = 100;
    eng::Event<> OnDragEvent;
    eng::Event<eng::ui::RectTransform*> OnNearestChildChanged;

    glm::vec2 defaultNormalizePosition{0.0f};

private:
    eng::ui::RectTransform* Viewport();

    eng::Ref<eng::ui::ScrollRect> scrollRect;
    eng::Tween tween;
    double dragTime = 0;
    eng::Ref<eng::ui::RectTransform> beginDragNearestChild;
    eng::Ref<eng::ui::RectTransform> updateNearestChild;
};

}  // namespace selvane::keldwyn::ui
