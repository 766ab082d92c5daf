/*
 * Registers the listener lists of the two trigger components by name, so that data can bind to
 * them. The handlers store the event before they invoke a list, which lets a listener without
 * arguments read it through lastEvent.
 */
#include "platform/ui/event_trigger.h"

#include "platform/core/type_registry.h"

namespace plinthar {

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t)
{
    t.Field("onPointerEnter", &EventTrigger::onPointerEnter);
    t.Field("onPointerExit", &EventTrigger::onPointerExit);
    t.Field("onPointerDown", &EventTrigger::onPointerDown);
    t.Field("onPointerUp", &EventTrigger::onPointerUp);
    t.Field("onPointerClick", &EventTrigger::onPointerClick);
}

void DragTrigger::Describe(TypeBuilder<DragTrigger>& t)
{
    t.Field("onBeginDrag", &DragTrigger::onBeginDrag);
    t.Field("onDrag", &DragTrigger::onDrag);
    t.Field("onEndDrag", &DragTrigger::onEndDrag);
    t.Field("onDrop", &DragTrigger::onDrop);
    t.Field("onScroll", &DragTrigger::onScroll);
}

}  // namespace plinthar
