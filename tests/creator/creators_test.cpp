// The editor scene: the item creator with the collider editor, the person
// creator and the editor menu, driven as the player does (pictures through the
// file picker, the overwrite question answered in the information window).
#include <gtest/gtest.h>

#include "core/dialogs/information_dialogue.h"
#include "creator/collider_editor.h"
#include "creator/creators.h"
#include "catalogue/cell.h"
#include "creator/item_build.h"
#include "creator/item_loader.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/services/png.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Built from the source folder, so the samples are found whatever the working directory is.
const std::string kSamples = std::string(PLINTHAR_SOURCE_DIR) + "/assets/creator_samples/";

// Loads the editor scene and drives it for the tests below. The pointers refer to objects of that
// scene, so the world member has to live as long as they are used.
struct Editor {
    test::TestWorld world;
    ItemCreator* item = nullptr;
    EntityCreator* person = nullptr;
    ColliderManager* shapes = nullptr;
    EditorMenu* menu = nullptr;

    Editor()
    {
        world.world().LoadSceneNow("ItemEditor");
        // The instances are read after the scene has run two frames, when its components have had
        // time to start.
        world.Frames(2);
        item = ItemCreator::Instance;
        person = EntityCreator::Instance;
        shapes = ColliderManager::Instance;
        menu = EditorMenu::Instance;
    }
    /// Answers the next file pick with `path` and runs the request `start` makes.
    template <class F> void Pick(const std::string& path, F start)
    {
        // The answer has to be waiting before the request is made. The frames after it let the
        // choice be taken in.
        FilePicker::QueueAnswer(path);
        start();
        world.Frames(2);
    }
    // Presses one of the two buttons of the open information window. The frame afterwards lets a
    // following question open, so two answers can be given in a row.
    void Answer(bool yes)
    {
        InformationDialogue* d = InformationDialogue::Instance;
        ASSERT_TRUE(d && d->isOpen());
        (yes ? d->positive() : d->negative())->Press();
        world.Frames(1);
    }
};

// Drags the handles to known points and compares the collected record with the geometry worked out
// by hand, then deletes one shape and finally all of them.
TEST(ItemCreator, ShapesAreDrawnMovedStretchedAndCollected)
{
    Editor e;
    ASSERT_TRUE(e.item && e.shapes && e.menu);
    e.menu->NewItem();
    // Tracing is switched on first so that adding the box has something to switch off.
    e.item->bakeToggle->SetIsOn(true);
    EXPECT_TRUE(e.item->rebakeColliders);
    e.shapes->AddBox();
    EXPECT_FALSE(e.item->rebakeColliders) << "adding a shape switches tracing off";
    GameObject* box = e.shapes->lastShape();
    // Finds a handle by its name under the shape. The result is used unchecked, so the name must
    // exist.
    auto handle = [&](GameObject* shape, const char* name) {
        return shape->transform().Find(name)->gameObject().GetComponent<BoxEditor>();
    };
    const Vector3 at = box->transform().position();
    // Moves the centre two units right. The two handles below are therefore dragged relative to
    // at.x + 2 and not to the old centre.
    handle(box, "Move")->DragTo({at.x + 2, at.y});
    // The pointer is 0.01 from the centre, which would make a width of 0.02; the lower limit turns
    // it into 0.1.
    handle(box, "Width")->DragTo({at.x + 2.01f, at.y});  // the pointer onto the centre: as narrow as it goes
    // A side lies half the height from the centre, so 0.75 above it gives a height of 1.5.
    handle(box, "Height")->DragTo({at.x + 2, at.y + 0.75f});
    e.shapes->AddPolygon();
    // The second polygon is the one that gets changed, which shows that Collect keeps the shapes
    // apart and in order.
    e.shapes->AddPolygon();
    GameObject* second = e.shapes->lastShape();
    second->transform().Find("Corner2")->gameObject().GetComponent<PointMoving>()->DragTo({3, 4});
    e.shapes->AddCircle();
    GameObject* circle = e.shapes->lastShape();
    const Vector3 c = circle->transform().position();
    circle->transform().Find("Radius")->gameObject().GetComponent<PointMoving>()->OnMouseDown();
    // The handle is pulled to the left of the centre: the radius is the distance, 1.25, and not a
    // signed difference.
    circle->transform().Find("Radius")->gameObject().GetComponent<PointMoving>()->DragTo({c.x - 1.25f, c.y});
    e.world.Frames(1);

    CollidersData d = e.shapes->Collect();
    ASSERT_EQ(d.boxCollider.size(), 1u);
    EXPECT_NEAR(d.boxCollider[0].offset.x, 2, 1e-4);
    EXPECT_NEAR(d.boxCollider[0].offset.y, 0, 1e-4);
    EXPECT_NEAR(d.boxCollider[0].size.x, 0.1f, 1e-4) << "a box side stops at 0.1";
    EXPECT_NEAR(d.boxCollider[0].size.y, 1.5f, 1e-4);
    ASSERT_EQ(d.polygonCollider.size(), 2u);
    EXPECT_EQ(d.polygonCollider[1].points.size(), 4u);
    // Points are stored relative to the edited object, so the world position (3, 4) of the dragged
    // corner has to be reduced by the object's own.
    const Vector3 origin = e.item->editableObject->transform().position();
    EXPECT_NEAR(d.polygonCollider[1].points[2].x, 3 - origin.x, 1e-4);
    EXPECT_NEAR(d.polygonCollider[1].points[2].y, 4 - origin.y, 1e-4);
    ASSERT_EQ(d.circleCollider.size(), 1u);
    EXPECT_NEAR(d.circleCollider[0].radius, 1.25f, 1e-4);

    // Deleting a polygon's list entry drops it from what is written.
    ColliderCell* entry = nullptr;
    // The list entry is found through the shape it refers to, so the order of the list does not
    // matter.
    for (ColliderCell* cell : FindObjectsOfType<ColliderCell>())
        if (cell->colliderObject.Get() == second) entry = cell;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->colliderType, ColliderType::Polygon);
    entry->DeleteCollider();
    // One frame lets the deletion take effect before the shapes are collected again.
    e.world.Frames(1);
    EXPECT_EQ(e.shapes->Collect().polygonCollider.size(), 1u);

    e.shapes->ClearColliders();
    e.world.Frames(1);
    EXPECT_TRUE(e.shapes->Collect().empty());
    EXPECT_TRUE(FindObjectsOfType<ColliderCell>().empty());
}

// Runs one item through its whole life: picture, trial, refused names, first save, refused and
// accepted overwrite, and reopening. Each stage uses the files and fields the earlier ones left.
TEST(ItemCreator, SavesAskingBeforeReplacingAndRefusesBadNamesAndPictures)
{
    Editor e;
    e.menu->NewItem();
    e.item->ChooseSample("Crate");
    e.Pick(kSamples + "Mushroom.png", [&] { e.item->LoadTexture(false); });
    ASSERT_TRUE(e.item->selectedSprite());
    // The width of 100 serves as the mark of the mushroom picture; after each refused pick below
    // it must still be there.
    EXPECT_EQ(e.item->selectedSprite()->rect.width, 100);

    // Not pictures, or too big: the picture stays as it was.
    const std::string junk = e.world.dataDir() + "/junk.png";
    ASSERT_TRUE(Files::WriteText(junk, "this is no picture"));
    e.Pick(junk, [&] { e.item->LoadTexture(false); });
    RgbaImage wide;
    // A picture that encodes properly, 9000 by 1 with four bytes a pixel, so it is refused for its
    // size and not for being unreadable.
    wide.width = 9000;
    wide.height = 1;
    wide.pixels.assign(9000 * 4, 255);
    Bytes png;
    ASSERT_TRUE(EncodePng(wide, png));
    const std::string big = e.world.dataDir() + "/wide.png";
    ASSERT_TRUE(Files::WriteBytes(big, png));
    e.Pick(big, [&] { e.item->LoadTexture(false); });
    e.Pick("", [&] { e.item->LoadTexture(false); });  // cancelled
    EXPECT_EQ(e.item->selectedSprite()->rect.width, 100) << "still the mushroom";

    // Tried out: a copy of the sample with the picture and the test mass, gone again afterwards.
    auto crates = [] {
        // Counts root objects only and searches afresh on each call, so it can be asked both
        // during the trial and after it.
        std::vector<GameObject*> out;
        for (Transform* t : FindObjectsOfType<Transform>())
            if (t->gameObject().name == "Crate" && !t->parent()) out.push_back(&t->gameObject());
        return out;
    };
    // The mass is set before the trial starts, because the copy made then has to carry it.
    e.item->massSlider->SetValue(7);
    e.item->TurnTestMode(true);
    e.world.Frames(1);
    ASSERT_EQ(crates().size(), 1u);
    EXPECT_FLOAT_EQ(crates()[0]->GetComponent<Rigidbody2D>()->mass, 7);
    EXPECT_EQ(crates()[0]->GetComponent<SpriteRenderer>()->sprite, e.item->selectedSprite());
    e.item->TurnTestMode(false);
    e.world.Frames(2);
    EXPECT_TRUE(crates().empty());

    // Names that are no file names write nothing.
    const std::string folder = ItemSaving::path();
    // Each of these would reach outside the item folder or into another one if it were joined to
    // the path as it is.
    for (const char* bad : {"../Escape", "a/b", ".."}) {
        e.item->itemName->SetText(bad);
        e.item->HandleSave();
        e.world.Frames(1);
    }
    EXPECT_TRUE(Files::ListFiles(folder, ".item").empty());
    // An empty item folder alone would not show a file written one level higher, so the place
    // "../Escape" points to is checked too.
    EXPECT_FALSE(Files::FileExists(DataFolder() + "/Escape.item"));

    // The empty name saves as ".item", stored as "Untitled", with the picture as its icon.
    e.item->itemName->SetText("");
    // With an empty name the file is the folder path plus ".item", while the record inside gets a
    // name that can be shown.
    e.item->HandleSave();
    ASSERT_TRUE(InformationDialogue::Instance && InformationDialogue::Instance->isOpen()) << "at once";
    e.world.Frames(1);
    e.Answer(true);  // "Item Saved": ok
    ItemData saved;
    std::string error;
    ASSERT_TRUE(ItemSaving::ReadItemFile(folder + ".item", saved, error)) << error;
    EXPECT_EQ(saved.itemName, "Untitled");
    EXPECT_EQ(saved.sampleName, "Crate");
    EXPECT_TRUE(saved.activeSelf);
    EXPECT_EQ(saved.icon, saved.texture);
    EXPECT_FALSE(saved.isEntity());

    // Saving again under that name asks first: "no" keeps the file as it was.
    std::string before;
    // The whole file is kept as text, so any change made in spite of the "no" shows up.
    ASSERT_TRUE(Files::ReadText(folder + ".item", before));
    e.item->itemDesc->SetText("changed");
    e.item->HandleSave();
    e.world.Frames(1);
    e.Answer(false);
    std::string after;
    ASSERT_TRUE(Files::ReadText(folder + ".item", after));
    EXPECT_EQ(after, before);
    // Refusing left the changed description in the field, so the same save can be repeated without
    // typing it again.
    e.item->HandleSave();
    e.world.Frames(1);
    // Two windows follow each other here, first the question and then the confirmation, and both
    // need an answer.
    e.Answer(true);  // "file exists": yes
    e.Answer(true);  // "Item Saved": ok
    ASSERT_TRUE(ItemSaving::ReadItemFile(folder + ".item", saved, error));
    EXPECT_EQ(saved.itemDescription, "changed");

    // Opened again for editing, the creator shows what the file holds.
    e.item->ClearValues();
    e.menu->Edit("");
    EXPECT_EQ(e.item->itemDesc->text, "changed");
    EXPECT_EQ(e.item->currentSample, "Crate");
}

/// A saved item as a creator writes it, with the mushroom as its picture.
ItemData Saved(const std::string& name, bool shown, category c = category::Props)
{
    ItemData d;
    d.itemName = name;
    d.itemDescription = name + " to edit";
    d.sampleName = c == category::Entity ? "Human" : "Crate";
    d.itemCategory = c;
    d.pixelsPerUnit = 100;
    d.activeSelf = shown;
    EXPECT_TRUE(Files::ReadBytes(kSamples + "Mushroom.png", d.texture));
    d.icon = d.texture;
    if (c == category::Entity) {
        // A person has nine body parts, and these lists run parallel to the nine pictures, so each
        // needs an entry for every part.
        d.entityData.pixelPerUnit = std::vector<int32_t>(9, 100);
        d.entityData.rebakeCollider = std::vector<bool>(9, false);
        // All nine parts get the same picture; its width of 100 is what the test for reopening a
        // person looks for.
        for (Bytes* pic : d.entityData.pictures()) *pic = d.texture;
    }
    return d;
}

// The creator's category and the dropdown's position have to agree in both directions: choosing an
// entry sets the category, and loading, clearing or a new sample moves the entry.
TEST(ItemCreator, TheCategoryDropdownIsTheLoadersList)
{
    Editor e;
    ItemLoader* loader = ItemLoader::Instance;
    ASSERT_TRUE(loader && loader->categoriesDropdown) << "the editor's loader fills the item creator's dropdown";
    Dropdown* d = loader->categoriesDropdown.Get();
    // Both must refer to one and the same dropdown, or the list would be filled in one and read
    // from another.
    EXPECT_EQ(d, e.item->categoriesDropdown.Get());
    EXPECT_EQ(d->options, (std::vector<std::string>{"Props", "Entity", "Energy", "Weapon", "Pyrotechnics", "Vehicle", "Food", "Medicine", "Cloth"}))
        << "every listed category the creators offer, in list order";
    e.menu->NewItem();
    // Positions count from 0 in the list above, so 3 is Weapon, 7 is Medicine and 8, used for the
    // scarf, is Cloth.
    d->SetValue(3);
    EXPECT_EQ(e.item->currentCategory, category::Weapon);
    d->SetValue(7);
    EXPECT_EQ(e.item->currentCategory, category::Medicine);
    e.item->ChooseSample("Crate");
    EXPECT_EQ(d->value, 0) << "a new sample starts at Props";
    EXPECT_EQ(e.item->currentCategory, category::Props);
    e.item->LoadItem(Saved("Scarf", true, category::Cloth));
    EXPECT_EQ(d->value, 8);
    EXPECT_EQ(e.item->currentCategory, category::Cloth);
    // The dropdown stands at 8 before this, so returning to 0 is a real change.
    e.item->ClearValues();
    EXPECT_EQ(d->value, 0);
}

// Checks that three views of one item stay in step: the saved file, the row in the editor's list
// and the cell in the catalogue.
TEST(EditorMenu, ListedCellsShowHideAndOpenTheirItems)
{
    Editor e;
    const std::string folder = ItemSaving::path();
    ASSERT_TRUE(ItemSaving::WriteItemFile(folder + "Shown.item", Saved("Shown", true)));
    ASSERT_TRUE(ItemSaving::WriteItemFile(folder + "Ghost.item", Saved("Ghost", false)));
    ASSERT_TRUE(ItemSaving::WriteItemFile(folder + "Renamed file.item", Saved("Odd", true, category::Entity)));
    // Now "Odd" is both the name held in "Renamed file.item" and the file name of another item, so
    // a lookup by file name alone would hit the wrong one.
    ASSERT_TRUE(ItemSaving::WriteItemFile(folder + "Odd.item", Saved("Decoy", true)));  // named like "Odd", holding another
    e.menu->ListItems();
    // The rows and the catalogue are filled separately; both are needed, as the checks compare
    // them.
    ItemLoader::Instance->ReInitializeItems();
    e.world.Frames(1);
    // Rows are named after the file. One that is already being destroyed counts as absent, because
    // it can still be found under its name for a while.
    auto row = [&](const std::string& file) -> Cell* {
        Transform* t = e.menu->itemsContent->Find(file + "Row");
        return t && !t->gameObject().IsDestroying() ? t->gameObject().GetComponent<Cell>() : nullptr;
    };
    // Reads the flag from the file each time, so it shows what was written and not what the window
    // remembers.
    auto stored = [&](const std::string& file) {
        ItemData d;
        std::string error;
        EXPECT_TRUE(ItemSaving::ReadItemFile(folder + file + ".item", d, error)) << error;
        return d.activeSelf;
    };
    auto worldCell = [&](const std::string& file) { return ItemLoader::Instance->Find(file)->cell.Get(); };
    Cell* ghost = row("Ghost");
    Cell* shown = row("Shown");
    Cell* odd = row("Renamed file");
    ASSERT_TRUE(ghost && shown && odd);
    ASSERT_TRUE(ghost->customData && ghost->activeSelfToggle);
    EXPECT_FALSE(ghost->activeSelfToggle->isOn) << "a hidden item's toggle is off";
    EXPECT_TRUE(shown->activeSelfToggle->isOn);
    EXPECT_FALSE(worldCell("Ghost")->gameObject().activeSelf());

    // A write that fails (a full disk) loses nothing: the file, the toggle and the catalogue stay.
    std::string before, after;
    ASSERT_TRUE(Files::ReadText(folder + "Shown.item", before));
    // Arms a failure for the next write. It is disarmed with -1 straight after the toggle, so the
    // later writes go through.
    Files::FailNextWriteAfter(16);
    shown->activeSelfToggle->SetIsOn(false);
    Files::FailNextWriteAfter(-1);
    ASSERT_TRUE(Files::ReadText(folder + "Shown.item", after));
    EXPECT_EQ(after, before);
    // The toggle was moved to off by the call above and has to return to on when the write fails,
    // or it would disagree with the file.
    EXPECT_TRUE(shown->activeSelfToggle->isOn);
    EXPECT_TRUE(worldCell("Shown")->gameObject().activeSelf());
    // The toggle writes the file and the catalogue follows.
    shown->activeSelfToggle->SetIsOn(false);
    EXPECT_FALSE(stored("Shown"));
    EXPECT_FALSE(worldCell("Shown")->gameObject().activeSelf());
    ghost->activeSelfToggle->SetIsOn(true);
    EXPECT_TRUE(stored("Ghost"));
    EXPECT_TRUE(worldCell("Ghost")->gameObject().activeSelf());
    // A file not named after its item is found by the name it holds.
    odd->ChangeActiveself(false);
    EXPECT_FALSE(stored("Renamed file"));
    EXPECT_TRUE(stored("Odd")) << "the file named like the item holds another one and stays";
    EXPECT_FALSE(worldCell("Renamed file")->gameObject().activeSelf());
    // The world sees the same on its next start.
    ItemLoader::Instance->ReInitializeItems();
    e.world.Frames(1);
    EXPECT_FALSE(worldCell("Shown")->gameObject().activeSelf());
    EXPECT_TRUE(worldCell("Ghost")->gameObject().activeSelf());

    // Edit: the item creator with the record, in its direct-edit state.
    auto find = [&](const std::string& path) -> GameObject* {
        const std::vector<GameObject*> found = GameObject::FindAllByPath("Editor/" + path);
        return found.size() == 1 ? found[0] : nullptr;
    };
    auto active = [&](const char* path) {
        GameObject* go = find(path);
        EXPECT_NE(go, nullptr) << path;
        return go && go->activeSelf();
    };
    // The whole group of panels is checked, because opening an item has to show some and hide
    // others.
    ghost->button->Press();
    EXPECT_EQ(e.item->itemName->text, "Ghost");
    EXPECT_EQ(e.item->itemDesc->text, "Ghost to edit");
    EXPECT_TRUE(active("Item"));
    EXPECT_FALSE(active("Samples"));
    EXPECT_TRUE(active("ItemEditing"));
    EXPECT_TRUE(active("ItemEditing/Note"));
    EXPECT_FALSE(active("Menu"));
    EXPECT_FALSE(active("Person"));
    EXPECT_TRUE(e.item->editableObject->activeSelf()) << "the preview shows";
    ASSERT_NE(find("ItemEditing/Name"), nullptr);
    EXPECT_EQ(find("ItemEditing/Name")->GetComponent<Text>()->text, "Ghost");
    // Leaving with "no" keeps editing; "yes" goes back to the list and empties the fields.
    e.menu->HandleExit();
    e.world.Frames(1);
    e.Answer(false);
    EXPECT_TRUE(active("Item"));
    EXPECT_EQ(e.item->itemName->text, "Ghost");
    e.menu->HandleExit();
    e.world.Frames(1);
    e.Answer(true);
    EXPECT_TRUE(active("Menu"));
    EXPECT_FALSE(active("Item"));
    EXPECT_FALSE(active("ItemEditing"));
    EXPECT_EQ(e.item->itemName->text, "");
    EXPECT_EQ(e.item->itemDesc->text, "");

    // A person opens in the person creator.
    odd->EditItem();
    EXPECT_EQ(e.person->entityName->text, "Odd");
    EXPECT_TRUE(active("Person"));
    EXPECT_FALSE(active("Templates"));
    EXPECT_TRUE(active("PersonEditing"));
    EXPECT_FALSE(active("Menu"));
    EXPECT_FALSE(active("Item"));
    // Asserted before its size is read, as a null sprite would end the run.
    ASSERT_NE(e.person->entitySprites[0].loadedSprite, nullptr);
    EXPECT_EQ(e.person->entitySprites[0].loadedSprite->rect.width, 100) << "the saved head, not the sample's";
}

// Builds a person from single pictures, tries it out, saves it and reads it back, comparing the
// result with the record taken before.
TEST(EntityCreator, APersonFromNinePicturesIsSavedAndStands)
{
    Editor e;
    ASSERT_TRUE(e.person);
    e.menu->NewPerson();
    EXPECT_EQ(e.person->selectedTemplate, "Human");
    // The order is the part's index: 4 is the arm and 8 the foot, the two that get settings of
    // their own below.
    const char* parts[9] = {"Head", "UpperBody", "MiddleBody", "LowerBody", "Arm", "Hand", "Leg", "Knee", "Foot"};
    for (int k = 0; k < 9; ++k) {
        e.person->PartSettings(k);
        e.Pick(kSamples + "person/" + parts[k] + ".png", [&] { e.person->LoadTexture(k); });
    }
    // One part differs in scale and another in tracing, so values stored under the wrong index
    // would be noticed.
    e.person->SetPixelsPerUnit(8, 50);
    e.person->entitySprites[4].bakeCollision = false;
    e.person->ClosePartSettings();
    e.person->entityName->SetText("Greenling");
    // Taken before the trial and the save, and compared with the file afterwards, so the trial
    // must leave the record unchanged.
    const ItemData d = e.person->Record();
    EXPECT_EQ(d.itemCategory, category::Entity);
    EXPECT_TRUE(d.isEntity());
    ASSERT_EQ(d.entityData.pixelPerUnit.size(), 9u);
    EXPECT_EQ(d.entityData.pixelPerUnit[8], 50);
    EXPECT_FALSE(d.entityData.rebakeCollider[4]);
    EXPECT_EQ(d.texture, d.entityData.head);
    EXPECT_EQ(d.icon, d.entityData.head) << "no icon chosen: the first picture";
    EXPECT_TRUE(d.collidersData.empty());
    for (const Bytes* pic : d.entityData.pictures()) EXPECT_FALSE(pic->empty());

    e.person->TestMode(true);
    e.world.Step(2);
    GameObject* human = nullptr;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == "Human" && !t->parent()) human = &t->gameObject();
    ASSERT_NE(human, nullptr);
    // The person standing in the world must carry the component that marks it as custom made, not
    // be a plain sample.
    EXPECT_NE(human->GetComponent<CustomItem>(), nullptr);
    e.person->TestMode(false);
    e.world.Frames(2);

    ASSERT_TRUE(e.person->SaveEntity());
    e.Answer(true);
    ItemData back;
    std::string error;
    ASSERT_TRUE(ItemSaving::ReadItemFile(ItemSaving::path() + "Greenling.item", back, error)) << error;
    // Comparing the text forms covers the whole record at once, pictures and settings included.
    EXPECT_EQ(ItemToText(back), ItemToText(d));

    // Opening the saved person again fills the creator from the file.
    e.person->ClearValues();
    e.person->LoadItem(back);
    EXPECT_EQ(e.person->entityName->text, "Greenling");
    ASSERT_TRUE(e.person->pixelPerUnit);
    EXPECT_FLOAT_EQ(e.person->pixelPerUnit->value, back.pixelsPerUnit);
    EXPECT_FALSE(e.person->entitySprites[4].bakeCollision);

    // Leaving the editor asks; "yes" empties the creators.
    e.menu->HandleExit();
    e.world.Frames(1);
    e.Answer(true);
    EXPECT_EQ(e.person->entityName->text, "");
    EXPECT_EQ(e.item->itemName->text, "");
}

}  // namespace
}  // namespace plinthar
