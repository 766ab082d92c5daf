#pragma once
// Cell: one catalogue cell (icon, title, button). NewItemUnlock marks a cell's
// item as new until it is tapped.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

class Image;
class Text;
class Button;
class Toggle;
class Sprite;
class ButtonInfo;
struct Item;

class Cell final : public Component {
public:
    Ref<GameObject> itemPrefab;     // the record's template
    Ref<Image> cellBg;
    Ref<Image> cellItem;            // the icon
    Ref<Button> button;
    Ref<Text> title;
    Ref<Text> titleTranslator;      // the title's localisation binding (none: plain title)
    Ref<ButtonInfo> infoButton;     // hover information
    std::string description;        // the record's localisation key (plain text for custom items)
    std::shared_ptr<Sprite> itemSprite;  // picture shown while dragging
    // Custom items (their cells come with the item loader).
    std::shared_ptr<Sprite> customSprite;
    bool customEntity = false;      // the custom item is a person
    Ref<Toggle> activeSelfToggle;

    static void Describe(TypeBuilder<Cell>& t);

private:
    std::string path;               // the custom item's file, once found
};

class NewItemUnlock final : public Component {
public:
    int item = -1;                  // index of the record in the catalogue
    Ref<GameObject> newTitle;       // the cell's child named "New"
    Ref<Button> button;

    /// Clears the record's new mark and hides the "New" mark.
    void NotNew();
    void Start() override;
    static void Describe(TypeBuilder<NewItemUnlock>& t);

private:
    Item* record() const;
};

}  // namespace plinthar
