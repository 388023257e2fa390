/*
 * Finds the content child nearest to the viewport each frame and moves the content so that a
 * chosen child comes to the middle. A drag passes through three handlers: the first keeps the
 * nearest child, the second stamps the time, and the last picks that child, a neighbour or the new
 * nearest one and hands it to SnapTo. SnapTo writes either a normalised position or, for
 * unrestricted movement, the content's anchored position. One tween carries the animated moves, so
 * starting another replaces it, and while it runs Update keeps the view switched off.
 */
#include "game/Scripts/Canvas/Utils/ScrollRectTools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Layout.h"
#include "game/Scripts/Canvas/Utils/RectSpace.h"

namespace selvane::keldwyn::ui {

namespace {

// Children without a rectangle are left out, so a position in this list may differ from the
// child's index in the hierarchy; the order is kept, and OnEndDrag steps through it to find a
// neighbour.
std::vector<eng::ui::RectTransform*> ChildRects(const eng::ui::RectTransform& content) {
    std::vector<eng::ui::RectTransform*> out;
    for (eng::Object* child : content.Owner().Children())
        if (auto* rect = child->Get<eng::ui::RectTransform>()) out.push_back(rect);
    return out;
}

// The content, scaled, is larger than its viewport along the axis.
bool Overflows(const eng::ui::ScrollRect& view, int axis) {
    const eng::ui::RectTransform* content = view.content.Get();
    const eng::ui::RectTransform* viewport = content ? content->ParentRect() : nullptr;
    if (!viewport) return false;
    return viewport->GetRect().Size()[axis] <
           content->GetRect().Size()[axis] * content->Owner().LocalScale()[axis];
}

// The rectangle's centre differs from its pivot unless that is (0.5, 0.5): for an element 100 wide
// with pivot 0, the centre lies 50 to the right in its own units.
glm::vec2 CentreInCanvas(const eng::ui::RectTransform& rect) {
    return glm::vec2(rect.LocalToCanvas() * glm::vec3(rect.GetRect().Center(), 1.0f));
}

}  // namespace

eng::ui::ScrollRect* ScrollRectTools::ScrollRect() {
    if (!scrollRect) scrollRect = Owner().Get<eng::ui::ScrollRect>();
    return scrollRect.Get();
}

eng::ui::RectTransform* ScrollRectTools::Viewport() {
    eng::ui::ScrollRect* view = ScrollRect();
    if (!view) return nullptr;
    if (view->viewport) return view->viewport.Get();
    return Owner().Get<eng::ui::RectTransform>();
}

void ScrollRectTools::Awake() {
    if (!useSnap) return;
    eng::ui::ScrollRect* view = ScrollRect();
    if (!view) {
        eng::Log::Error("ScrollRectTools on " + Owner().Name() + " has no scroll view");
        return;
    }
    view->inertia = false;
    // Set before the snap, because SnapTo picks its method by movementType; when unrestricted, it
    // places the content by anchored position, which is not held to the 0 to 1 range.
    view->movementType = eng::ui::MovementType::Unrestricted;
    if (eng::ui::RectTransform* nearest = FindNearestChild()) SnapTo(*nearest, snapEase, 0);
}

void ScrollRectTools::Start() {
    if (eng::ui::ScrollRect* view = ScrollRect()) defaultNormalizePosition = view->NormalizedPosition();
}

void ScrollRectTools::Update() {
    if (eng::ui::ScrollRect* view = ScrollRect()) view->SetEnabled(dragEnabled && !IsSnapping());
    eng::ui::RectTransform* nearest = FindNearestChild();
    if (nearest != updateNearestChild.Get()) {
        updateNearestChild = nearest;
        OnNearestChildChanged.Invoke(nearest);
    }
}

void ScrollRectTools::OnDestroy() {
    tween.Kill();
}

eng::ui::RectTransform* ScrollRectTools::FindNearestChild() {
    eng::ui::ScrollRect* view = ScrollRect();
    eng::ui::RectTransform* viewport = Viewport();
    if (!view || !viewport || !view->content) return nullptr;
    // Pivots are compared, the same points SnapTo lines up in an unrestricted view, so a child it
    // has centred on both axes is at distance 0.
    const glm::vec2 middle = PivotInCanvas(*viewport);
    eng::ui::RectTransform* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (eng::ui::RectTransform* child : ChildRects(*view->content)) {
        const float distance = glm::length(PivotInCanvas(*child) - middle);
        if (distance < best) {
            best = distance;
            nearest = child;
        }
    }
    return nearest;
}

void ScrollRectTools::OnBeginDrag(eng::ui::PointerEventData&) {
    beginDragNearestChild = FindNearestChild();
}

void ScrollRectTools::OnDrag(eng::ui::PointerEventData&) {
    // Restamped at every drag event, so OnEndDrag measures the time since the last movement, not
    // the length of the drag.
    dragTime = GetWorld().GetTime().time;
    OnDragEvent.Invoke();
}

void ScrollRectTools::OnEndDrag(eng::ui::PointerEventData& e) {
    eng::ui::ScrollRect* view = ScrollRect();
    if (useSnap && view && view->content) {
        const glm::vec2 d = e.position - e.pressPosition;
        const bool farEnough = view->horizontal ? std::abs(d.x) > thresholdSwitchDragVector
                                                : view->vertical && std::abs(d.y) > thresholdSwitchDragVector;
        const bool quick = GetWorld().GetTime().time - dragTime < thresholdSwitchSnapDuration;
        eng::ui::RectTransform* begin = beginDragNearestChild.Get();
        eng::ui::RectTransform* nearest = FindNearestChild();
        // A swipe steps on only when the drag left the same child nearest; if another has already
        // reached the middle, that one is snapped to instead of stepping past it.
        if (begin && nearest && farEnough && quick && nearest == begin) {
            // With the default threshold of 100, d.x = -150 in a horizontal view gives 1, so child
            // 2 is followed by child 3; d.y = -150 in a vertical one gives -1.
            const int offset = view->horizontal ? (d.x < 0 ? 1 : -1) : (d.y < 0 ? -1 : 1);
            const std::vector<eng::ui::RectTransform*> children = ChildRects(*view->content);
            const auto at = std::find(children.begin(), children.end(), nearest) - children.begin();
            const auto index = std::clamp<std::ptrdiff_t>(at + offset, 0, std::ssize(children) - 1);
            SnapTo(*children[static_cast<std::size_t>(index)], snapEase, snapDuration);
        } else if (nearest) {
            SnapTo(*nearest, snapEase, snapDuration);
        }
    }
    beginDragNearestChild = nullptr;
}

void ScrollRectTools::SnapTo(eng::ui::RectTransform& target, eng::Ease ease, float duration) {
    eng::ui::ScrollRect* view = ScrollRect();
    if (!view || !view->content) return;
    eng::ui::RectTransform& content = *view->content;
    // The goal comes from where the children lie, so a pending layout change must be applied
    // before it is worked out.
    eng::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    tween.Kill();
    // Tween callbacks run in later frames, when the view may be gone, so they hold a reference and
    // check it on each call.
    const eng::Ref<eng::ui::ScrollRect> viewRef = view;
    eng::TweenManager& tweens = eng::TweenManager::Of(GetWorld());
    if (view->movementType != eng::ui::MovementType::Unrestricted) {
        const glm::vec2 goal = CalculateFocusedScrollPosition(*view, target);
        // Writing an axis whose content fits its viewport would pull the content to an edge.
        const glm::bvec2 moves(view->horizontal && Overflows(*view, 0),
                               view->vertical && Overflows(*view, 1));
        const auto write = [viewRef, moves](glm::vec2 p) {
            eng::ui::ScrollRect* v = viewRef.Get();
            if (!v) return;
            if (moves.x) v->SetHorizontalNormalizedPosition(p.x);
            if (moves.y) v->SetVerticalNormalizedPosition(p.y);
        };
        if (duration <= 0) {
            write(goal);
            return;
        }
        tween = tweens
                    .To([viewRef] { return viewRef ? viewRef->NormalizedPosition() : glm::vec2(0.0f); },
                        write, goal, duration)
                    .SetEase(ease)
                    .SetTarget(this);
        return;
    }
    eng::ui::RectTransform* viewport = Viewport();
    // A target at 700 and a viewport pivot at 400 give -300, a move left; under a parent scaled by
    // 2 that is -150 in anchored units. Axes that do not scroll are zeroed in canvas units, before
    // the conversion.
    glm::vec2 delta = PivotInCanvas(*viewport) - PivotInCanvas(target);
    if (!view->horizontal) delta.x = 0;
    if (!view->vertical) delta.y = 0;
    const glm::vec2 goal = content.anchoredPosition + CanvasDeltaToAnchored(content, delta);
    if (duration <= 0) {
        content.anchoredPosition = goal;
        return;
    }
    const eng::Ref<eng::ui::RectTransform> contentRef = &content;
    tween = tweens
                .To([contentRef] { return contentRef ? contentRef->anchoredPosition : glm::vec2(0.0f); },
                    [viewRef, contentRef](glm::vec2 p) {
                        if (viewRef && contentRef) contentRef->anchoredPosition = p;
                    },
                    goal, duration)
                .SetEase(ease)
                .SetTarget(this);
}

glm::vec2 ScrollRectTools::CalculateFocusedScrollPosition(const eng::ui::ScrollRect& scrollView,
                                                          const eng::ui::RectTransform& item) {
    glm::vec2 position = scrollView.NormalizedPosition();
    const eng::ui::RectTransform* content = scrollView.content.Get();
    // Being static, this takes the content's parent as the viewport, as Overflows does, so the
    // size checked there is the one used in the divisor below.
    const eng::ui::RectTransform* viewport = content ? content->ParentRect() : nullptr;
    if (!content || !viewport) return position;
    const glm::vec2 size = content->GetRect().Size();
    const glm::vec2 scale(content->Owner().LocalScale());
    const glm::vec2 view = viewport->GetRect().Size();
    // Measured from the content's lower-left corner.
    const glm::vec2 focus = CanvasToLocal(*content, CentreInCanvas(item)) + size * content->pivot;
    // For content 1000 wide in a view of 400 at scale 1, a centre at 500 gives (500 - 200) / 600 =
    // 0.5, and one at 100 gives -100 / 600, clamped to 0. It is called only for axes that
    // overflow, which keeps the divisor above 0.
    const auto axis = [&](int i) {
        return std::clamp((focus[i] * scale[i] - view[i] * 0.5f) / (size[i] * scale[i] - view[i]), 0.0f,
                          1.0f);
    };
    if (scrollView.horizontal && Overflows(scrollView, 0)) position.x = axis(0);
    if (scrollView.vertical && Overflows(scrollView, 1)) position.y = axis(1);
    return position;
}

void ScrollRectTools::ResetPosition() {
    if (eng::ui::ScrollRect* view = ScrollRect()) view->SetNormalizedPosition(defaultNormalizePosition);
}

void ScrollRectTools::GoToNormalizedPosition(glm::vec2 normalizedPosition) {
    // A running tween would overwrite the new position on its next step.
    tween.Kill();
    if (eng::ui::ScrollRect* view = ScrollRect())
        view->SetNormalizedPosition(glm::clamp(normalizedPosition, glm::vec2(0.0f), glm::vec2(1.0f)));
}

bool ScrollRectTools::HasElementInViewport(const eng::ui::RectTransform& element) {
    eng::ui::ScrollRect* view = ScrollRect();
    eng::ui::RectTransform* viewport = Viewport();
    if (!view || !viewport || !view->content) return false;
    return IsVisibleInScrollView(*viewport, *view->content, element);
}

bool ScrollRectTools::IsVisibleInScrollView(const eng::ui::RectTransform& scrollView,
                                            const eng::ui::RectTransform& content,
                                            const eng::ui::RectTransform& element) {
    const auto view = CornersInCanvas(scrollView);
    const glm::vec2 min = CanvasToLocal(content, view[0]);
    const glm::vec2 max = CanvasToLocal(content, view[2]);
    for (const glm::vec2 corner : CornersInCanvas(element)) {
        const glm::vec2 p = CanvasToLocal(content, corner);
        // With a view from 0 to 400 in content units, a page of the same size at 0 is visible,
        // while the next one, from 400 to 800, is not, because its left corners fall on the
        // excluded right edge.
        if (min.x <= p.x && p.x < max.x && min.y <= p.y && p.y < max.y) return true;
    }
    return false;
}

}  // namespace selvane::keldwyn::ui
