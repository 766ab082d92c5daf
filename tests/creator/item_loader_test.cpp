// Custom items in a world: the catalogue cells the loader makes from the data
// folder, what it leaves out, placing an item, saving and loading a world with
// one, and importing dropped files.
#include <gtest/gtest.h>

#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "creator/item_build.h"
#include "creator/item_loader.h"
#include "creator/preview_people.h"
#include "living/human_behaviour.h"
#include "platform/input/input.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/services/png.h"
#include "platform/ui/selectable.h"
#include "support/save_round_trip.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

/// A PNG of w x h pixels: an opaque square in the middle of a clear picture.
Bytes Picture(int w, int h)
{
    RgbaImage img;
    img.width = w;
    img.height = h;
    img.pixels.assign(size_t(w) * size_t(h) * 4, 0);
    // Integer division sets the margins. For 80 x 40 the opaque part covers columns 20 to 59 and
    // rows 10 to 29, so 40 x 20 pixels. For a height of 1 the margin is 0 and the single row is
    // painted.
    for (int y = h / 4; y < h - h / 4; ++y)
        for (int x = w / 4; x < w - w / 4; ++x) {
            uint8_t* p = &img.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = 200, p[1] = 60, p[2] = 30, p[3] = 255;
        }
    Bytes out;
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(EncodePng(img, out));
    return out;
}

// A visible item with a usable picture and no shapes of its own; tests change just what they are
// about. At 100 pixels per unit the 80 x 40 picture is 0.8 x 0.4 units.
ItemData Prop(const std::string& name, const std::string& sample = "Crate", category c = category::Props)
{
    ItemData d;
    d.itemName = name;
    d.itemDescription = name + " made here";
    d.sampleName = sample;
    d.itemCategory = c;
    d.pixelsPerUnit = 100;
    d.activeSelf = true;
    d.texture = Picture(80, 40);
    d.icon = d.texture;
    return d;
}

// The file stem and the record's itemName are separate, so a test can store one name under two
// files. A failed ASSERT here leaves this helper but does not stop the test that called it.
void Write(const std::string& fileStem, const ItemData& d)
{
    ASSERT_TRUE(ItemSaving::WriteItemFile(ItemSaving::FileFor(ItemSaving::path(), fileStem), d));
}

// Item files meant for the first listing must be written before this call. It finishes the picture
// decoding at once, so tests can look at pictures without waiting for further frames.
ItemLoader& LoadGround(test::TestWorld& world)
{
    world.world().LoadSceneNow("Ground");
    world.Frames(2);
    ItemLoader* loader = ItemLoader::Instance;
    EXPECT_NE(loader, nullptr) << "every world with a catalogue has the loader";
    loader->DecodeAll();
    return *loader;
}

// Compares the direct parent with the panel the loader itself gives for the category. A missing
// cell or loader counts as not being there.
bool IsUnder(const Cell* c, category cat)
{
    return c && ItemLoader::Instance && c->transform().parent() == ItemLoader::Instance->PanelFor(cat);
}

// Nine item files are written: three are skipped and six listed. Being listed takes a readable
// record and a name not yet used; a hidden item, one with a bad picture and one with an unknown
// sample still get their cells.
TEST(ItemLoader, ListsEachReadableItemInItsPanelAndSkipsTheRest)
{
    test::TestWorld world;
    Write("Star", Prop("Star"));
    Write("Pie", Prop("Pie", "Apple", category::Food));
    Write("Battery", Prop("Battery", "Crate", category::Energy));
    ItemData hidden = Prop("Ghost");
    hidden.activeSelf = false;
    Write("Ghost", hidden);
    // The file name differs but the itemName is the same, which shows that duplicates are judged
    // by the name inside the record.
    Write("Star2", Prop("Star"));  // a second item of one name
    ItemData notPicture = Prop("Noise");
    notPicture.texture = {1, 2, 3, 4, 5};
    // With the icon gone too, the item has no usable picture left, yet its file reads well and so
    // it is still listed.
    notPicture.icon.clear();
    Write("Noise", notPicture);
    Write("Lost", Prop("Lost", "NoSuchSample"));
    const std::string folder = ItemSaving::path();
    const std::string good = ItemToText(Prop("Cut"));
    ASSERT_TRUE(Files::WriteText(folder + "Cut.item", good.substr(0, good.size() / 3)));
    ASSERT_TRUE(Files::WriteText(folder + "Empty.item", ""));
    // Left out without being counted as skipped, because it is not an item file.
    ASSERT_TRUE(Files::WriteText(folder + "notes.txt", "not an item"));
    // Takes the content of each file before the loader runs. The comparison at the end of the test
    // would reveal a loader that rewrites, repairs or deletes files while reading them.
    std::vector<std::pair<std::string, std::string>> before;
    for (const std::string& f : Files::ListFiles(folder)) {
        std::string t;
        Files::ReadText(folder + f, t);
        before.emplace_back(f, t);
    }

    ItemLoader& loader = LoadGround(world);
    ASSERT_EQ(loader.items().size(), 6u);  // Battery, Ghost, Lost, Noise, Pie, Star
    EXPECT_EQ(loader.skipped().size(), 3u) << "the cut file, the empty file and the second \"Star\"";
    EXPECT_TRUE(IsUnder(loader.Find("Star")->cell.Get(), category::Props));
    EXPECT_TRUE(IsUnder(loader.Find("Pie")->cell.Get(), category::Props)) << "food goes to the general panel";
    EXPECT_TRUE(IsUnder(loader.Find("Battery")->cell.Get(), category::Energy));
    EXPECT_FALSE(loader.Find("Ghost")->cell->gameObject().activeSelf()) << "a hidden item's cell stays inactive";
    EXPECT_TRUE(loader.Find("Star")->cell->gameObject().activeSelf());
    EXPECT_EQ(loader.Find("Star")->cell->description, "Star made here");
    EXPECT_TRUE(loader.Find("Star")->picture);
    EXPECT_FALSE(loader.Find("Noise")->picture) << "a texture that is no picture is not shown";
    EXPECT_EQ(loader.pendingDecodes(), 0);

    // An item whose sample does not exist has a cell but places nothing.
    EXPECT_FALSE(loader.SelectCustom(*loader.Find("Lost")->cell));
    EXPECT_EQ(loader.SpawnCustom({0, 2, 0}), nullptr);

    // Reading again lists each item once; nothing in the folder changed.
    Write("Late", Prop("Late"));
    loader.ReInitializeItems();
    world.Frames(1);
    EXPECT_EQ(loader.items().size(), 7u);
    int cells = 0;
    // The search includes inactive objects, otherwise the hidden item's cell would be missed.
    // Cells from the first reading that are already being destroyed are left out, so 7 means the
    // six earlier items plus the late one.
    for (Cell* c : FindObjectsOfType<Cell>(true)) cells += c->gameObject().name.ends_with("CustomCell") && !c->gameObject().IsDestroying();
    EXPECT_EQ(cells, 7);
    for (const auto& [f, t] : before) {
        std::string now;
        ASSERT_TRUE(Files::ReadText(folder + f, now)) << f;
        EXPECT_EQ(now, t) << f << " must be left as it was";
    }
}

// Checks the list in both directions, index to category and category to index, and then where the
// cells really went. Food, Medicine, Cloth and Fluid share the Props panel but keep list entries
// of their own, so a panel does not identify a category.
TEST(ItemLoader, CategoriesPickPanelsAndDropdownEntries)
{
    test::TestWorld world;
    const category all[] = {category::Props, category::Entity, category::Energy, category::Weapon, category::Food,
                            category::Fluid, category::Pyrotechnics, category::Medicine, category::Vehicle, category::Cloth};
    for (category c : all) Write(std::string("In") + CategoryName(c), Prop(std::string("In") + CategoryName(c), "Crate", c));
    ItemLoader& loader = LoadGround(world);
    Inventory* inv = Inventory::inventory;
    ASSERT_NE(inv, nullptr);

    // index in the list, the category there, the panel its cells go to
    const struct { int index; category c; Transform* panel; } kCases[] = {
        {0, category::Props, inv->PanelFor(category::Props)},
        {1, category::Entity, inv->PanelFor(category::Entity)},
        {2, category::Energy, inv->PanelFor(category::Energy)},
        {3, category::Weapon, inv->PanelFor(category::Weapon)},
        {4, category::Pyrotechnics, inv->PanelFor(category::Pyrotechnics)},
        {5, category::Vehicle, inv->PanelFor(category::Vehicle)},
        {6, category::Food, inv->PanelFor(category::Props)},
        {7, category::Medicine, inv->PanelFor(category::Props)},
        {8, category::Cloth, inv->PanelFor(category::Props)},
        {9, category::Fluid, inv->PanelFor(category::Props)},
    };
    ASSERT_EQ(loader.categoryList().size(), std::size(kCases));
    for (const auto& k : kCases) {
        SCOPED_TRACE(CategoryName(k.c));
        // Starts at a value that is wrong for the cases other than Cloth, so a call that returned
        // true without writing its answer would show up.
        category got = category::Cloth;
        EXPECT_TRUE(loader.GetCategory(k.index, got));
        EXPECT_EQ(got, k.c);
        int index = -1;
        EXPECT_TRUE(loader.GetCategoryValue(k.c, index));
        EXPECT_EQ(index, k.index);
        EXPECT_TRUE(loader.GetCategory(CategoryName(k.c), got));
        EXPECT_EQ(got, k.c);
        ASSERT_NE(k.panel, nullptr);
        EXPECT_EQ(loader.PanelFor(k.c), k.panel);
        const LoadedItem* item = loader.Find(std::string("In") + CategoryName(k.c));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->cell->transform().parent(), k.panel);
    }
    // Set to Weapon again before each failing call: finding Props afterwards proves that the
    // failure itself wrote the fallback. Index 10 is the first one past the ten entries.
    category none = category::Weapon;
    EXPECT_FALSE(loader.GetCategory(10, none));
    EXPECT_EQ(none, category::Props);
    none = category::Weapon;
    EXPECT_FALSE(loader.GetCategory(-1, none));
    EXPECT_EQ(none, category::Props);
    none = category::Weapon;
    EXPECT_FALSE(loader.GetCategory("weapon", none)) << "names match exactly";
    EXPECT_EQ(none, category::Props);

    // A list that lacks a category answers entry 0 for it.
    ItemLoader* partial = &loader;
    // Replaces the whole list, so the indices are counted anew: Weapon becomes 0 and Food 1. Props
    // is now missing, and its lookup must return false and still overwrite the -1 with 0.
    partial->SetCategories({{category::Weapon, nullptr, true}, {category::Food, nullptr, true}});
    int index = -1;
    EXPECT_FALSE(partial->GetCategoryValue(category::Props, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(partial->GetCategoryValue(category::Food, index));
    EXPECT_EQ(index, 1);
}

// Places three items that take their colliders from different sources: shapes drawn in the file,
// an outline traced from the picture, and the sample's own when the file gives neither.
TEST(ItemLoader, PlacedItemsCarryThePictureAndTheirShapes)
{
    test::TestWorld world;
    ItemData boxed = Prop("Boxed");
    boxed.collidersData.boxCollider.push_back({{2, 0.5f}, {0.5f, 0}});
    // Has one corner too many. The fifth point, far out at (5, 5), must be dropped, leaving a path
    // of four.
    boxed.collidersData.polygonCollider.push_back({{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {5, 5}}});
    boxed.collidersData.polygonCollider.push_back({{{0, 0}, {0, 1}}});  // not four corners: left out
    Write("Boxed", boxed);
    ItemData traced = Prop("Traced");
    traced.rebakeColliders = true;
    traced.collidersData.circleCollider.push_back({3, {}});  // drawn, but tracing wins
    Write("Traced", traced);
    Write("Plain", Prop("Plain"));
    ItemLoader& loader = LoadGround(world);

    ASSERT_TRUE(loader.SelectCustom(*loader.Find("Boxed")->cell));
    GameObject* a = loader.SpawnCustom({0, 3, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Crate") << "named like its sample";
    // Compares pointers: the placed object uses the very sprite the loader decoded, not a second
    // copy of it.
    EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sprite, loader.Find("Boxed")->picture);
    ASSERT_EQ(a->GetComponents<BoxCollider2D>().size(), 1u);
    EXPECT_FLOAT_EQ(a->GetComponent<BoxCollider2D>()->size.x, 2);
    ASSERT_EQ(a->GetComponents<PolygonCollider2D>().size(), 1u);
    EXPECT_EQ(a->GetComponent<PolygonCollider2D>()->GetPath(0).size(), 4u) << "built from the first four points";
    // Placing uses up the selection, which is why the test chooses an item again before each
    // spawn.
    EXPECT_FALSE(loader.HasSelection());

    ASSERT_TRUE(loader.SelectCustom(*loader.Find("Traced")->cell));
    GameObject* b = loader.SpawnCustom({3, 3, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->GetComponents<CircleCollider2D>().empty());
    ASSERT_EQ(b->GetComponents<PolygonCollider2D>().size(), 1u);
    // The traced outline is the opaque middle of the 80 x 40 picture: 0.4 x 0.2 units.
    const Bounds bounds = b->GetComponent<PolygonCollider2D>()->bounds();
    // The tolerance of 0.03 units is 3 pixels at 100 pixels per unit, room for the tracing to cut
    // slightly inside or outside the opaque edge.
    EXPECT_NEAR(bounds.size().x, 0.4f, 0.03f);
    EXPECT_NEAR(bounds.size().y, 0.2f, 0.03f);

    ASSERT_TRUE(loader.SelectCustom(*loader.Find("Plain")->cell));
    GameObject* c = loader.SpawnCustom({-3, 3, 0});
    ASSERT_NE(c, nullptr);
    GameObject* crate = Templates::Find("Crate");
    EXPECT_EQ(c->GetComponents<Collider2D>().size(), crate->GetComponents<Collider2D>().size()) << "no shapes: the sample's own colliders";

    // The traced item falls onto the floor and rests on its outline.
    world.Step(3);
    // The outline is 0.2 units high and centred on the object, so at rest on a floor at height 0
    // its position is about 0.1. Had the whole picture been used as the collider, 0.4 units high,
    // it would rest near 0.2.
    EXPECT_NEAR(b->transform().position().y, 0.1f, 0.08f);
}

// Mode 1 gives the cells a SpawnCell for dragging and mode 0 takes it away again, leaving the
// button to choose the item. Going 1, 0, 1 shows that the switch works on cells that already exist
// and can be repeated.
TEST(ItemLoader, SpawnModeSwitchesEveryCustomCell)
{
    test::TestWorld world;
    Write("One", Prop("One"));
    Write("Two", Prop("Two"));
    ItemLoader& loader = LoadGround(world);
    auto dragCells = [&] {
        int n = 0;
        for (const LoadedItem& i : loader.items()) n += i.cell->GetComponent<SpawnCell>() != nullptr;
        return n;
    };
    loader.ChangeMode(1);
    EXPECT_EQ(dragCells(), 2);
    loader.ChangeMode(0);
    EXPECT_EQ(dragCells(), 0);
    loader.Find("One")->cell->button->Press();
    EXPECT_TRUE(loader.HasSelection()) << "a tap chooses the item";
    loader.ChangeMode(1);
    EXPECT_EQ(dragCells(), 2);
}

// Saves an object and a person, rebuilds the world from the captured data, then rebuilds it again
// with one item file deleted. The pictures and shapes come from the item files, so what returns
// depends on the files present at the rebuild.
TEST(ItemLoader, APlacedCustomItemSurvivesASavedWorld)
{
    test::TestWorld world;
    ItemData d = Prop("Keeper");
    d.collidersData.circleCollider.push_back({0.3f, {0, 0}});
    Write("Keeper", d);
    ItemLoader& loader = LoadGround(world);
    ASSERT_TRUE(loader.SelectCustom(*loader.Find("Keeper")->cell));
    ASSERT_NE(loader.SpawnCustom({1, 2, 0}), nullptr);
    world.Frames(2);
    // A custom person beside it, with a head of its own.
    ItemData person = Prop("Odd", "Human", category::Entity);
    person.entityData.pixelPerUnit = std::vector<int32_t>(9, 100);
    person.entityData.rebakeCollider = std::vector<bool>(9, false);
    person.entityData.head = Picture(30, 30);
    const std::string personFile = "Odd";
    // Built straight from the record, without a cell or a selection. The file name passed in
    // becomes the mark on the object, so the file of that name has to be written before the
    // rebuild further down.
    GameObject* odd = BuildCustomCopy(person, {4, 1.5f, 0}, personFile);
    ASSERT_NE(odd, nullptr);
    Write(personFile, person);
    world.Frames(2);

    SaveData captured;
    SaveHandler::GetValues(captured, "With custom", {"Save"}, false);
    // The custom entries run alongside the saved prefabs, so the two lists must have the same
    // length even when some objects are not custom.
    ASSERT_EQ(captured.savedCustomItem.size(), captured.savedPrefab.size());
    test::RebuildFrom(world, captured);
    world.Frames(1);
    std::vector<GameObject*> found;
    GameObject* oddBack = nullptr;
    // Separates the two marked objects by file name, since the order in which the search returns
    // them should not matter. Anything besides the person lands in found, where exactly one is
    // expected.
    for (CustomItem* mark : FindObjectsOfType<CustomItem>()) {
        if (mark->itemFile == "Odd") oddBack = &mark->gameObject();
        else found.push_back(&mark->gameObject());
    }
    ASSERT_NE(oddBack, nullptr) << "the custom person comes back as itself";
    EXPECT_EQ(oddBack->name, "Human");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetComponent<CustomItem>()->itemFile, "Keeper");
    ASSERT_NE(found[0]->GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_EQ(found[0]->GetComponent<SpriteRenderer>()->sprite->rect.width, 80) << "its own picture, not the crate's";
    ASSERT_EQ(found[0]->GetComponents<CircleCollider2D>().size(), 1u);

    // Without its file it comes back as the plain sample.
    ASSERT_TRUE(Files::DeleteFile(ItemSaving::path() + "Keeper.item"));
    test::RebuildFrom(world, captured);
    world.Frames(1);
    for (CustomItem* mark : FindObjectsOfType<CustomItem>()) EXPECT_NE(mark->itemFile, "Keeper");
    EXPECT_EQ(FindObjectsOfType<CustomItem>().size(), 1u) << "the person's file is still there";
}

// Follows one drag from start to end: the preview shows the custom pictures without physics, and
// letting go replaces it with the real person.
TEST(ItemLoader, ACustomPersonIsDraggedOutInItsOwnPictures)
{
    test::TestWorld world;
    ItemData person = Prop("Odd", "Human", category::Entity);
    person.entityData.pixelPerUnit = std::vector<int32_t>(9, 100);
    person.entityData.rebakeCollider = std::vector<bool>(9, false);
    // The sizes act as labels: 20 pixels wide for the general parts and 30 for the head, so a
    // part's sprite width tells which picture it received.
    for (Bytes* pic : person.entityData.pictures()) *pic = Picture(20, 20);
    person.entityData.head = Picture(30, 30);
    person.entityData.foot.clear();  // no foot picture: the sample's foot stays
    Write("Odd", person);
    ItemLoader& loader = LoadGround(world);
    // Needed before the cell is asked for its SpawnCell, because the drag handler is there only in
    // this mode.
    loader.ChangeMode(1);
    Cell* cell = loader.Find("Odd")->cell.Get();
    auto* drag = cell->GetComponent<SpawnCell>();
    ASSERT_NE(drag, nullptr);

    PointerEventData e;
    // Pointer events carry screen positions, so the wanted world point is converted first. The
    // press position is the same, and the later release reuses the event without moving it.
    e.position = Input::WorldToScreen({2, 3});
    e.pressPosition = e.position;
    drag->OnBeginDrag(e);
    GameObject* preview = drag->preview();
    ASSERT_NE(preview, nullptr);
    auto* people = preview->GetComponent<PreviewPeople>();
    ASSERT_NE(people, nullptr) << "a person is carried as a person, not as its icon";
    ASSERT_EQ(people->parts.size(), 14u);
    GameObject* sample = Templates::Find("Human");
    const auto& sampleParts = sample->GetComponent<HumanBehaviour>()->singleParts;
    for (size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(people->parts[i]);
        ASSERT_NE(people->parts[i]->sprite, nullptr);
        // Parts 12 and 13 are the feet. Their picture was cleared above, so the sample's sprite is
        // expected and the size and drawing checks below do not apply to them.
        if (i >= 12) {
            EXPECT_EQ(people->parts[i]->sprite, sampleParts[i]->GetComponent<SpriteRenderer>()->sprite) << "the feet stay the sample's";
            continue;
        }
        EXPECT_EQ(people->parts[i]->sprite->rect.width, i == 0 ? 30 : 20);
        EXPECT_GE(people->parts[i]->sortingOrder, 100) << "over the world";
        EXPECT_LT(people->parts[i]->color.a, 1.f);
        // At the sample's place for that part.
        const Vector3 at = people->parts[i]->transform().position() - preview->transform().position();
        const Vector3 want = sampleParts[i]->transform().position() - sample->transform().position();
        EXPECT_NEAR(at.x, want.x, 1e-4f);
        EXPECT_NEAR(at.y, want.y, 1e-4f);
    }
    // The record does not set showBones, and an unset value counts as false.
    for (const Ref<GameObject>& bone : people->bones) EXPECT_FALSE(bone->activeSelf()) << "bones hidden as the file says";
    // Passing true includes inactive children, so the hidden bones are searched for colliders and
    // bodies too.
    EXPECT_TRUE(preview->GetComponentsInChildren<Collider2D>(true).empty());
    EXPECT_TRUE(preview->GetComponentsInChildren<Rigidbody2D>(true).empty());

    drag->OnEndDrag(e);
    world.Frames(1);
    EXPECT_EQ(drag->preview(), nullptr);
    int placed = 0;
    for (CustomItem* mark : FindObjectsOfType<CustomItem>()) placed += mark->itemFile == "Odd" && mark->gameObject().name == "Human";
    EXPECT_EQ(placed, 1) << "let go, the person itself is placed";
}

// Drops a single file, a folder and a path that is no item file. Four items must result: the one
// already there, Gift, A and B. The damaged file and the one whose file name is taken add nothing.
TEST(ItemLoader, DroppedFilesAndFoldersAreImported)
{
    test::TestWorld world;
    Write("Here", Prop("Here"));
    ItemLoader& loader = LoadGround(world);
    const std::string outside = world.dataDir() + "/Downloads";
    ASSERT_TRUE(Files::CreateFolder(outside + "/Pack"));
    ASSERT_TRUE(ItemSaving::WriteItemFile(outside + "/Gift.item", Prop("Gift")));
    ASSERT_TRUE(ItemSaving::WriteItemFile(outside + "/Pack/A.item", Prop("A")));
    ASSERT_TRUE(ItemSaving::WriteItemFile(outside + "/Pack/B.item", Prop("B")));
    ASSERT_TRUE(Files::WriteText(outside + "/Pack/Bad.item", "{\"itemName\":1"));
    // The clash is in the file name, not the itemName: the record inside is called "Other", so a
    // check of item names alone would let it overwrite the existing file.
    ASSERT_TRUE(ItemSaving::WriteItemFile(outside + "/Pack/Here.item", Prop("Other")));  // the name of a file already there
    std::string hereBefore;
    Files::ReadText(ItemSaving::path() + "Here.item", hereBefore);

    FilePicker::OnFileDropped(outside + "/Gift.item");
    FilePicker::OnFileDropped(outside + "/Pack");
    FilePicker::OnFileDropped(outside + "/picture.png");
    world.Frames(2);
    EXPECT_NE(loader.Find("Gift"), nullptr);
    EXPECT_NE(loader.Find("A"), nullptr);
    EXPECT_NE(loader.Find("B"), nullptr);
    EXPECT_EQ(loader.Find("Bad"), nullptr);
    EXPECT_EQ(loader.items().size(), 4u);
    std::string hereAfter;
    Files::ReadText(ItemSaving::path() + "Here.item", hereAfter);
    EXPECT_EQ(hereAfter, hereBefore) << "an import never replaces an item";
    EXPECT_TRUE(Files::FileExists(outside + "/Gift.item")) << "the dropped file is copied, not moved";
}

// Checks the size limit from both sides, 8200 pixels refused and exactly 8192 accepted. A refusal
// is a null sprite, with the reason placed in the error text.
TEST(ItemBuild, PicturesThatCannotBeUsedAreRefused)
{
    test::TestWorld world;
    std::string error;
    EXPECT_EQ(DecodePicture({}, 100, &error), nullptr);
    EXPECT_EQ(DecodePicture({'G', 'I', 'F', '8', '9'}, 100, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(DecodePicture(Picture(8200, 1), 100, &error), nullptr) << "over 8192 pixels a side";
    auto ok = DecodePicture(Picture(8192, 1), 50, &error);
    ASSERT_NE(ok, nullptr) << error;
    EXPECT_EQ(ok->texture->filterMode, FilterMode::Point);
    EXPECT_FLOAT_EQ(ok->pixelsPerUnit, 50);
    // Encoding the decoded sprite gives the same bytes as the original, so the pixels pass through
    // decoding unchanged and equal pixels encode equally.
    EXPECT_EQ(EncodePicture(ok), Picture(8192, 1));
}

}  // namespace
}  // namespace plinthar
