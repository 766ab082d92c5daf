#pragma once
// The editor scene's panels: the item creator (a picture on top of a sample
// item, with traced or drawn collider shapes), the entity creator (nine
// body-part pictures on a built-in person) and the editor menu that lists the
// custom items, opens either creator and asks before leaving.
//
// Object paths (for scripts): "Editor/Menu/NewItem", "Editor/Menu/NewPerson",
// "Editor/Menu/Exit", "Editor/Menu/List/Viewport/Content/<file>Row" (a custom Cell with
// the visibility toggle "Shown" and the button "Edit");
// "Editor/ItemEditing", "Editor/PersonEditing" (what is edited, in the direct-edit state);
// "Editor/Item/Picture", "Editor/Item/Icon", "Editor/Item/Name",
// "Editor/Item/Description", "Editor/Item/Category", "Editor/Item/PixelSize",
// "Editor/Item/Mass", "Editor/Item/Trace", "Editor/Item/AddPolygon",
// "Editor/Item/AddCircle", "Editor/Item/AddBox", "Editor/Item/Test",
// "Editor/Item/Save", "Editor/Samples/List/Viewport/Content/<prefab>Sample";
// "Editor/Person/Part0" .. "Editor/Person/Part8", "Editor/Person/Bones",
// "Editor/Person/Name", "Editor/Person/Test", "Editor/Person/Save",
// "Editor/Person/Templates/Viewport/Content/<prefab>Template",
// "Editor/Slot/Picture", "Editor/Slot/PixelSize", "Editor/Slot/Trace", "Editor/Slot/Close";
// "Editor/Back" leaves test mode.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/item.h"
#include "core/world/published.h"
#include "creator/item_file.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class Cell;
class Dropdown;
class Image;
class InputField;
class Slider;
class SpriteRenderer;
class Sprite;
class Text;
class Toggle;
class Transform;

/// Where a chosen picture comes from: the file picker, then decoding. A file
/// that is no picture (or too big) is told in a notification and changes nothing.
void PickPicture(Component& owner, std::function<void(std::shared_ptr<Sprite>)> done);

/// The HUD and the catalogue show while an item is tried out, and hide in the editor.
void ShowHud(bool on);

class ItemCreator final : public Component {
public:
    static inline Published<ItemCreator> Instance;
    std::vector<Ref<GameObject>> creatorPanel;  // flipped by TurnCreator
    std::vector<Ref<GameObject>> buttons;       // [0]: leaves test mode
    Ref<GameObject> editableObject;             // the preview in the world
    Ref<SpriteRenderer> previewImage;
    Ref<Image> loadedTexture, icon;
    Ref<InputField> itemName, itemDesc;
    Ref<Slider> pixelSize, massSlider;
    Ref<Text> pixelSizeText, massText;
    Ref<Dropdown> categoriesDropdown;
    Ref<Toggle> bakeToggle;
    Ref<Transform> samplesContent;
    std::string objectName = "Untitled";
    bool rebakeColliders = false;
    std::string currentSample;                  // prefabName of the chosen sample
    category currentCategory = category::Props;
    std::string folder;                         // where items are saved (the custom items folder)

    std::shared_ptr<Sprite> selectedSprite() const;
    void SetSelectedSprite(std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> iconSprite() const { return iconSprite_; }

    void ChangeItem(const Item& sample);
    void ChooseSample(const std::string& prefabName);
    void LoadTexture(bool changeScreen);
    void LoadTextureOp() { LoadTexture(false); }
    void LoadIcon();
    void ChangeName(const std::string& name);
    void SetCategory();
    void ChangePixelSize();
    void ChangeMass();
    void ChangeBaking(bool value);
    void ColliderSettings(bool value);
    void TurnTestMode(bool value);
    void StartTest() { TurnTestMode(true); }
    void StopTest() { TurnTestMode(false); }
    GameObject* CreateItem();
    void TurnCreator();
    void HandleSave();
    /// Writes the item file; false when the name cannot be a file name or the write failed.
    bool SaveItem();
    void LoadItem(const ItemData& data);
    void ClearValues();
    /// The record SaveItem writes.
    ItemData Record() const;
    bool testMode() const { return testMode_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<ItemCreator>& t);

private:
    std::shared_ptr<Sprite> iconSprite_;  // none: the item picture is the icon
    Vector3 savedCameraPos_;
    float savedCameraOrtho_ = 0;
    bool testMode_ = false;
};

/// One body-part picture slot of the entity creator.
struct EntitySprite {
    std::shared_ptr<Sprite> loadedSprite;
    bool bakeCollision = true;
    Ref<Image> editableImage;
};

class EntityCreator final : public Component {
public:
    static inline Published<EntityCreator> Instance;
    std::vector<EntitySprite> entitySprites = std::vector<EntitySprite>(9);
    std::vector<Ref<GameObject>> screens;     // flipped by TurnScreens
    Ref<GameObject> partSettings;             // the slot panel
    Ref<Image> currentImage, icon;
    Ref<Slider> pixelPerUnit;
    Ref<Text> pixelPerUnitText;
    Ref<Toggle> rebakeCollision, hideBones;
    Ref<InputField> entityName, entityDesc;
    Ref<GameObject> testModeButton;
    Vector3 spawnPosition{0, 1.5f, 0};
    Ref<Transform> templateContent;
    std::string objectName = "Untitled";
    std::string selectedTemplate;             // prefabName of the chosen person
    std::string folder;
    int openSlot = -1;

    void ChooseTemplate(const Item& item);
    void PartSettings(int slot);
    void ClosePartSettings();
    void LoadTexture(int slot);
    void LoadOpenSlot() { LoadTexture(openSlot); }
    void LoadIcon();
    void SetPixelsPerUnit(int slot, float value);
    void ChangeName(const std::string& name);
    void TestMode(bool value);
    void StartTest() { TestMode(true); }
    void StopTest() { TestMode(false); }
    GameObject* CreateEntity();
    void TurnScreens();
    void HandleSave();
    bool SaveEntity();
    void LoadItem(const ItemData& data);
    void ClearValues();
    ItemData Record() const;

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<EntityCreator>& t);

private:
    std::shared_ptr<Sprite> iconSprite_;
    Vector3 savedCameraPos_;
    float savedCameraOrtho_ = 0;
};

class EditorMenu final : public Component {
public:
    /// One object of a creator's initial state and whether it shows there.
    struct InitialActive {
        Ref<GameObject> obj;
        bool activeStatus = false;
    };

    static inline Published<EditorMenu> Instance;
    Ref<ItemCreator> itemCreator;
    Ref<EntityCreator> entityCreator;
    // Set up by the editor scene.
    std::vector<InitialActive> itemInitial, entityInitial;  // each creator's state when the editor opens
    std::vector<Ref<GameObject>> itemEditor, entityEditor;  // each creator's panels
    /// Six objects each: how a saved item is edited. Entries 0, 2, 3 and 5
    /// show, 1 and 4 (the sample list and the menu) hide.
    std::vector<Ref<GameObject>> itemEditorDirectly, entityEditorDirectly;
    Ref<GameObject> menu;                                   // the list panel
    Ref<Transform> itemsContent;
    std::string folder;

    void TurnItemEditor(bool value);
    void TurnEntityEditor(bool value);
    void NewItem();
    void NewPerson();
    void ItemInitialState();
    void EntityInitialState();
    void InitialState();
    void ActiveItemDirectly();
    void ActiveEntityDirectly();
    void ListItems();
    /// Adds one editable cell to the list; the cell or nullptr.
    Cell* InitializeItem(const ItemData& data, const std::string& file);
    /// Opens a listed item (by file name without ".item") in the creator that fits it.
    void Edit(const std::string& file);
    /// Loads a record into its creator and shows that creator in its direct-edit state.
    void EditRecord(const ItemData& data);
    void HandleExit();
    void OpenFolder();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<EditorMenu>& t);

private:
    void ShowEditing(const std::string& panel, const ItemData& data);
};

/// A custom cell's visibility toggle: finds the item's file (remembered in
/// `path`), rewrites its activeSelf and shows or hides the item's catalogue cell.
void ChangeCustomActiveself(Cell& cell, std::string& path, bool value);

/// The editor scene ("ItemEditor"): the ground world with the editor panels.
void RegisterEditorScene();

}  // namespace plinthar
