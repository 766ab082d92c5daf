#pragma once
// Cell: one catalogue cell (icon, title, button). NewItemUnlock marks a cell's
// item as new until it is tapped.
#include <functional>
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
struct ItemData;  // a custom item file's record (the creator's)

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
    // Custom items (their cells come with the item loader and the editor menu).
    std::shared_ptr<ItemData> customData;  // the item file's record
    std::shared_ptr<Sprite> customSprite;
    bool customEntity = false;      // the custom item is a person
    Ref<Toggle> activeSelfToggle;

    /// Shows (true) or hides the custom item in the catalogue: its file's
    /// activeSelf is rewritten when it differs. Bound to the cell's toggle.
    void ChangeActiveself(bool value);
    /// Opens the custom item in the item or the person creator. Bound to the edit button.
    void EditItem();

    /// What the two operations do, given by the creator subsystem that owns
    /// the item files. `path` is the cell's remembered file ("" until found).
    static inline std::function<void(Cell&, std::string& path, bool value)> changeActiveself;
    static inline std::function<void(Cell&)> editItem;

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
