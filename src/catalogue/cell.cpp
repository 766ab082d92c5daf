/*
 * Hands a custom item's operations over to handlers set elsewhere, and keeps a record's new mark
 * in step with the mark on its cell. Cell does no file work itself: it passes itself to two static
 * functions shared by all cells. NewItemUnlock finds its record by index through the published
 * Inventory, raises the mark in Start and drops it in NotNew.
 */
#include "catalogue/cell.h"

#include "catalogue/button_info.h"
#include "catalogue/inventory.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace plinthar {

// Does nothing for a cell without customData or while no handler is set. path goes by reference,
// so a handler can store the file it found for the next call.
void Cell::ChangeActiveself(bool value)
{
    if (customData && changeActiveself) changeActiveself(*this, path, value);
}

void Cell::EditItem()
{
    if (customData && editItem) editItem(*this);
}

void Cell::Describe(TypeBuilder<Cell>& t)
{
    t.Field("itemPrefab", &Cell::itemPrefab);
    t.Field("cellBg", &Cell::cellBg);
    t.Field("cellItem", &Cell::cellItem);
    t.Field("button", &Cell::button);
    t.Field("title", &Cell::title);
    t.Field("titleTranslator", &Cell::titleTranslator);
    t.Field("infoButton", &Cell::infoButton);
    t.Field("description", &Cell::description);
    t.Field("itemSprite", &Cell::itemSprite);
    t.Field("customSprite", &Cell::customSprite);
    t.Field("customEntity", &Cell::customEntity);
    t.Field("activeSelfToggle", &Cell::activeSelfToggle);
    t.Operation("EditItem", &Cell::EditItem);
}

// Looked up again on every call, so no pointer into items is kept. The default index -1 and an
// index past the end both give nullptr.
Item* NewItemUnlock::record() const
{
    Inventory* inv = Inventory::inventory;
    if (!inv || item < 0 || size_t(item) >= inv->items.size()) return nullptr;
    return &inv->items[size_t(item)];
}

void NewItemUnlock::Start()
{
    if (Item* rec = record()) rec->isNew = true;
    if (Transform* mark = transform().Find("New")) newTitle = &mark->gameObject();
    if (GameObject* mark = newTitle.Get()) mark->SetActive(true);
    if (!button) button = GetComponent<Button>();
    if (Button* b = button.Get()) {
        // The listener tests this Ref before the call, so a tap does nothing once the component is
        // gone.
        Ref<NewItemUnlock> self(this);
        b->onClick.AddListener([self] {
            if (self) self->NotNew();
        });
    }
}

void NewItemUnlock::NotNew()
{
    if (Item* rec = record()) rec->isNew = false;
    if (GameObject* mark = newTitle.Get()) mark->SetActive(false);
}

void NewItemUnlock::Describe(TypeBuilder<NewItemUnlock>& t)
{
    t.Field("item", &NewItemUnlock::item);
    t.Field("newTitle", &NewItemUnlock::newTitle);
    t.Field("button", &NewItemUnlock::button);
    t.Operation("NotNew", &NewItemUnlock::NotNew);
}

}  // namespace plinthar
