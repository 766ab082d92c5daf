// Copy and paste of the area selection, within a world and into the next one.
#include <gtest/gtest.h>

#include "core/world/menu_rows.h"
#include "core/world/selecting.h"
#include "persistence/clipboard.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "support/player.h"
#include "support/test_world.h"
#include "tools/pin.h"
#include "tools/probes/item_links.h"

namespace plinthar {
namespace {

int Count(const std::string& name)
{
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->gameObject().IsDestroying()) ++n;
    return n;
}

// Two planks welded by a pin are copied with their pin; each paste adds the
// items and a pin that holds them again, even after the originals are gone and
// in a freshly loaded world. Items without a template are left out.
TEST(Clipboard, ASelectionIsPastedWithItsPinsAsOftenAsWanted)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto a = world.Spawn("Plank", {0, 3});
    auto b = world.Spawn("Plank", {0.5f, 3.2f}, 30);
    a.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    auto pin = world.Spawn("Pin", {0.3f, 3.1f});
    world.Frames(2);
    ASSERT_TRUE(pin.Get<Pin>().con);
    GameObject* loose = GameObject::Create("NoTemplate");
    Selecting::selectedObjects.get() = {Ref<GameObject>(&a.object()), Ref<GameObject>(&b.object()), Ref<GameObject>(loose)};
    const float turned = b->transform().rotation();
    const float middleX = (a->transform().position().x + b->transform().position().x) / 2;
    ASSERT_EQ(Clipboard::Copy(), 2);
    EXPECT_EQ(Clipboard::pins().size(), 1u);

    std::vector<GameObject*> pasted = Clipboard::Paste({5, 4});
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_NEAR(pasted[0]->transform().position().x, 5 + a->transform().position().x - middleX, 1e-3);
    EXPECT_NEAR(pasted[1]->transform().rotation(), turned, 1e-3);
    world.Frames(1);
    EXPECT_EQ(RigidbodyOf(*pasted[0])->bodyType, RigidbodyType2D::Static);
    Destroy(&a.object());
    Destroy(&b.object());
    world.Frames(2);
    EXPECT_EQ(Clipboard::Paste({-5, 4}).size(), 2u);
    world.Step(1);
    EXPECT_EQ(Count("Plank"), 4);
    EXPECT_EQ(FindObjectsOfType<Pin>().size(), 2u) << "the original pin went with its planks";
    for (Pin* p : FindObjectsOfType<Pin>()) EXPECT_TRUE(p->con);

    world.world().LoadSceneNow("Ground");
    Selecting::selectedObjects->clear();
    EXPECT_EQ(Clipboard::Copy(), 0) << "an empty selection keeps the old copy";
    EXPECT_EQ(Clipboard::Paste({0, 4}).size(), 2u);
    world.Frames(2);
    EXPECT_EQ(Count("Plank"), 2);
    EXPECT_EQ(FindObjectsOfType<Pin>().size(), 1u);
}

// For touch: the context menu's Copy and Paste row and the HUD's two buttons.
TEST(Clipboard, TheMenuRowAndTheHudButtonsCopyAndPaste)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    world.Frames(3);
    auto crate = world.Spawn("Crate", {-3, 1});
    auto barrel = world.Spawn("Barrel", {3, 1});
    world.Frames(1);
    ASSERT_NE(MenuRows::At(MenuSlot::kSpare), nullptr);
    // An item outside the selection is copied alone.
    Selecting::selectedObjects.get() = {Ref<GameObject>(&barrel.object())};
    MenuRows::Choose(MenuSlot::kSpare, &crate.object(), "Copy");
    ASSERT_EQ(Clipboard::items().size(), 1u);
    EXPECT_EQ(Clipboard::items()[0].name, "Crate");
    MenuRows::Choose(MenuSlot::kSpare, &crate.object(), "Paste");
    EXPECT_EQ(test::CountNamed("Crate"), 2);
    // An item of the selection copies the whole selection.
    Selecting::selectedObjects.get() = {Ref<GameObject>(&barrel.object()), Ref<GameObject>(&crate.object())};
    MenuRows::Choose(MenuSlot::kSpare, &barrel.object(), "Copy");
    EXPECT_EQ(Clipboard::items().size(), 2u);
    Selecting::selectedObjects.get().clear();

    ASSERT_TRUE(test::Shown("HUD/CopyButton"));
    test::ClickButton("HUD/PasteButton");
    world.Frames(1);
    EXPECT_EQ(test::CountNamed("Crate"), 3);
    EXPECT_EQ(test::CountNamed("Barrel"), 2);
    test::ClickButton("HUD/CopyButton");  // nothing selected: the copy stays
    EXPECT_EQ(Clipboard::items().size(), 2u);
}

}  // namespace
}  // namespace plinthar
