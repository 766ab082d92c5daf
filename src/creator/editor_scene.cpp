// The editor scene: a plain ground under the game camera, the catalogue and the
// HUD (shown only while an item is tried out), the preview object in the middle
// of the view, and the creators' panels built here by code.
#include "catalogue/inventory.h"
#include "creator/collider_editor.h"
#include "creator/creators.h"
#include "living/human_behaviour.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// Passes a null object through as a null result, but the builders below use most results without a
// test. A factory call wrapped in this must therefore return an object that carries the component
// asked for.
template <class T> T* Part(GameObject* go) { return go ? go->GetComponent<T>() : nullptr; }

// The anchor is the parent's top centre, so y is negative and moves further down the panel as it
// falls. The panel builders below place their rows the same way, which is why their offsets run
// from about -30 to -650.
GameObject* Title(GameObject* parent, const std::string& key, float y)
{
    Text* t = UiFactory::KeyedLabel(parent, "Title", key, {0.5f, 1}, {0, y}, {320, 40}, UiStyle::titleSize);
    t->alignment = TextAnchor::MiddleCenter;
    return &t->gameObject();
}

// The name becomes part of the object path that scripts use, while the key picks the caption.
// Changing a caption is harmless to paths; changing a name is not. The callback is stored in the
// button and can outlive the objects it works on, so callers capture a Ref and test it, or look up
// the instance when clicked.
Button* Action(GameObject* parent, const std::string& name, const std::string& key, Vector2 pos, Vector2 size, std::function<void()> f)
{
    Button* b = UiFactory::KeyedButton(parent, name, key, {0.5f, 1}, pos, size);
    b->onClick.AddListener(std::move(f));
    return b;
}

// Builds two nested panels: a tinted frame called name + "Frame" and the picture inside it, 4
// units in from each edge, so an 80 by 80 frame holds a 72 by 72 picture. The inner Image is
// returned, and it has no sprite until a creator sets one. The frame's name matters too, because
// Awake looks up "IconFrame" by it.
Image* Picture(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size)
{
    GameObject* frame = UiFactory::Panel(parent, name + "Frame", anchor, pos, size);
    if (auto* img = frame->GetComponent<Image>()) img->color = UiStyle::track;
    GameObject* pic = UiFactory::Panel(frame, name, {0.5f, 0.5f}, {0, 0}, {size.x - 8, size.y - 8});
    auto* img = pic->GetComponent<Image>();
    img->imageType = ImageType::Simple;
    img->sprite.clear();
    img->color = Color::white();
    img->preserveAspect = true;
    // The picture takes no pointer hits itself, so it does not cover the control it is drawn on,
    // such as a body-part button.
    img->raycastTarget = false;
    return img;
}

// Creates the widgets and stores them in the fields of the item creator and the collider manager,
// so both components must exist first. It also hands back the panels in a fixed order, which Awake
// relies on by index.
void BuildItemPanels(GameObject* canvas, ItemCreator& c, ColliderManager& shapes, std::vector<Ref<GameObject>>& panels)
{
    // The callbacks capture this Ref by value and test it on each call, because a button may still
    // fire after the component is gone. A plain reference to c would dangle then.
    Ref<ItemCreator> self(&c);
    Ref<ColliderManager> editor(&shapes);
    GameObject* p = UiFactory::Panel(canvas, "Item", {1, 0.5f}, {-200, 0}, {384, 704});
    Title(p, "Item creator", -30);
    Action(p, "Picture", "Picture", {-92, -78}, {176, 44}, [self] { if (self) self->LoadTexture(true); });
    Action(p, "Icon", "Icon", {92, -78}, {176, 44}, [self] { if (self) self->LoadIcon(); });
    c.loadedTexture = Picture(p, "PictureView", {0.5f, 1}, {-92, -130}, {80, 80});
    c.icon = Picture(p, "IconView", {0.5f, 1}, {92, -130}, {80, 80});
    // The field takes finished text, not a key, so the placeholder is translated here, at the
    // moment the panel is built.
    GameObject* name = UiFactory::InputField(p, "Name", Text::Translate("Name"), {0.5f, 1}, {0, -218}, {352, 40});
    c.itemName = Part<InputField>(name);
    c.itemName->onValueChanged.AddListener([self](std::string s) { if (self) self->ChangeName(s); });
    GameObject* desc = UiFactory::InputField(p, "Description", Text::Translate("Description"), {0.5f, 1}, {0, -264}, {352, 40});
    c.itemDesc = Part<InputField>(desc);
    // The item loader fills the options from its category list when it starts.
    GameObject* cat = UiFactory::Dropdown(p, "Category", {}, {0.5f, 1}, {0, -310}, {352, 40});
    c.categoriesDropdown = Part<Dropdown>(cat);
    c.categoriesDropdown->translateOptions = true;  // the category names are keys
    // Comes after translateOptions is set, so that the shown caption follows the new setting.
    c.categoriesDropdown->RefreshShownValue();
    c.categoriesDropdown->onValueChanged.AddListener([self](int) { if (self) self->SetCategory(); });
    UiFactory::KeyedLabel(p, "PixelSizeLabel", "Size", {0.5f, 1}, {-130, -358}, {90, 36});
    GameObject* ppu = UiFactory::Slider(p, "PixelSize", {0.5f, 1}, {20, -358}, {200, 36}, 10, 500, true);
    c.pixelSize = Part<Slider>(ppu);
    // Set silently and before the listener is attached, so nothing updates the label at this
    // point. The starting value and the "100" text of the label below have to be kept equal by
    // hand.
    c.pixelSize->SetValueWithoutNotify(100);
    c.pixelSize->onValueChanged.AddListener([self](float) { if (self) self->ChangePixelSize(); });
    c.pixelSizeText = Part<Text>(UiFactory::Label(p, "PixelSizeValue", "100", {0.5f, 1}, {150, -358}, {60, 36}));
    UiFactory::KeyedLabel(p, "MassLabel", "Mass", {0.5f, 1}, {-130, -398}, {90, 36});
    GameObject* mass = UiFactory::Slider(p, "Mass", {0.5f, 1}, {20, -398}, {200, 36}, 0.1f, 100);
    c.massSlider = Part<Slider>(mass);
    // As with the size slider, the value 1 and the label's "1.00" are set separately and must
    // agree.
    c.massSlider->SetValueWithoutNotify(1);
    c.massSlider->onValueChanged.AddListener([self](float) { if (self) self->ChangeMass(); });
    c.massText = Part<Text>(UiFactory::Label(p, "MassValue", "1.00", {0.5f, 1}, {150, -398}, {60, 36}));
    GameObject* trace = UiFactory::Toggle(p, "Trace", Text::Translate("Collision from the outline"), {0.5f, 1}, {0, -440}, {352, 40});
    c.bakeToggle = Part<Toggle>(trace);
    c.bakeToggle->onValueChanged.AddListener([self](bool on) { if (self) self->ChangeBaking(on); });
    // The collider manager refers to the very same toggle as the item creator, so the two cannot
    // disagree about whether the outline is traced.
    shapes.collisionGeneration = c.bakeToggle;
    Action(p, "AddPolygon", "Quad", {-118, -488}, {112, 40}, [editor] { if (editor) editor->AddPolygon(); });
    Action(p, "AddCircle", "Circle", {0, -488}, {112, 40}, [editor] { if (editor) editor->AddCircle(); });
    Action(p, "AddBox", "Box", {118, -488}, {112, 40}, [editor] { if (editor) editor->AddBox(); });
    GameObject* list = UiFactory::ScrollView(p, "Shapes", {0.5f, 1}, {0, -534}, {352, 110});
    // Only the scroll view's content is kept, as the parent for the rows of the shape list; the
    // view itself needs no further handling.
    shapes.colliderContent = &UiFactory::ScrollContent(list)->transform();
    Action(p, "Test", "Try it", {-118, -652}, {112, 44}, [self] { if (self) self->TurnTestMode(true); });
    Action(p, "Save", "Save", {0, -652}, {112, 44}, [self] { if (self) self->HandleSave(); });
    // The menu is not passed to this builder, so it is looked up when the button is clicked, and a
    // click without a menu does nothing.
    Action(p, "Close", "Back", {118, -652}, {112, 44}, [] { if (EditorMenu* m = EditorMenu::Instance) m->HandleExit(); });

    GameObject* samples = UiFactory::Panel(canvas, "Samples", {0, 0.5f}, {190, 0}, {360, 704});
    Title(samples, "Sample item", -30);
    GameObject* sampleList = UiFactory::ScrollView(samples, "List", {0.5f, 1}, {0, -78}, {340, 612});
    c.samplesContent = &UiFactory::ScrollContent(sampleList)->transform();
    // The order is fixed: [0] is the creator panel and [1] the sample list. Awake picks them by
    // these indices for the initial and direct-edit states, so a new panel belongs at the end.
    panels = {Ref<GameObject>(p), Ref<GameObject>(samples)};
    c.creatorPanel = panels;
}

// Builds the nine slots, the list of persons and the slot panel. One slot index runs through all
// of it: it names the button, selects the entry of entitySprites and is what PartSettings
// receives. The inventory is read once here, so without one the list of persons stays empty.
void BuildPersonPanels(GameObject* canvas, EntityCreator& e, std::vector<Ref<GameObject>>& panels)
{
    Ref<EntityCreator> self(&e);
    GameObject* p = UiFactory::Panel(canvas, "Person", {1, 0.5f}, {-200, 0}, {384, 704});
    Title(p, "Person creator", -30);
    // The order is the slot order, and the saved pictures are matched to body parts by the same
    // numbering when a person is built. Reordering the captions alone would label the wrong parts.
    static const char* kParts[9] = {"Head", "Upper body", "Middle body", "Lower body", "Arm", "Hand", "Leg", "Knee", "Foot"};
    for (int k = 0; k < 9; ++k) {
        // Lays the slots out three to a row; k / 3 is a whole-number division that gives the row.
        // Slot 5 has column 2 and row 1, so x is (2 - 1) * 116 = 116 and y is -78 - 118 = -196.
        const float x = float(k % 3 - 1) * 116, y = -78 - float(k / 3) * 118;
        GameObject* slot = UiFactory::Button(p, "Part" + std::to_string(k), "", {0.5f, 1}, {x, y}, {108, 112});
        if (auto* img = slot->GetComponent<Image>()) img->color = UiStyle::paper;
        // The picture above its name, clear of it.
        e.entitySprites[size_t(k)].editableImage = Picture(slot, "Picture", {0.5f, 0.5f}, {0, 16}, {76, 76});
        UiFactory::KeyedLabel(slot, "Label", kParts[k], {0.5f, 0}, {0, 8}, {104, 24}, 16)->alignment = TextAnchor::MiddleCenter;
        // Captures k by value, so each button keeps its own slot number after the loop has moved
        // on.
        Part<Button>(slot)->onClick.AddListener([self, k] { if (self) self->PartSettings(k); });
    }
    GameObject* bones = UiFactory::Toggle(p, "Bones", Text::Translate("Show bones"), {0.5f, 1}, {0, -436}, {352, 40});
    e.hideBones = Part<Toggle>(bones);
    GameObject* name = UiFactory::InputField(p, "Name", Text::Translate("Name"), {0.5f, 1}, {0, -482}, {352, 40});
    e.entityName = Part<InputField>(name);
    e.entityName->onValueChanged.AddListener([self](std::string s) { if (self) self->ChangeName(s); });
    e.entityDesc = Part<InputField>(UiFactory::InputField(p, "Description", Text::Translate("Description"), {0.5f, 1}, {0, -528}, {352, 40}));
    Action(p, "Icon", "Icon", {-92, -584}, {176, 44}, [self] { if (self) self->LoadIcon(); });
    e.icon = Picture(p, "IconView", {0.5f, 1}, {92, -578}, {56, 56});
    Action(p, "Test", "Try it", {-118, -646}, {112, 44}, [self] { if (self) self->TestMode(true); });
    Action(p, "Save", "Save", {0, -646}, {112, 44}, [self] { if (self) self->HandleSave(); });
    Action(p, "Close", "Back", {118, -646}, {112, 44}, [] { if (EditorMenu* m = EditorMenu::Instance) m->HandleExit(); });

    GameObject* templates = UiFactory::Panel(canvas, "Templates", {0, 0.5f}, {190, 0}, {360, 704});
    Title(templates, "Person", -30);
    GameObject* list = UiFactory::ScrollView(templates, "Templates", {0.5f, 1}, {0, -78}, {340, 612});
    e.templateContent = &UiFactory::ScrollContent(list)->transform();
    if (Inventory* inv = Inventory::inventory)
        for (const Item& rec : inv->items) {
            GameObject* t = Templates::Find(rec.prefabName);
            // Only items whose template exists and carries a HumanBehaviour can serve as a person;
            // the rest are passed over without a message.
            if (!t || !t->GetComponent<HumanBehaviour>()) continue;
            // The callback keeps its own copy of the record, because a reference into the
            // inventory's vector would dangle if that vector were changed later.
            const Item copy = rec;
            Button* b = UiFactory::KeyedButton(&e.templateContent->gameObject(), rec.prefabName + "Template", rec.itemName.empty() ? rec.prefabName : rec.itemName,
                                               {0.5f, 1}, {0, 0}, {320, 56});
            b->onClick.AddListener([self, copy] { if (self) self->ChooseTemplate(copy); });
        }

    // One panel serves all nine slots. Its callbacks therefore read openSlot when they fire, where
    // the slot buttons above each have a fixed number. It is left out of the panels list and kept
    // in partSettings, so it is not flipped together with the two screens.
    GameObject* slot = UiFactory::Panel(canvas, "Slot", {0.5f, 0.5f}, {-10, 0}, {360, 450});
    Title(slot, "Body part", -30);
    e.currentImage = Picture(slot, "PictureView", {0.5f, 1}, {0, -76}, {150, 150});
    Action(slot, "Picture", "Picture", {0, -236}, {200, 44}, [self] { if (self) self->LoadTexture(self->openSlot); });
    UiFactory::KeyedLabel(slot, "PixelSizeLabel", "Size", {0.5f, 1}, {-130, -294}, {90, 36});
    e.pixelPerUnit = Part<Slider>(UiFactory::Slider(slot, "PixelSize", {0.5f, 1}, {20, -294}, {200, 36}, 10, 500, true));
    e.pixelPerUnit->onValueChanged.AddListener([self](float v) { if (self) self->SetPixelsPerUnit(self->openSlot, v); });
    e.pixelPerUnitText = Part<Text>(UiFactory::Label(slot, "PixelSizeValue", "100", {0.5f, 1}, {150, -294}, {60, 36}));
    e.rebakeCollision = Part<Toggle>(UiFactory::Toggle(slot, "Trace", Text::Translate("Collision from the outline"), {0.5f, 1}, {0, -342}, {320, 40}));
    e.rebakeCollision->onValueChanged.AddListener([self](bool on) {
        // openSlot is -1 while no slot is open; cast to size_t that would be an enormous index,
        // hence the test first.
        if (self && self->openSlot >= 0) self->entitySprites[size_t(self->openSlot)].bakeCollision = on;
    });
    Action(slot, "Close", "Done", {0, -396}, {160, 44}, [self] { if (self) self->ClosePartSettings(); });
    slot->SetActive(false);
    e.partSettings = slot;
    panels = {Ref<GameObject>(p), Ref<GameObject>(templates)};
    e.screens = panels;
}

/// The left panel of the direct-edit state: the edited item's icon, name and sample.
GameObject* EditingPanel(GameObject* canvas, const std::string& name, const std::string& changeKey, GameObject* chooser)
{
    // Has the same anchor, position and size as the sample and person lists, so it stands exactly
    // in their place. The two should not show together, which is why the button below swaps them.
    GameObject* p = UiFactory::Panel(canvas, name, {0, 0.5f}, {190, 0}, {360, 704});
    Title(p, "Editing", -30);
    // This creates a child called "IconFrame" with the picture "Icon" inside it; the direct-edit
    // list finds the frame by that name.
    Picture(p, "Icon", {0.5f, 1}, {0, -90}, {168, 168});
    Text* n = Part<Text>(UiFactory::Label(p, "Name", "", {0.5f, 1}, {0, -272}, {320, 40}, UiStyle::titleSize));
    n->alignment = TextAnchor::MiddleCenter;
    Text* note = Part<Text>(UiFactory::Label(p, "Note", "", {0.5f, 1}, {0, -316}, {320, 36}));
    note->alignment = TextAnchor::MiddleCenter;
    Ref<GameObject> self(p), list(chooser);
    // The swap goes one way: the chooser appears and this panel hides. Nothing here brings the
    // panel back; that is left to the menu's direct-edit state. Either object may be gone by then,
    // so each is tested by itself.
    Action(p, "Change", changeKey, {0, -376}, {280, 48}, [self, list] {
        if (GameObject* l = list.Get()) l->SetActive(true);
        if (GameObject* e = self.Get()) e->SetActive(false);
    });
    p->SetActive(false);
    return p;
}

}  // namespace

/// Builds the editor's panels and its managers on the object it sits on.
class EditorScene final : public Component {
public:
    // The order matters: the components are added first because the panel builders fill their
    // fields, and the state lists come last because they need the finished panels, the preview and
    // the back buttons. All components share one host object.
    void Awake() override
    {
        GameObject& host = gameObject();
        GameObject* preview = GameObject::Create("Preview");
        preview->transform().SetPosition({0, 2, 0});
        auto* look = preview->AddComponent<SpriteRenderer>();
        // Draws the preview over renderers in the same sorting layer that have a lower order.
        look->sortingOrder = 50;

        auto* shapes = host.AddComponent<ColliderManager>();
        auto* item = host.AddComponent<ItemCreator>();
        auto* person = host.AddComponent<EntityCreator>();
        auto* menu = host.AddComponent<EditorMenu>();
        item->editableObject = preview;
        item->previewImage = look;
        // The shape editor works on the same object that the item creator shows as its preview, so
        // drawn shapes and picture share one origin.
        shapes->currentObject = &preview->transform();
        person->spawnPosition = {0, 1.5f, 0};
        menu->itemCreator = item;
        menu->entityCreator = person;

        GameObject* canvas = UiFactory::Canvas("Editor", 20);
        // The last argument is filled by the builder, so menu->itemEditor can be indexed only
        // after this call.
        BuildItemPanels(canvas, *item, *shapes, menu->itemEditor);
        BuildPersonPanels(canvas, *person, menu->entityEditor);

        GameObject* m = UiFactory::Panel(canvas, "Menu", {0, 0.5f}, {190, 0}, {360, 704});
        Title(m, "Custom items", -30);
        Action(m, "NewItem", "New item", {0, -90}, {320, 52}, [] { if (EditorMenu* e = EditorMenu::Instance) e->NewItem(); });
        Action(m, "NewPerson", "New person", {0, -150}, {320, 52}, [] { if (EditorMenu* e = EditorMenu::Instance) e->NewPerson(); });
        Action(m, "OpenFolder", "Open folder", {0, -210}, {320, 52}, [] { if (EditorMenu* e = EditorMenu::Instance) e->OpenFolder(); });
        GameObject* list = UiFactory::ScrollView(m, "List", {0.5f, 1}, {0, -276}, {340, 416});
        menu->itemsContent = &UiFactory::ScrollContent(list)->transform();
        menu->menu = m;

        Ref<ItemCreator> itemRef(item);
        Ref<EntityCreator> personRef(person);
        // The back button hangs directly on the canvas, not inside a creator panel, so hiding the
        // panels for a test does not hide the way out. Each creator has its own button at the same
        // spot, and both start hidden.
        GameObject* back = &UiFactory::KeyedButton(canvas, "Back", "Back to the editor", {0.5f, 1}, {0, -40}, {300, 52})->gameObject();
        Part<Button>(back)->onClick.AddListener([itemRef] { if (itemRef) itemRef->TurnTestMode(false); });
        back->SetActive(false);
        item->buttons = {Ref<GameObject>(back)};
        GameObject* backPerson = &UiFactory::KeyedButton(canvas, "BackPerson", "Back to the editor", {0.5f, 1}, {0, -40}, {300, 52})->gameObject();
        Part<Button>(backPerson)->onClick.AddListener([personRef] { if (personRef) personRef->TestMode(false); });
        backPerson->SetActive(false);
        person->testModeButton = backPerson;

        // Editing a saved item: the sample list gives way to a panel about the item;
        // its button brings the list back to build the item on another sample.
        GameObject* samples = menu->itemEditor[1].Get();
        GameObject* templates = menu->entityEditor[1].Get();
        GameObject* itemEditing = EditingPanel(canvas, "ItemEditing", "Change sample", samples);
        GameObject* personEditing = EditingPanel(canvas, "PersonEditing", "Change person", templates);
        GameObject* itemPanel = menu->itemEditor[0].Get();
        GameObject* personPanel = menu->entityEditor[0].Get();
        // In both initial states only the menu shows; everything else of the creator is listed as
        // hidden, including its back button, so a state left over from a test is cleared as well.
        menu->itemInitial = {{itemPanel, false}, {samples, false}, {preview, false}, {itemEditing, false}, {back, false}, {m, true}};
        menu->entityInitial = {{personPanel, false}, {templates, false}, {person->partSettings, false}, {personEditing, false}, {backPerson, false}, {m, true}};
        // Position decides visibility here: 0, 2, 3 and 5 are the creator panel, the preview, the
        // editing panel and its note, while 1 and 4 are the sample list and the menu. Inserting an
        // entry would shift what hides.
        menu->itemEditorDirectly = {itemPanel, samples, preview, itemEditing, m, &itemEditing->transform().Find("Note")->gameObject()};
        // A person has no preview object, so the editing panel moves up to index 2 and its icon
        // frame fills index 3, keeping the list and the menu at 1 and 4. The Find results are used
        // untested, so these names must match those given in EditingPanel.
        menu->entityEditorDirectly = {personPanel, templates, personEditing, &personEditing->transform().Find("IconFrame")->gameObject(), m,
                                      &personEditing->transform().Find("Note")->gameObject()};
    }

    void Start() override
    {
        // The HUD is for trying items out; the editor's own panels stand in for it meanwhile.
        ShowHud(false);
    }
    // There are no fields to describe, since Awake creates all that the scene needs.
    static void Describe(TypeBuilder<EditorScene>&) {}
};

// Makes the component known under this name and does no more; no panel exists until an instance
// wakes.
void RegisterEditorSceneType() { Registry::Register<EditorScene>("EditorScene"); }

}  // namespace plinthar
