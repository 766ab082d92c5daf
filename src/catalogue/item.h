#pragma once
// The catalogue record of one placeable item, and the catalogue categories.
// Records are game data (assets/data/catalogue.json, docs/catalogue.md); their
// order in the file is every item's catalogue number.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class GameObject;
class Sprite;

/// The tab an item is listed under; also written into custom item files.
enum class category : int32_t {
    Props = 0,
    Entity = 1,
    Energy = 2,
    Weapon = 3,
    Food = 4,
    Fluid = 5,  // has no tab
    Pyrotechnics = 6,
    Medicine = 7,
    Vehicle = 8,
    Cloth = 9,
};

/// One catalogue record. Every field is authored per item.
struct Item {
    category itemCategory = category::Props;
    std::string prefabName;                      // the item's identity: the name of its template
    Ref<GameObject> itemPrefab;                  // the template copied into the world; the template named prefabName when the file leaves it out
    std::string itemName;                        // plain display name
    std::string itemDescription;                 // plain description
    std::string localizationTag;                 // key of the localised title and description
    std::shared_ptr<Sprite> itemIco;             // icon in the cell
    std::shared_ptr<Sprite> dragIco;             // picture under the pointer while dragging; itemIco when none
    std::vector<std::shared_ptr<Sprite>> previewSprites;
    bool hasPartition = false;
    bool isClose = false;                        // locked until its secret mission is done
    std::string missionTextForUnlock;            // which mission unlocks the item
    bool isNew = false;                          // shown with the "New" mark (memory only)

    static void Describe(TypeBuilder<Item>& t);
};

/// The name of a category ("Props"), "" for a value outside the list.
const char* CategoryName(category c);

}  // namespace plinthar
