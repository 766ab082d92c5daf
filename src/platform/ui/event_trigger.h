#pragma once
// Listener lists for pointer events on any UI object, for behaviour bound in
// data or added by code (a hover sound, a scale animation on press):
//   EventTrigger  enter, exit, down, up, click
//   DragTrigger   begin drag, drag, end drag, drop, scroll
// They are two components so that hover and press listeners do not take the
// drag away from a scroll view the object sits in.
#include "platform/core/component.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

template <class T> class TypeBuilder;

class EventTrigger final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    UiEvent<> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;

    /// The event being handled, while a listener runs (and the last one after).
    const PointerEventData& lastEvent() const { return last_; }

    void OnPointerEnter(const PointerEventData& e) override { last_ = e; onPointerEnter.Invoke(); }
    void OnPointerExit(const PointerEventData& e) override { last_ = e; onPointerExit.Invoke(); }
    void OnPointerDown(const PointerEventData& e) override { last_ = e; onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData& e) override { last_ = e; onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEventData& e) override { last_ = e; onPointerClick.Invoke(); }

    static void Describe(TypeBuilder<EventTrigger>& t);

private:
    PointerEventData last_;
};

class DragTrigger final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                          public IDropHandler, public IScrollHandler {
public:
    UiEvent<> onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;

    const PointerEventData& lastEvent() const { return last_; }

    void OnBeginDrag(const PointerEventData& e) override { last_ = e; onBeginDrag.Invoke(); }
    void OnDrag(const PointerEventData& e) override { last_ = e; onDrag.Invoke(); }
    void OnEndDrag(const PointerEventData& e) override { last_ = e; onEndDrag.Invoke(); }
    void OnDrop(const PointerEventData& e) override { last_ = e; onDrop.Invoke(); }
    void OnScroll(const PointerEventData& e) override { last_ = e; onScroll.Invoke(); }

    static void Describe(TypeBuilder<DragTrigger>& t);

private:
    PointerEventData last_;
};

}  // namespace plinthar
