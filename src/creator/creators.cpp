/*
 * Runs the item editor, the person editor and the menu that switches between them. ItemCreator and
 * EntityCreator keep the edited state in fields and widgets; Record gathers it into an ItemData
 * for WriteRecord to save, and LoadItem spreads a record back. Drawn shapes stay with
 * ColliderManager and are fetched through Collect when needed. EditorMenu lists the item files as
 * rows, and EditRecord chooses the editor by isEntity. Picker, dialog and button callbacks run
 * later, so they hold a Ref to their owner and test it before use.
 */
#include "creator/creators.h"

#include <cmath>
#include <cstdio>

#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "core/dialogs/information_dialogue.h"
#include "core/dialogs/notification.h"
#include "core/hud/hud_canvas.h"
#include "core/hud/ui_manager.h"
#include "core/world/physical_object.h"
#include "creator/collider_editor.h"
#include "creator/item_build.h"
#include "creator/item_loader.h"
#include "living/human_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// Chosen pictures larger than this are refused before they are read.
constexpr int64_t kMaxPictureFileBytes = int64_t(64) << 20;

// The category dropdown is the item loader's: its entries are the loader's category list.
category CategoryAt(int index)
{
    // Props is the answer when no loader exists.
    category c = category::Props;
    if (ItemLoader* loader = ItemLoader::Instance) loader->GetCategory(index, c);
    return c;
}

int CategoryIndex(category c)
{
    // Without a loader the first dropdown entry, index 0, is used.
    int index = 0;
    if (ItemLoader* loader = ItemLoader::Instance) loader->GetCategoryValue(c, index);
    return index;
}

/// Sets the category dropdown: the loader's when there is one, else the creator's own.
void ShowCategory(Dropdown* own, int index, bool notify)
{
    ItemLoader* loader = ItemLoader::Instance;
    // A notified change goes through the loader when it has a dropdown. Silent changes are written
    // to the dropdown itself below, so that loading a record does not set off the change
    // listeners.
    if (loader && loader->categoriesDropdown && notify) return loader->SetCategoryValue(index);
    Dropdown* d = loader && loader->categoriesDropdown ? loader->categoriesDropdown.Get() : own;
    if (!d) return;
    if (notify) d->SetValue(index);
    else d->SetValueWithoutNotify(index);
}

void Tell(const std::string& key, NotificationType type = NotificationType::Warning)
{
    // The log gets the untranslated key and the player the translated text; in a scene without a
    // Notification the log is all that remains.
    Log::Info(key);
    if (Notification* n = Notification::controller) n->CallNotification(Text::Translate(key), type);
}


Camera* GameCameraNow()
{
    // The spawner's camera has priority over the main camera, and the result can still be null, so
    // callers test it.
    if (Spawner* s = Spawner::Instance; s && s->cam) return s->cam.Get();
    return Camera::main();
}

/// Asks before `save` replaces an existing file; saves at once otherwise.
void SaveAsking(const std::string& file, std::function<void()> save)
{
    InformationDialogue* d = InformationDialogue::Instance;
    // With no dialogue in the scene there is nobody to ask and an existing file is replaced.
    // Otherwise the function returns before the answer, and save may run much later or not at all,
    // so it must not capture plain pointers.
    if (!Files::FileExists(file) || !d) return save();
    d->ShowInformation("file exists");
    d->ConfigureButtons("yes", "no");
    d->ConfigureButtons(true, true);
    Ref<InformationDialogue> ref(d);
    if (Button* yes = d->positive())
        yes->onClick.AddListener([save, ref] {
            // Closed first: saving opens the window again to say it is saved.
            if (ref) ref->EnableWindow(false);
            save();
        });
    if (Button* no = d->negative())
        no->onClick.AddListener([ref] {
            if (ref) ref->EnableWindow(false);
        });
}

void ShowSaved()
{
    InformationDialogue* d = InformationDialogue::Instance;
    if (!d) return;
    d->ShowInformation("Item Saved");
    d->ConfigureButtons("ok", "no");
    // A message to confirm has one button; the second is labelled above but switched off here.
    d->ConfigureButtons(true, false);
    Ref<InformationDialogue> ref(d);
    if (Button* ok = d->positive())
        ok->onClick.AddListener([ref] {
            if (ref) ref->EnableWindow(false);
        });
}

/// Writes a creator's record, tells the player, and lists the item everywhere.
bool WriteRecord(const std::string& folder, const std::string& typedName, const ItemData& data)
{
    // The file is named after the typed name and not after data.itemName, which Record replaces
    // with "Untitled" when the name is empty.
    const std::string file = ItemSaving::FileFor(folder, typedName);
    if (file.empty()) {
        Tell("This name cannot be used for an item");
        return false;
    }
    if (!ItemSaving::WriteItemFile(file, data)) {
        Tell("The item could not be saved");
        return false;
    }
    ShowSaved();
    Log::Info(data.itemName + " succesfully saved");
    // Both lists are rebuilt after the write has succeeded, so that they pick up the new file.
    if (ItemLoader* loader = ItemLoader::Instance) loader->ReInitializeItems();
    if (EditorMenu* menu = EditorMenu::Instance) menu->ListItems();
    return true;
}

const Item* RecordNamed(const std::string& prefabName)
{
    // The result points into the inventory's own list and holds only while that list is unchanged,
    // so use it at once. The comparison is exact and the first match wins; with no inventory or no
    // match the result is null.
    if (Inventory* inv = Inventory::inventory)
        for (const Item& it : inv->items)
            if (it.prefabName == prefabName) return &it;
    return nullptr;
}

void SetSliderText(Text* t, float v, bool whole)
{
    if (!t) return;
    char buf[32];
    // Whole values are for pixels per unit and two decimals for mass: 100 becomes "100" and 1.256
    // becomes "1.26".
    std::snprintf(buf, sizeof buf, whole ? "%.0f" : "%.2f", double(v));
    t->SetText(buf);
}

}  // namespace

void ShowHud(bool on)
{
    if (HudCanvas* hud = FindObjectOfType<HudCanvas>(); hud && hud->hud) hud->hud->SetActive(on);
    if (Inventory* inv = Inventory::inventory; inv && inv->propsPanel) {
        // The panel sits somewhere inside the inventory's interface, so the loop climbs to the
        // topmost ancestor and switches that whole tree, not the panel alone.
        Transform* root = inv->propsPanel.Get();
        while (root->parent()) root = root->parent();
        root->gameObject().SetActive(on);
    }
}

// Lets the player choose an image and hands it on decoded. The work is asynchronous: done is
// called later, and only with a usable sprite, so callers need no null check on it. On cancel, on
// an oversized or unreadable file, or when a picker is already open, it is not called.
void PickPicture(Component& owner, std::function<void(std::shared_ptr<Sprite>)> done)
{
    if (FilePicker::IsBusy()) return;
    FilePicker::Pick(
        "image/*",
        [done](const std::string& path) {
            if (path.empty()) {
                Log::Info("Operation cancelled");
                return;
            }
            const int64_t size = Files::FileSize(path);
            Bytes bytes;
            // The size test stands before the read in the same condition, so an oversized file
            // never enters memory. The limit is 64 * 1048576 = 67108864 bytes, and a file of
            // exactly that size passes.
            if (size > kMaxPictureFileBytes || !Files::ReadBytes(path, bytes)) {
                Tell("This picture cannot be used");
                return;
            }
            std::string error;
            // Chosen pictures start at 100 pixels per unit; the sliders change that afterwards.
            std::shared_ptr<Sprite> sprite = DecodePicture(bytes, 100, &error);
            if (!sprite) {
                Log::Warning("Picture " + path + " is refused: " + error);
                Tell("This file is not a picture that can be used");
                return;
            }
            done(std::move(sprite));
        },
        Ref<Component>(&owner));
}

// ---- item creator ------------------------------------------------------------------------

void ItemCreator::Awake()
{
    Instance.Publish(this);
    // A folder that is already set is kept; the common item folder is the default.
    if (folder.empty()) folder = ItemSaving::path();
}

void ItemCreator::OnDestroy() { Instance.Withdraw(this); }

void ItemCreator::Start()
{
    // Makes the preview object the parent of drawn shapes. It has to happen before the first shape
    // is added, or that shape ends up without a parent and its offsets are world positions.
    if (ColliderManager* m = ColliderManager::Instance; m && editableObject) m->currentObject = &editableObject->transform();
    Inventory* inv = Inventory::inventory;
    Transform* content = samplesContent.Get();
    if (inv && content) {
        for (const Item& rec : inv->items) {
            // A record with neither a prefab nor a template cannot be copied for a test, so it is
            // not offered as a sample.
            if (!rec.itemPrefab && !Templates::Find(rec.prefabName)) continue;
            GameObject* cell = UiFactory::Button(&content->gameObject(), rec.prefabName + "Sample", "", {0.5f, 1}, {0, 0}, {96, 96});
            if (auto* img = cell->GetComponent<Image>()) img->color = UiStyle::paper;
            GameObject* pic = UiFactory::Panel(cell, "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80});
            if (auto* img = pic->GetComponent<Image>()) {
                img->sprite = rec.itemIco ? rec.itemIco->path : "";
                img->imageType = ImageType::Simple;
                img->preserveAspect = true;
                // The icon lies on top of the button, so it must let the pointer through for the
                // button to get the click.
                img->raycastTarget = false;
            }
            Ref<ItemCreator> self(this);
            // Copied by value, because the listener outlives this pass of the loop and must not
            // refer to the inventory's record.
            const std::string name = rec.prefabName;
            if (auto* b = cell->GetComponent<Button>())
                b->onClick.AddListener([self, name] {
                    if (self) self->ChooseSample(name);
                });
        }
    }
    // Gives a fresh editor a starting sample: the first Props record with a template. A sample
    // chosen earlier, for example by LoadItem, is left alone.
    if (currentSample.empty() && inv)
        for (const Item& rec : inv->items)
            if (rec.itemCategory == category::Props && Templates::Find(rec.prefabName)) {
                ChooseSample(rec.prefabName);
                break;
            }
}

// The preview renderer is where the chosen picture lives; there is no separate field. Without
// previewImage the creator has no picture, and SaveItem refuses to save.
std::shared_ptr<Sprite> ItemCreator::selectedSprite() const { return previewImage ? previewImage->sprite : nullptr; }

void ItemCreator::SetSelectedSprite(std::shared_ptr<Sprite> sprite)
{
    if (SpriteRenderer* r = previewImage.Get()) r->sprite = sprite;
    if (Image* img = loadedTexture.Get()) img->runtimeSprite = sprite;
    if (Slider* s = pixelSize.Get(); s && sprite) {
        // Set silently, because a notified change would lead back into resizing the sprite that
        // has just been set.
        s->SetValueWithoutNotify(sprite->pixelsPerUnit);
        SetSliderText(pixelSizeText.Get(), s->value, true);
    }
}

void ItemCreator::ChooseSample(const std::string& prefabName)
{
    // An unknown name leaves the current sample and picture as they are.
    if (const Item* rec = RecordNamed(prefabName)) ChangeItem(*rec);
}

// Takes over a sample's icon, name and category. The name and description typed by the player are
// not touched.
void ItemCreator::ChangeItem(const Item& sample)
{
    ShowCategory(categoriesDropdown.Get(), 0, true);
    currentCategory = CategoryAt(0);
    std::shared_ptr<Sprite> icon = sample.itemIco;
    if (icon && icon->texture) {
        // The sample's icon becomes a picture of its own (packed icons share a page).
        Bytes png = EncodePicture(icon);
        // If the round trip through PNG fails, the shared icon is used as it is.
        if (auto own = DecodePicture(png, icon->pixelsPerUnit)) icon = own;
    }
    if (icon) SetSelectedSprite(icon);
    currentSample = sample.prefabName;
    // The category was put on the first entry above; an Entity sample moves it on to the second.
    // This relies on the order of the loader's category list.
    if (sample.itemCategory == category::Entity) {
        ShowCategory(categoriesDropdown.Get(), 1, true);
        currentCategory = CategoryAt(1);
    }
}

void ItemCreator::LoadTexture(bool)
{
    Ref<ItemCreator> self(this);
    PickPicture(*this, [self](std::shared_ptr<Sprite> sprite) {
        if (self) self->SetSelectedSprite(std::move(sprite));
    });
}

void ItemCreator::LoadIcon()
{
    Ref<ItemCreator> self(this);
    PickPicture(*this, [self](std::shared_ptr<Sprite> sprite) {
        if (!self) return;
        // Kept apart from the preview picture. While it is null, Record uses the item's texture as
        // the icon.
        self->iconSprite_ = sprite;
        if (Image* img = self->icon.Get()) img->runtimeSprite = sprite;
    });
}

void ItemCreator::ChangeName(const std::string& name) { objectName = name; }

void ItemCreator::SetCategory()
{
    ItemLoader* loader = ItemLoader::Instance;
    Dropdown* d = loader && loader->categoriesDropdown ? loader->categoriesDropdown.Get() : categoriesDropdown.Get();
    // Converts the dropdown's index through the loader's list; without a dropdown the category
    // stays as it was.
    if (d) currentCategory = CategoryAt(d->value);
}

void ItemCreator::ChangePixelSize()
{
    Slider* s = pixelSize.Get();
    if (!s) return;
    // Rounded to a whole number of at least 1, since Record stores an integer: 49.6 gives 50, and
    // 0.3 rounds to 0 and is raised to 1. A higher value makes the picture smaller: 200 pixels are
    // 2 units wide at 100 and 4 units at 50.
    const float ppu = std::max(1.0f, std::round(s->value));
    if (SpriteRenderer* r = previewImage.Get(); r && r->sprite) r->sprite = Resized(r->sprite, ppu);
    SetSliderText(pixelSizeText.Get(), ppu, true);
}

void ItemCreator::ChangeMass()
{
    if (Slider* s = massSlider.Get()) SetSliderText(massText.Get(), s->value, false);
}

void ItemCreator::ChangeBaking(bool value)
{
    rebakeColliders = value;
    if (ColliderManager* m = ColliderManager::Instance) {
        // Drawn shapes are hidden while tracing is on but not deleted, so switching it off brings
        // them back.
        m->CollidersActive(!value);
        m->ContentActive(!value);
    }
}

void ItemCreator::ColliderSettings(bool value)
{
    // While tracing is on the shapes stay hidden, whatever this panel asks for.
    if (rebakeColliders) return;
    if (ColliderManager* m = ColliderManager::Instance) {
        m->CollidersActive(value);
        m->ContentActive(value);
    }
}

// Builds the test copy from the sample's template with the current picture, mass and shapes.
// Returns null, with the panels untouched, when there is no sample or preview object. On success
// it also flips the creator panels, so a caller must flip them back once, as TurnTestMode does.
GameObject* ItemCreator::CreateItem()
{
    GameObject* sample = SampleTemplate(currentSample);
    if (!sample || !editableObject) {
        Tell("Choose a sample item first");
        return nullptr;
    }
    GameObject* copy = Instantiate(sample, editableObject->transform().position(), 0);
    // Gives the copy exactly the template's name, whatever name the copying produced.
    copy->name = sample->name;
    ItemAPI::FilterComponents(*copy);
    // The copy shows the picture at the size the preview has.
    copy->transform().SetLocalScale({1, 1, 1});
    if (std::shared_ptr<Sprite> picture = selectedSprite()) {
        // The renderer and the mask must get the same picture, or the mask would still cut to the
        // sample's outline.
        if (auto* sr = copy->GetComponent<SpriteRenderer>()) sr->sprite = picture;
        if (auto* mask = copy->GetComponent<SpriteMask>()) mask->sprite = picture;
    }
    // A mass of zero or less means no choice was made, and the template's mass stays.
    if (Slider* m = massSlider.Get(); m && m->value > 0) {
        if (auto* body = copy->GetComponent<Rigidbody2D>()) body->SetMass(m->value);
        // PhysicalObject keeps its own starting mass next to the body's, so both are set to the
        // same value.
        if (auto* po = copy->GetComponent<PhysicalObject>()) po->startMass = m->value;
    }
    const CollidersData shapes = ColliderManager::Instance ? ColliderManager::Instance->Collect() : CollidersData{};
    // Either the collision comes from the picture or from the drawn shapes, never from both.
    if (rebakeColliders) ItemAPI::SetCollision(*copy);
    else ItemAPI::ApplyShapes(*copy, shapes);
    TurnCreator();
    return copy;
}

// Flips each panel instead of setting a state, so two calls restore the mixture that was there
// before, and an odd call out leaves it reversed.
void ItemCreator::TurnCreator()
{
    for (const Ref<GameObject>& p : creatorPanel)
        if (p) p->SetActive(!p->activeSelf());
}

void ItemCreator::TurnTestMode(bool value)
{
    Camera* cam = GameCameraNow();
    if (value) {
        // A second start would flip the panels back and overwrite the saved camera with the one in
        // use during the test.
        if (testMode_) return;
        if (cam) {
            savedCameraPos_ = cam->transform().position();
            savedCameraOrtho_ = cam->orthographicSize;
        }
        // When no copy could be made the editor stays as it is, and since testMode_ is still off a
        // later stop does nothing.
        if (!CreateItem()) return;
        testMode_ = true;
        ShowHud(true);
        if (ColliderManager* m = ColliderManager::Instance) m->CollidersActive(false);
        if (editableObject) editableObject->SetActive(false);
        if (!buttons.empty() && buttons[0]) buttons[0]->SetActive(true);
        return;
    }
    if (!testMode_) return;
    testMode_ = false;
    ShowHud(false);
    // Camera control is off while the saved view is put back, and on again at the very end, so
    // that pointer input cannot move the view in between.
    Spawner::SetCameraMovement(false);
    if (cam) {
        cam->transform().SetPosition(savedCameraPos_);
        // A saved size of zero means there was no camera to save from, so the present zoom is
        // kept.
        if (savedCameraOrtho_ > 0) cam->orthographicSize = savedCameraOrtho_;
    }
    if (!buttons.empty() && buttons[0]) buttons[0]->SetActive(false);
    if (UIManager* ui = UIManager::Instance) ui->ClearWorld();
    // Undoes the flip made by CreateItem.
    TurnCreator();
    if (editableObject) editableObject->SetActive(true);
    // When tracing is on the shapes were hidden before the test and stay so.
    if (ColliderManager* m = ColliderManager::Instance; m && !rebakeColliders) m->CollidersActive(true);
    Spawner::SetCameraMovement(true);
}

ItemData ItemCreator::Record() const
{
    ItemData d;
    d.itemName = objectName.empty() ? "Untitled" : objectName;
    d.itemDescription = itemDesc ? itemDesc->text : "";
    d.sampleName = currentSample;
    d.itemCategory = currentCategory;
    std::shared_ptr<Sprite> picture = selectedSprite();
    // The record holds a whole number, so the sprite's value is rounded; 100 stands in when there
    // is no picture.
    d.pixelsPerUnit = picture ? int32_t(std::lround(picture->pixelsPerUnit)) : 100;
    d.rebakeColliders = rebakeColliders;
    d.activeSelf = true;
    // Shapes are stored even when tracing is on, so they are still there if the player later edits
    // the item and turns it off.
    if (ColliderManager* m = ColliderManager::Instance) d.collidersData = m->Collect();
    d.texture = EncodePicture(picture);
    d.icon = iconSprite_ ? EncodePicture(iconSprite_) : d.texture;
    return d;
}

void ItemCreator::HandleSave()
{
    const std::string file = ItemSaving::FileFor(folder, objectName);
    if (file.empty()) return Tell("This name cannot be used for an item");
    Ref<ItemCreator> self(this);
    // The state is gathered when the player has answered, not when save was pressed, since
    // SaveItem calls Record itself.
    SaveAsking(file, [self] {
        if (self) self->SaveItem();
    });
}

bool ItemCreator::SaveItem()
{
    if (!selectedSprite()) {
        Tell("Choose a picture first");
        return false;
    }
    // Without a template the saved item could not be built, so the sample is checked before
    // anything is written.
    if (!SampleTemplate(currentSample)) {
        Tell("Choose a sample item first");
        return false;
    }
    return WriteRecord(folder, objectName, Record());
}

// Fills the editor from a record. Widgets are set silently throughout, so their listeners do not
// write half-loaded values back. Parts that cannot be restored, such as an unreadable picture or
// an unknown sample, keep their former value.
void ItemCreator::LoadItem(const ItemData& data)
{
    if (auto picture = DecodePicture(data.texture, float(data.pixelsPerUnit))) SetSelectedSprite(picture);
    if (Slider* s = pixelSize.Get()) s->SetValueWithoutNotify(float(data.pixelsPerUnit));
    objectName = data.itemName;
    if (InputField* f = itemName.Get()) f->SetTextWithoutNotify(data.itemName);
    if (InputField* f = itemDesc.Get()) f->SetTextWithoutNotify(data.itemDescription);
    // Unlike the main picture, an icon that cannot be decoded clears the old one; a later save
    // then uses the texture as the icon.
    iconSprite_ = DecodePicture(data.icon, 100);
    if (Image* img = icon.Get()) img->runtimeSprite = iconSprite_;
    if (RecordNamed(data.sampleName)) currentSample = data.sampleName;
    currentCategory = data.itemCategory;
    // The category itself is already set from the record; this merely brings the dropdown into
    // line with it.
    ShowCategory(categoriesDropdown.Get(), CategoryIndex(data.itemCategory), false);
    if (ColliderManager* m = ColliderManager::Instance) {
        // Shapes of the item edited before must go first, or they would be saved into this one.
        m->ClearColliders();
        for (const BoxData& b : data.collidersData.boxCollider) {
            // The add call makes a default box of side 1 with handles, outline and list row; the
            // recorded measures are then written over it through lastShape.
            m->AddBox();
            if (GameObject* shape = m->lastShape()) {
                if (auto* box = shape->GetComponent<BoxCollider2D>()) box->size = b.size;
                shape->transform().SetLocalPosition({b.offset.x, b.offset.y, -1});
                if (auto* draw = shape->GetComponent<DrawCollider>()) {
                    draw->offset = b.offset;
                    // Comes last because it places the handles from the collider's size and the
                    // shape's position, both set just above.
                    draw->SetBoxPoints();
                }
            }
        }
        for (const CircleData& c : data.collidersData.circleCollider) {
            m->AddCircle();
            if (GameObject* shape = m->lastShape()) {
                if (auto* circle = shape->GetComponent<CircleCollider2D>()) circle->radius = c.radius;
                shape->transform().SetLocalPosition({c.offset.x, c.offset.y, -1});
                if (auto* draw = shape->GetComponent<DrawCollider>()) {
                    // The outline and the collider hold separate radii; the handle placement below
                    // uses this one.
                    draw->radius = c.radius;
                    draw->offset = c.offset;
                    draw->SetCirclePoints();
                }
            }
        }
        // Stored corners already contain the shape's offset, so the shape stays at the preview's
        // origin and the handles take the points as they are: (1.5, 0.5) goes to local (1.5, 0.5).
        // If the counts differ, handles beyond the recorded points keep their default corner.
        for (const PolygonData& p : data.collidersData.polygonCollider) {
            m->AddPolygon();
            if (GameObject* shape = m->lastShape())
                if (auto* editor = shape->GetComponent<ColliderEditor>())
                    for (size_t i = 0; i < editor->buttons.size() && i < p.points.size(); ++i)
                        if (Transform* h = editor->buttons[i].Get()) h->SetLocalPosition({p.points[i].x, p.points[i].y, 0});
        }
        // Adding a shape shows all shapes and the list, and so may the calls that follow a load.
        // The hiding is delayed a moment so that it comes after them.
        if (data.rebakeColliders) {
            m->CollidersActive(false, 0.01f);
            m->ContentActive(false, 0.01f);
        }
    }
    // Set after the shapes, because adding one turns the tracing toggle off, and a listener on
    // that toggle could otherwise clear the loaded flag.
    rebakeColliders = data.rebakeColliders;
    if (Toggle* t = bakeToggle.Get()) t->SetIsOnWithoutNotify(data.rebakeColliders);
}

// Resets name, description, icon, shapes and category. The picture, sample, mass and tracing
// setting are kept. The name field shows empty while objectName becomes "Untitled".
void ItemCreator::ClearValues()
{
    objectName = "Untitled";
    if (InputField* f = itemName.Get()) f->SetTextWithoutNotify("");
    if (InputField* f = itemDesc.Get()) f->SetTextWithoutNotify("");
    iconSprite_ = nullptr;
    if (Image* img = icon.Get()) img->runtimeSprite = nullptr;
    if (ColliderManager* m = ColliderManager::Instance) m->ClearColliders();
    ShowCategory(categoriesDropdown.Get(), 0, false);
    currentCategory = CategoryAt(0);
}

void ItemCreator::Describe(TypeBuilder<ItemCreator>& t)
{
    t.Field("objectName", &ItemCreator::objectName);
    t.Field("rebakeColliders", &ItemCreator::rebakeColliders);
    t.Field("currentSample", &ItemCreator::currentSample);
    t.Field("editableObject", &ItemCreator::editableObject);
    t.Operation("LoadTexture", &ItemCreator::LoadTextureOp);
    t.Operation("LoadIcon", &ItemCreator::LoadIcon);
    t.Operation("StartTest", &ItemCreator::StartTest);
    t.Operation("StopTest", &ItemCreator::StopTest);
    t.Operation("HandleSave", &ItemCreator::HandleSave);
    t.Operation("ClearValues", &ItemCreator::ClearValues);
    t.Operation("TurnCreator", &ItemCreator::TurnCreator);
}

// ---- entity creator ----------------------------------------------------------------------

void EntityCreator::Awake()
{
    Instance.Publish(this);
    if (folder.empty()) folder = ItemSaving::path();
}

void EntityCreator::OnDestroy() { Instance.Withdraw(this); }

void EntityCreator::ChooseTemplate(const Item& item)
{
    GameObject* t = SampleTemplate(item.prefabName);
    // Samples that are not persons, or have no template, are passed to the item creator, and the
    // menu switches editors to match. This editor's own state is then unchanged.
    if (!t || !t->GetComponent<HumanBehaviour>()) {
        // Not a person: the item creator takes it.
        if (ItemCreator* c = ItemCreator::Instance) c->ChangeItem(item);
        if (EditorMenu* m = EditorMenu::Instance) {
            m->TurnEntityEditor(false);
            m->TurnItemEditor(true);
        }
        return;
    }
    // Stops at the shorter list, so slots without a preview picture keep the one they had.
    for (size_t i = 0; i < entitySprites.size() && i < item.previewSprites.size(); ++i) {
        entitySprites[i].loadedSprite = item.previewSprites[i];
        if (Image* img = entitySprites[i].editableImage.Get()) img->runtimeSprite = item.previewSprites[i];
    }
    selectedTemplate = item.prefabName;
}

void EntityCreator::PartSettings(int slot)
{
    // Slots come from the interface as plain integers, so negative and too large ones are dropped
    // here.
    if (slot < 0 || size_t(slot) >= entitySprites.size()) return;
    // Remembered so that a picture arriving later can tell whether this panel is still showing its
    // slot.
    openSlot = slot;
    EntitySprite& s = entitySprites[size_t(slot)];
    if (Image* img = currentImage.Get()) img->runtimeSprite = s.loadedSprite;
    if (Slider* sl = pixelPerUnit.Get()) {
        // Silent, since showing a part must not resize it; a slot without a picture shows 100.
        sl->SetValueWithoutNotify(s.loadedSprite ? s.loadedSprite->pixelsPerUnit : 100);
        SetSliderText(pixelPerUnitText.Get(), sl->value, true);
    }
    if (Toggle* t = rebakeCollision.Get()) t->SetIsOnWithoutNotify(s.bakeCollision);
    if (GameObject* p = partSettings.Get()) p->SetActive(true);
}

void EntityCreator::ClosePartSettings()
{
    // -1 means no part is open, and the range checks of the slot methods refuse it.
    openSlot = -1;
    if (GameObject* p = partSettings.Get()) p->SetActive(false);
}

void EntityCreator::LoadTexture(int slot)
{
    if (slot < 0 || size_t(slot) >= entitySprites.size()) return;
    Ref<EntityCreator> self(this);
    PickPicture(*this, [self, slot](std::shared_ptr<Sprite> sprite) {
        if (!self) return;
        EntitySprite& s = self->entitySprites[size_t(slot)];
        s.loadedSprite = sprite;
        if (Image* img = s.editableImage.Get()) img->runtimeSprite = sprite;
        // The picker may return after the panel was closed or moved to another part; the panel is
        // then left alone and only the slot itself changes. The slider goes to 100, the scale
        // PickPicture decodes with.
        if (self->openSlot == slot) {
            if (Image* img = self->currentImage.Get()) img->runtimeSprite = sprite;
            if (Slider* sl = self->pixelPerUnit.Get()) sl->SetValueWithoutNotify(100);
            SetSliderText(self->pixelPerUnitText.Get(), 100, true);
        }
    });
}

void EntityCreator::LoadIcon()
{
    Ref<EntityCreator> self(this);
    PickPicture(*this, [self](std::shared_ptr<Sprite> sprite) {
        if (!self) return;
        self->iconSprite_ = sprite;
        if (Image* img = self->icon.Get()) img->runtimeSprite = sprite;
    });
}

void EntityCreator::SetPixelsPerUnit(int slot, float value)
{
    if (slot < 0 || size_t(slot) >= entitySprites.size()) return;
    // Same rule as in ItemCreator::ChangePixelSize: a whole number, at least 1, because the record
    // stores integers.
    const float ppu = std::max(1.0f, std::round(value));
    EntitySprite& s = entitySprites[size_t(slot)];
    s.loadedSprite = Resized(s.loadedSprite, ppu);
    if (Image* img = s.editableImage.Get()) img->runtimeSprite = s.loadedSprite;
    SetSliderText(pixelPerUnitText.Get(), ppu, true);
}

void EntityCreator::ChangeName(const std::string& name) { objectName = name; }

// Gathers the nine part pictures and the person's settings. Slot 0 is the head, and it also stands
// for the whole person: its picture becomes texture, its scale pixelsPerUnit, and it serves as the
// icon when none was chosen.
ItemData EntityCreator::Record() const
{
    ItemData d;
    d.itemName = objectName.empty() ? "Untitled" : objectName;
    d.itemDescription = entityDesc ? entityDesc->text : "";
    d.sampleName = selectedTemplate;
    d.itemCategory = category::Entity;
    d.activeSelf = true;
    d.entityData.showBones = hideBones ? hideBones->isOn : false;
    // These point into d.entityData, so writing through them in the loop fills the record itself.
    const auto pics = d.entityData.pictures();
    // Each pass adds one scale and one flag and writes one picture, so index k means the same part
    // in all three. LoadItem depends on that.
    for (size_t k = 0; k < 9; ++k) {
        const EntitySprite& s = entitySprites[k];
        d.entityData.pixelPerUnit.push_back(s.loadedSprite ? int32_t(std::lround(s.loadedSprite->pixelsPerUnit)) : 100);
        d.entityData.rebakeCollider.push_back(s.bakeCollision);
        *pics[k] = EncodePicture(s.loadedSprite);
    }
    d.pixelsPerUnit = d.entityData.pixelPerUnit[0];
    d.texture = d.entityData.head;
    d.icon = iconSprite_ ? EncodePicture(iconSprite_) : EncodePicture(entitySprites[0].loadedSprite);
    return d;
}

GameObject* EntityCreator::CreateEntity()
{
    if (!SampleTemplate(selectedTemplate)) {
        Tell("Choose a person first");
        return nullptr;
    }
    // The test person is built from the same Record that a save would write, so the test shows
    // what the file would give. No file name is passed, as nothing has been saved.
    return BuildCustomCopy(Record(), spawnPosition, "");
}

// Flips each screen, like ItemCreator::TurnCreator, so calls have to come in pairs.
void EntityCreator::TurnScreens()
{
    for (const Ref<GameObject>& s : screens)
        if (s) s->SetActive(!s->activeSelf());
}

// Starts or ends a test of the person. The screens are flipped both ways and no flag records the
// mode, so calls with true and false have to alternate. A start that cannot build the person
// returns before anything is switched.
void EntityCreator::TestMode(bool value)
{
    Camera* cam = GameCameraNow();
    if (value) {
        if (cam) {
            savedCameraPos_ = cam->transform().position();
            savedCameraOrtho_ = cam->orthographicSize;
        }
        if (!CreateEntity()) return;
        ShowHud(true);
        TurnScreens();
        if (GameObject* b = testModeButton.Get()) b->SetActive(true);
        return;
    }
    // As in ItemCreator, camera control stays off until the view is restored and the world
    // cleared.
    Spawner::SetCameraMovement(false);
    if (cam) {
        cam->transform().SetPosition(savedCameraPos_);
        if (savedCameraOrtho_ > 0) cam->orthographicSize = savedCameraOrtho_;
    }
    if (UIManager* ui = UIManager::Instance) ui->ClearWorld();
    ShowHud(false);
    TurnScreens();
    if (GameObject* b = testModeButton.Get()) b->SetActive(false);
    Spawner::SetCameraMovement(true);
}

void EntityCreator::HandleSave()
{
    const std::string file = ItemSaving::FileFor(folder, objectName);
    if (file.empty()) return Tell("This name cannot be used for an item");
    Ref<EntityCreator> self(this);
    // The edited state is read by SaveEntity after the answer, so changes made before it are
    // included.
    SaveAsking(file, [self] {
        if (self) self->SaveEntity();
    });
}

bool EntityCreator::SaveEntity()
{
    if (!SampleTemplate(selectedTemplate)) {
        Tell("Choose a person first");
        return false;
    }
    return WriteRecord(folder, objectName, Record());
}

void EntityCreator::LoadItem(const ItemData& data)
{
    const std::vector<std::shared_ptr<Sprite>> sprites = LoadSprites(data.entityData);
    for (size_t k = 0; k < entitySprites.size() && k < sprites.size(); ++k) {
        entitySprites[k].loadedSprite = sprites[k];
        // A record with fewer flags than parts counts the missing ones as off.
        entitySprites[k].bakeCollision = k < data.entityData.rebakeCollider.size() && data.entityData.rebakeCollider[k];
        if (Image* img = entitySprites[k].editableImage.Get()) img->runtimeSprite = sprites[k];
    }
    objectName = data.itemName;
    if (InputField* f = entityName.Get()) f->SetTextWithoutNotify(data.itemName);
    if (InputField* f = entityDesc.Get()) f->SetTextWithoutNotify(data.itemDescription);
    iconSprite_ = DecodePicture(data.icon, 100);
    if (Image* img = icon.Get()) img->runtimeSprite = iconSprite_;
    // A name known to either the inventory or the templates is accepted; any other leaves the
    // present choice.
    if (RecordNamed(data.sampleName) || SampleTemplate(data.sampleName)) selectedTemplate = data.sampleName;
    if (Toggle* t = hideBones.Get()) t->SetIsOnWithoutNotify(data.entityData.showBones);
    // This is the person's overall scale, which Record takes from the head; PartSettings replaces
    // it when a part is opened.
    if (Slider* s = pixelPerUnit.Get()) s->SetValueWithoutNotify(data.pixelsPerUnit);
    SetSliderText(pixelPerUnitText.Get(), data.pixelsPerUnit, true);
    // A person has no drawn shapes: the shape editor is put away, the category shown.
    ShowCategory(nullptr, CategoryIndex(data.itemCategory), false);
    if (ColliderManager* m = ColliderManager::Instance) {
        m->CollidersActive(false);
        m->ContentActive(false);
    }
}

// Clears name, description and icon. The part pictures and the chosen person stay, so a new person
// starts from the last one.
void EntityCreator::ClearValues()
{
    objectName = "Untitled";
    if (InputField* f = entityName.Get()) f->SetTextWithoutNotify("");
    if (InputField* f = entityDesc.Get()) f->SetTextWithoutNotify("");
    iconSprite_ = nullptr;
    if (Image* img = icon.Get()) img->runtimeSprite = nullptr;
}

void EntityCreator::Describe(TypeBuilder<EntityCreator>& t)
{
    t.Field("objectName", &EntityCreator::objectName);
    t.Field("selectedTemplate", &EntityCreator::selectedTemplate);
    t.Field("openSlot", &EntityCreator::openSlot);
    t.Operation("LoadTexture", &EntityCreator::LoadOpenSlot);
    t.Operation("LoadIcon", &EntityCreator::LoadIcon);
    t.Operation("ClosePartSettings", &EntityCreator::ClosePartSettings);
    t.Operation("StartTest", &EntityCreator::StartTest);
    t.Operation("StopTest", &EntityCreator::StopTest);
    t.Operation("HandleSave", &EntityCreator::HandleSave);
    t.Operation("ClearValues", &EntityCreator::ClearValues);
}

// ---- editor menu -------------------------------------------------------------------------

void EditorMenu::Awake()
{
    Instance.Publish(this);
    if (folder.empty()) folder = ItemSaving::path();
}

void EditorMenu::OnDestroy() { Instance.Withdraw(this); }

void EditorMenu::Start()
{
    InitialState();
    ListItems();
}

// Switches all that belongs to the item editor together: its panels, the drawn shapes and the
// preview object, which are not children of the panels.
void EditorMenu::TurnItemEditor(bool value)
{
    for (const Ref<GameObject>& o : itemEditor)
        if (o) o->SetActive(value);
    if (ColliderManager* m = ColliderManager::Instance) m->CollidersActive(value);
    if (ItemCreator* c = itemCreator.Get(); c && c->editableObject) c->editableObject->SetActive(value);
}

void EditorMenu::TurnEntityEditor(bool value)
{
    for (const Ref<GameObject>& o : entityEditor)
        if (o) o->SetActive(value);
}

namespace {
void Apply(const std::vector<EditorMenu::InitialActive>& state)
{
    for (const EditorMenu::InitialActive& entry : state)
        if (GameObject* o = entry.obj.Get()) o->SetActive(entry.activeStatus);
}
void ApplyDirectly(const std::vector<Ref<GameObject>>& objs)
{
    // Entries 1 and 4 are switched off and the rest on, so the order of both direct-edit lists
    // matters; inserting an entry shifts which ones are hidden.
    for (size_t i = 0; i < objs.size(); ++i)
        if (GameObject* o = objs[i].Get()) o->SetActive(i != 1 && i != 4);
}
}  // namespace

void EditorMenu::ItemInitialState() { Apply(itemInitial); }
void EditorMenu::EntityInitialState() { Apply(entityInitial); }

void EditorMenu::InitialState()
{
    // The person's entries are applied second, so they win for an object named in both lists.
    ItemInitialState();
    EntityInitialState();
}

void EditorMenu::ActiveItemDirectly() { ApplyDirectly(itemEditorDirectly); }
void EditorMenu::ActiveEntityDirectly() { ApplyDirectly(entityEditorDirectly); }

void EditorMenu::NewItem()
{
    // The initial state comes first because the steps after it override parts of it: the menu goes
    // and one editor is shown.
    InitialState();
    if (GameObject* m = menu.Get()) m->SetActive(false);
    TurnEntityEditor(false);
    TurnItemEditor(true);
}

void EditorMenu::NewPerson()
{
    InitialState();
    if (GameObject* m = menu.Get()) m->SetActive(false);
    TurnItemEditor(false);
    TurnEntityEditor(true);
    // A person chosen earlier is kept; otherwise the record called "Human", if the inventory has
    // one, supplies the starting pictures.
    if (EntityCreator* e = entityCreator.Get(); e && e->selectedTemplate.empty())
        if (const Item* human = RecordNamed("Human")) e->ChooseTemplate(*human);
}

void EditorMenu::ListItems()
{
    Transform* content = itemsContent.Get();
    if (!content) return;
    // Walked from the end, so the remaining indices stay right whether a child leaves the list at
    // once or later.
    for (int i = content->childCount() - 1; i >= 0; --i) Destroy(&content->GetChild(i)->gameObject());
    std::vector<std::string> skipped;
    for (LoadedItem& item : ReadItemFolder(folder, skipped)) InitializeItem(item.data, item.file);
}

Cell* EditorMenu::InitializeItem(const ItemData& data, const std::string& file)
{
    Transform* content = itemsContent.Get();
    if (!content) return nullptr;
    GameObject* row = UiFactory::Panel(&content->gameObject(), file + "Row", {0.5f, 1}, {0, 0}, {320, 64});
    Cell* cell = row->AddComponent<Cell>();
    // The row gets its own shared copy of the record. ChangeCustomActiveself writes the new
    // visibility into that copy, so it does not depend on the list that was read.
    cell->customData = std::make_shared<ItemData>(data);
    cell->customEntity = data.isEntity();
    cell->description = data.itemDescription;
    cell->cellBg = row->GetComponent<Image>();
    GameObject* pic = UiFactory::Panel(row, "Icon", {0, 0.5f}, {8, 0}, {48, 48});
    if (auto* img = pic->GetComponent<Image>()) {
        // Items saved without an icon show their texture.
        cell->customSprite = DecodePicture(data.icon.empty() ? data.texture : data.icon, 100);
        img->runtimeSprite = cell->customSprite;
        img->preserveAspect = true;
        cell->cellItem = img;
    }
    Text* title = UiFactory::Label(row, "Title", data.itemName, {0, 0.5f}, {62, 0}, {100, 48}, 18)->GetComponent<Text>();
    title->alignment = TextAnchor::MiddleLeft;
    title->wrap = false;
    title->minFontSize = 11;
    cell->title = title;
    Ref<Cell> ref(cell);
    GameObject* shown = UiFactory::Toggle(row, "Shown", "", {1, 0.5f}, {-88, 0}, {48, 48});
    if (auto* t = shown->GetComponent<Toggle>()) {
        // Set silently, so that building the list does not count as the player changing the item.
        t->SetIsOnWithoutNotify(data.activeSelf);
        t->onValueChanged.AddListener([ref](bool on) {
            if (ref) ref->ChangeActiveself(on);
        });
        cell->activeSelfToggle = t;
    }
    Button* edit = UiFactory::KeyedButton(row, "Edit", "Edit", {1, 0.5f}, {-6, 0}, {76, 48});
    edit->onClick.AddListener([ref] {
        if (ref) ref->EditItem();
    });
    cell->button = edit;
    row->SetActive(true);
    return cell;
}

void EditorMenu::Edit(const std::string& stem)
{
    ItemData data;
    std::string error;
    // The record is read from disk again, so the editor opens what is stored now and not what a
    // list row remembers.
    const std::string file = ItemSaving::FileFor(folder, stem);
    if (file.empty() || !ItemSaving::ReadItemFile(file, data, error)) {
        Tell("This item cannot be opened");
        return;
    }
    EditRecord(data);
}

// Opens a record in the editor for its kind. The order matters: the other editor is put away, the
// record is loaded, then the initial and direct-edit states are applied, and each later step may
// override what an earlier one switched.
void EditorMenu::EditRecord(const ItemData& data)
{
    if (data.isEntity()) {
        TurnItemEditor(false);
        if (EntityCreator* e = entityCreator.Get()) e->LoadItem(data);
        EntityInitialState();
        ActiveEntityDirectly();
        ShowEditing("PersonEditing", data);
    } else {
        TurnEntityEditor(false);
        if (ItemCreator* c = itemCreator.Get()) c->LoadItem(data);
        ItemInitialState();
        ActiveItemDirectly();
        // Shows the shapes again after the state changes above. With tracing on they are left to
        // the delayed hiding that LoadItem started.
        if (ColliderManager* m = ColliderManager::Instance; m && !data.rebakeColliders) m->CollidersActive(true);
        ShowEditing("ItemEditing", data);
    }
}

void EditorMenu::ShowEditing(const std::string& panel, const ItemData& data)
{
    // The left panel of the direct-edit state tells what is edited and on what it is built.
    const std::vector<Ref<GameObject>>& objs = data.isEntity() ? entityEditorDirectly : itemEditorDirectly;
    GameObject* p = nullptr;
    // The panel is found by its object name among the direct-edit entries; without one nothing is
    // shown.
    for (const Ref<GameObject>& o : objs)
        if (o && o->name == panel) p = o.Get();
    if (!p) return;
    if (Transform* t = p->transform().Find("Name"))
        if (Text* text = t->gameObject().GetComponent<Text>()) text->SetText(data.itemName);
    if (Transform* t = p->transform().Find("Note"))
        if (Text* text = t->gameObject().GetComponent<Text>()) {
            const Item* rec = RecordNamed(data.sampleName);
            // Shows the translated name if the sample has a tag, else its plain name, and for a
            // sample the inventory does not know the name stored in the record.
            const std::string sample = rec ? (rec->localizationTag.empty() ? rec->itemName : Text::Translate(rec->localizationTag)) : data.sampleName;
            text->SetText(Text::Translate("Built on") + ": " + sample);
        }
    if (Transform* t = p->transform().Find("IconFrame/Icon"))
        if (Image* img = t->gameObject().GetComponent<Image>()) img->runtimeSprite = DecodePicture(data.icon.empty() ? data.texture : data.icon, 100);
}

void EditorMenu::HandleExit()
{
    InformationDialogue* d = InformationDialogue::Instance;
    // With no dialogue the exit cannot be confirmed, so nothing is closed or cleared.
    if (!d) return;
    d->ShowInformation("want exit");
    d->ConfigureButtons("yes", "no");
    d->ConfigureButtons(true, true);
    Ref<EditorMenu> self(this);
    Ref<InformationDialogue> ref(d);
    if (Button* yes = d->positive())
        yes->onClick.AddListener([self, ref] {
            // The menu and the dialogue are tested separately, so the window still closes when the
            // menu has gone in the meantime.
            if (self) {
                // Back to the opening layout, then both editors are emptied, so the next new item
                // does not inherit the unsaved name or icon.
                self->InitialState();
                if (ItemCreator* c = self->itemCreator.Get()) c->ClearValues();
                if (EntityCreator* e = self->entityCreator.Get()) e->ClearValues();
            }
            if (ref) ref->EnableWindow(false);
        });
    if (Button* no = d->negative())
        no->onClick.AddListener([ref] {
            if (ref) ref->EnableWindow(false);
        });
}

void EditorMenu::OpenFolder()
{
    // Created first, because the folder may not exist before anything has been saved.
    Files::CreateFolder(folder);
    Application::OpenFolder(folder);
}

void EditorMenu::Describe(TypeBuilder<EditorMenu>& t)
{
    t.Operation("NewItem", &EditorMenu::NewItem);
    t.Operation("NewPerson", &EditorMenu::NewPerson);
    t.Operation("InitialState", &EditorMenu::InitialState);
    t.Operation("ItemInitialState", &EditorMenu::ItemInitialState);
    t.Operation("EntityInitialState", &EditorMenu::EntityInitialState);
    t.Operation("ActiveItemDirectly", &EditorMenu::ActiveItemDirectly);
    t.Operation("ActiveEntityDirectly", &EditorMenu::ActiveEntityDirectly);
    t.Operation("ListItems", &EditorMenu::ListItems);
    t.Operation("HandleExit", &EditorMenu::HandleExit);
    t.Operation("OpenFolder", &EditorMenu::OpenFolder);
}

}  // namespace plinthar

namespace plinthar {

// Shows or hides a custom item in the catalogue and stores that in its file. The order is file,
// then the cell's record, then the loaded catalogue, so a failed write leaves all three agreeing
// on the old value. The path is filled in by the first call and reused by later ones, which saves
// the search.
void ChangeCustomActiveself(Cell& cell, std::string& path, bool value)
{
    if (!cell.customData) return;
    ItemData& data = *cell.customData;
    const std::string folder = ItemSaving::path();
    if (path.empty()) {
        // The file named after the item when it holds that item, else the last
        // file that does: a file of that name holding another item is left alone.
        auto holds = [&](const std::string& file) {
            ItemData other;
            std::string error;
            // An item stored without a name counts as "Untitled", the same name Record gives to an
            // unnamed one.
            return ItemSaving::ReadItemFile(file, other, error) && (other.itemName.empty() ? "Untitled" : other.itemName) == data.itemName;
        };
        std::string file = ItemSaving::FileFor(folder, data.itemName);
        // Reading the file checks that it really holds this item; otherwise all item files are
        // searched, and with several matches the last one listed is taken.
        if (file.empty() || !Files::FileExists(file) || !holds(file)) {
            file.clear();
            for (const std::string& candidate : ItemSaving::ListItemFiles(folder))
                if (holds(candidate)) file = candidate;
        }
        path = file;
    }
    if (path.empty()) {
        Log::Warning("Custom item \"" + data.itemName + "\": no item file holds it; its visibility stays as it is");
        return;
    }
    if (!ItemSaving::RewriteActiveSelf(path, value)) {
        // The file stays as it was; so does what the cell shows.
        Tell("The item could not be saved");
        // The toggle has already moved, so it is put back to the stored value, silently, or this
        // function would be called again.
        if (Toggle* t = cell.activeSelfToggle.Get()) t->SetIsOnWithoutNotify(data.activeSelf);
        return;
    }
    data.activeSelf = value;
    // The catalogue of the scene follows the file.
    if (ItemLoader* loader = ItemLoader::Instance) {
        // The loader knows items by file name without folder or ending: "items/Lamp.item" gives
        // "Lamp.item" and then "Lamp". A path without a slash is used whole, as the failed search
        // plus one is 0. The path must end in ".item", since five characters are cut without a
        // look.
        std::string stem = path.substr(path.find_last_of('/') + 1);
        stem.resize(stem.size() - std::string(".item").size());
        // An item the loader does not list, or one without a cell, has nothing to switch in this
        // scene; the file already holds the change.
        if (const LoadedItem* item = loader->Find(stem); item && item->cell) loader->ActiveCell(*item->cell, value);
    }
}

}  // namespace plinthar
