/*
 * Registers the fields of a catalogue record by name and turns a category value into its text.
 */
#include "catalogue/item.h"

#include "platform/core/game_object.h"
#include "platform/render/texture.h"

namespace plinthar {

void Item::Describe(TypeBuilder<Item>& t)
{
    t.Field("itemCategory", &Item::itemCategory);
    t.Field("prefabName", &Item::prefabName);
    t.Field("itemPrefab", &Item::itemPrefab);
    t.Field("itemName", &Item::itemName);
    t.Field("itemDescription", &Item::itemDescription);
    t.Field("localizationTag", &Item::localizationTag);
    t.Field("itemIco", &Item::itemIco);
    t.Field("dragIco", &Item::dragIco);
    t.Field("previewSprites", &Item::previewSprites);
    t.Field("hasPartition", &Item::hasPartition);
    t.Field("isClose", &Item::isClose);
    t.Field("missionTextForUnlock", &Item::missionTextForUnlock);
    t.Field("isNew", &Item::isNew);
}

const char* CategoryName(category c)
{
    static const char* const names[] = {"Props", "Entity", "Energy", "Weapon", "Food",
                                        "Fluid", "Pyrotechnics", "Medicine", "Vehicle", "Cloth"};
    // The names sit in enum order, so a new category needs its name at the same index. The check
    // covers values read from data: 6 gives "Pyrotechnics", while 10 or -1 gives "" instead of
    // reading outside the table.
    int i = int(c);
    return i >= 0 && i < 10 ? names[i] : "";
}

}  // namespace plinthar
