#pragma once
// What a UI pointer event carries, and the handler interfaces a component
// implements to receive more than enter and leave (which every Component has).
//
// The event system looks for handlers from the widget under the pointer up
// through its parents; the first object that has one receives the event.
// Screen positions are pixels with the origin at the lower-left corner, y up.
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace plinthar {

enum class PointerButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int pointerId = -1;                 // -1 the mouse, 0.. touch ids
    PointerButton button = PointerButton::Left;
    Vector2 position;                   // screen pixels, lower-left origin
    Vector2 delta;                      // pixels moved since the last event of this pointer
    Vector2 pressPosition;              // where the current press began
    Vector2 scrollDelta;                // wheel notches (y up positive) for scroll events
    int clickCount = 0;                 // presses in quick succession (double click = 2)
    double clickTime = 0;               // real time of the last press
    bool dragging = false;
    bool eligibleForClick = false;
    mutable bool used = false;          // a handler may mark the event as consumed
    Ref<GameObject> pointerEnter;       // topmost object under the pointer
    Ref<GameObject> pointerPress;       // object that received the press
    Ref<GameObject> pointerDrag;        // object receiving the drag
    Ref<GameObject> rawPointerPress;    // object hit by the press, handler or not
    void Use() const { used = true; }
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(const PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(const PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(const PointerEventData&) = 0; };
/// A drag starts after the pointer has moved a few pixels with the button held.
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(const PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(const PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(const PointerEventData&) = 0; };
/// Released over this object at the end of a drag that began elsewhere.
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(const PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(const PointerEventData&) = 0; };
/// Keyboard focus: the selected object receives keys and typed text.
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; virtual void OnDeselect() = 0; };
struct IKeyHandler {
    virtual ~IKeyHandler() = default;
    /// A key pressed while selected; names as the input layer has them ("Left", "Backspace", "A").
    virtual void OnKey(const char* key, bool ctrl, bool shift) = 0;
    /// Typed text (UTF-8) while selected.
    virtual void OnText(const char* utf8) = 0;
};

}  // namespace plinthar
