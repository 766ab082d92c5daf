// The mod list: the description files of the mods folder, read into entries
// with their thumbnails; damaged files are left out with a log line.
#include <gtest/gtest.h>

#include "creator/item_file.h"
#include "creator/mod_loader.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/services/files.h"
#include "platform/services/png.h"
#include "platform/ui/graphic.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Tests the mod list against real files in the mods folder. Two helpers put mod folders and small
// pictures on disk, and ModList builds the entry template and the loader. The tests then call
// CreateEmptyMod or LoadMods and read the result back from the files, entries() and skipped().
// Mods have to be on disk before LoadMods runs. Bringing up a ModList already touches the folder,
// since it removes an empty one. The record test works on text alone and needs no world.
Bytes Png(int w, int h)
{
    RgbaImage img;
    img.width = w;
    img.height = h;
    // Four bytes a pixel, so 64 by 32 gives 8192 bytes; the casts come first so that the product
    // is computed in size_t.
    img.pixels.assign(size_t(w) * size_t(h) * 4, 200);
    Bytes out;
    EXPECT_TRUE(EncodePng(img, out));
    return out;
}

// A failed ASSERT here returns from this helper alone; the calling test still runs on.
void WriteMod(const std::string& folder, const std::string& file, const std::string& text)
{
    const std::string path = ModsFolder() + "/" + folder;
    ASSERT_TRUE(Files::CreateFolder(path));
    ASSERT_TRUE(Files::WriteText(path + "/" + file, text));
}

/// A loader with an entry template like the menu's, listing when told.
struct ModList {
    ModLoader* loader = nullptr;
    ModList()
    {
        GameObject* list = GameObject::Create("List");
        GameObject* entry = GameObject::Create("Entry", &list->transform());
        auto* mod = entry->AddComponent<ModBehaviour>();
        for (const char* name : {"Name", "Description", "Author"}) {
            auto* t = GameObject::Create(name, &entry->transform())->AddComponent<Text>();
            (std::string(name) == "Name" ? mod->modName : std::string(name) == "Description" ? mod->description : mod->author) = t;
        }
        mod->thumbnail = GameObject::Create("Thumbnail", &entry->transform())->AddComponent<Image>();
        // The template stays inactive, while the entries made from it are expected to be active.
        entry->SetActive(false);
        GameObject* host = GameObject::Create("Mods");
        // The host is inactive while the loader is added and set up, so activation finds the
        // template in place and listWhenShown already off.
        host->SetActive(false);
        loader = host->AddComponent<ModLoader>();
        loader->modificationPrefab = entry;
        loader->listWhenShown = false;
        host->SetActive(true);
    }
    // at() throws on an index past the end, so a short list does not lead to a stray read.
    ModBehaviour* Entry(size_t i) const { return loader->entries().at(i)->GetComponent<ModBehaviour>(); }
};

TEST(Mods, TheEmptyModIsWrittenAndAnEmptyModsFolderIsRemoved)
{
    test::TestWorld world;
    const std::string mods = ModsFolder();
    ASSERT_TRUE(Files::CreateFolder(mods));
    ModList list;
    EXPECT_FALSE(Files::Exists(mods)) << "an empty mods folder goes when the loader comes";
    // The folder has just been removed, so this call has to bring it back as well as write the
    // file.
    ASSERT_TRUE(list.loader->CreateEmptyMod());
    std::string text;
    ASSERT_TRUE(Files::ReadText(mods + "/EmptyMod/EmptyMod.ModData", text));
    EXPECT_EQ(text, R"({"name":"","description":"","version":0,"thumbnail":"","scripts":[],"author":""})");
    PrepareModsFolder();
    EXPECT_TRUE(Files::FileExists(mods + "/EmptyMod/EmptyMod.ModData")) << "a folder with contents stays";
}

TEST(Mods, TheRecordKeepsItsKeysInOrderAndRefusesWrongKinds)
{
    ModLoader::ModData d;
    d.name = "Big guns";
    d.description = "More guns";
    d.version = 1.5f;
    d.thumbnail = "thumb.png";
    d.scripts = {"a.lua"};
    d.author = "Ann";
    // Both fields get values other than their defaults, so a leak into the text or back into the
    // record would show.
    d.enabled = true;
    d.publishedFileID = 77;
    const std::string text = ModDataToText(d);
    EXPECT_EQ(text, R"({"name":"Big guns","description":"More guns","version":1.5,"thumbnail":"thumb.png","scripts":["a.lua"],"author":"Ann"})")
        << "enabled and publishedFileID never reach the file";
    ModLoader::ModData back;
    std::string error;
    ASSERT_TRUE(ModDataFromText(text, back, error)) << error;
    EXPECT_EQ(back.name, "Big guns");
    EXPECT_FLOAT_EQ(back.version, 1.5f);
    EXPECT_EQ(back.scripts, std::vector<std::string>{"a.lua"});
    EXPECT_FALSE(back.enabled);

    // back still holds the first record, so an empty author proves that reading starts from
    // defaults instead of overwriting just the keys present. The unknown key is ignored.
    ASSERT_TRUE(ModDataFromText(R"({"name":"Only a name","extra":3})", back, error));
    EXPECT_EQ(back.author, "") << "missing keys keep their defaults";

    // where is a piece the error must contain; an empty one matches any text, so those rows check
    // the refusal alone.
    const struct { const char* text; const char* where; } kBad[] = {
        {"", ""}, {"[1,2]", "not a mod record"}, {R"({"name":5})", "name"}, {R"({"version":"1"})", "version"},
        {R"({"scripts":"a"})", "scripts"}, {R"({"scripts":[1]})", "scripts"}, {R"({"author":null})", "author"},
        {R"({"name":"cut)", ""},
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.text);
        error.clear();
        EXPECT_FALSE(ModDataFromText(c.text, back, error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        // Before the first row the name was "Only a name", so a refused text must also clear the
        // record.
        EXPECT_EQ(back.name, "");
    }
}

TEST(Mods, EachModFolderBecomesAnEntryWithItsThumbnail)
{
    test::TestWorld world;
    WriteMod("Alpha", "Alpha.ModData", R"({"name":"Alpha","description":"First","version":1,"thumbnail":"pic.png","scripts":[],"author":"Ann"})");
    ASSERT_TRUE(Files::WriteBytes(ModsFolder() + "/Alpha/pic.png", Png(64, 32)));
    WriteMod("Beta", "Beta.ModData", R"({"name":"Beta","description":"No picture","thumbnail":"missing.png","author":""})");
    WriteMod("Broken", "Broken.ModData", R"({"name":"Bro)");
    // The picture named here exists, but outside the mod's own folder, so a missing file cannot
    // explain the absent thumbnail.
    WriteMod("Escape", "Escape.ModData", R"({"name":"Escape","thumbnail":"../Alpha/pic.png"})");
    WriteMod("NotAPicture", "N.ModData", R"({"name":"Noise","thumbnail":"noise.png"})");
    ASSERT_TRUE(Files::WriteText(ModsFolder() + "/NotAPicture/noise.png", "not a png"));
    WriteMod("Plain", "readme.txt", "no description file: not a mod");

    ModList list;
    list.loader->LoadMods();
    ASSERT_EQ(list.loader->entries().size(), 4u) << "Alpha, Beta, Escape, Noise";
    ASSERT_EQ(list.loader->skipped().size(), 1u);
    // rfind from position 0 matches only at the start, so this tests for a prefix.
    EXPECT_EQ(list.loader->skipped()[0].rfind("Broken: ", 0), 0u) << list.loader->skipped()[0];

    ModBehaviour* alpha = list.Entry(0);
    EXPECT_TRUE(alpha->gameObject().activeSelf());
    EXPECT_EQ(alpha->gameObject().transform().parent(), list.loader->modificationPrefab->transform().parent());
    EXPECT_EQ(alpha->modName->text, "Alpha");
    EXPECT_EQ(alpha->description->text, "First");
    EXPECT_NE(alpha->author->text.find("Ann"), std::string::npos);
    ASSERT_NE(alpha->thumbnail->runtimeSprite, nullptr);
    EXPECT_EQ(alpha->thumbnail->runtimeSprite->rect.width, 64);
    EXPECT_EQ(alpha->thumbnail->runtimeSprite->texture->filterMode, FilterMode::Point);
    EXPECT_EQ(alpha->modData.author, "Ann");
    // Each has its own reason: a missing file, a path leading out of the folder, and bytes that
    // are not a PNG.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(list.Entry(i)->thumbnail->runtimeSprite, nullptr) << list.Entry(i)->modData.name << " keeps the default picture";
    EXPECT_EQ(list.Entry(1)->author->text, "") << "no author, no author line";

    // Listing again replaces the entries.
    list.loader->LoadMods();
    // Appending instead of replacing would give eight entries.
    world.Frames(1);
    EXPECT_EQ(list.loader->entries().size(), 4u);
}

}  // namespace
}  // namespace plinthar
