#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng::ui {

// One pointer (the mouse, id -1, or a finger) as the event system sees it.
struct PointerEventData {
    int pointerId = -1;
    glm::vec2 position{0.0f};  // screen pixels, y up
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    Ref<Object> pointerEnter;     // the top element under the pointer
    Ref<Object> pointerPress;     // what received the press (down or click handler)
    Ref<Object> rawPointerPress;  // the element under the pointer at the press
    Ref<Object> pointerDrag;      // what receives the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

// Handlers: components implement the ones they need. An event goes to the first object, from the
// element under the pointer up through its parents, that has an active component handling it, and
// to every such component on that object.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Enter and exit go to every object the pointer enters or leaves, the element and its parents.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// A release over the element whose click handler got the press.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Pointer events as observer lists, for bindings made in templates or by code.
class PointerEvents : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    Event<PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onPointerClick;
    Event<PointerEventData&> onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

// The first object from `o` up through its parents with an active component of interface T.
template <class T>
Object* FindHandler(Object* o) {
    for (; o; o = o->Parent()) {
        for (T* h : o->GetAll<T>()) {
            if (auto* c = dynamic_cast<Component*>(h); c && c->IsActive()) return o;
        }
    }
    return nullptr;
}

// Calls fn on every active component of interface T on `o`; false when there was none.
template <class T, class F>
bool Deliver(Object* o, F&& fn) {
    if (!o) return false;
    bool any = false;
    for (T* h : o->GetAll<T>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (!c || !c->IsActive()) continue;
        fn(*h);
        any = true;
    }
    return any;
}

}  // namespace eng::ui
