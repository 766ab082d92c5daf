// The shipped catalogue: every record of assets/data/catalogue.json has its
// template, an icon drawn from an SVG in the house folder, and its title and
// description in English and Russian; every tab has its name in both; the
// people are in the Entity tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "support/sandbox.h"
#include "platform/render/texture.h"
#include "platform/services/json.h"
#include "platform/ui/graphic.h"

namespace plinthar {
namespace {

// Loads the shipped catalogue into a sandbox and compares its records, cells and icons with the
// translation file read straight from the source tree. Translations become a nested map from key
// to language to texts, which the tests search with each record's localization tag or with fixed
// tab keys. Russian texts also go through a UTF-8 decoder that detects wrongly encoded letters.
// The catalogue fixture must finish its first frame before its items and cells are read.
struct Texts {
    std::string phrase, description;
};

/// key -> language -> texts, from the catalogue's translation file.
std::map<std::string, std::map<std::string, Texts>> ReadTranslations()
{
    std::map<std::string, std::map<std::string, Texts>> out;
    Json file;
    std::string error;
    const std::string path = std::string(PLINTHAR_SOURCE_DIR) + "/assets/i18n/catalogue.json";
    EXPECT_TRUE(ReadJsonFile(path, file, error)) << error;
    // Without a word list the map stays empty, and the callers then fail at their first key lookup
    // instead of here.
    if (!file.contains("words")) return out;
    // Absent fields become empty strings, which the later checks for empty text catch. If a key
    // and language occur twice, the later entry replaces the earlier.
    for (const Json& word : file["words"])
        for (const Json& p : word.value("phrases", Json::array()))
            out[word.value("key", "")][p.value("langName", "")] = {p.value("phrase", ""), p.value("description", "")};
    return out;
}

/// Russian text: at least one Cyrillic letter, and nothing that UTF-8 read as
/// Latin-1 turns Cyrillic into ("Ð", "Ñ" and the C1 controls).
bool ReadsAsRussian(const std::string& text)
{
    bool cyrillic = false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) { ++i; continue; }
        uint32_t cp = 0;
        // The lead byte tells how many bytes the character takes: from 0xF0 four, from 0xE0 three,
        // otherwise two.
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        // Keeps only the payload bits of the lead byte, and each following byte then adds six
        // more. For "Д", bytes D0 94, the mask is 0x1F: D0 gives 0x10, shifted to 0x400, and 0x14
        // from the second byte makes 0x414.
        cp = c & (0xFF >> (n + 1));
        for (size_t k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        // The range is the Cyrillic block. A correct "Д" lands in it, while the same bytes misread
        // as Latin-1 start with "Ð", which decodes to 0xD0 and is rejected below. Plain ASCII text
        // sets nothing, so it does not count as Russian.
        if (cp >= 0x0400 && cp <= 0x04FF) cyrillic = true;
        else if (cp >= 0x80 && cp <= 0xFF && cp != 0xAB && cp != 0xBB && cp != 0xA0) return false;  // «», no-break space
    }
    return cyrillic;
}

// The test world is declared before the sandbox, so it is built first and destroyed last. The
// constructor replaces the sandbox's inventory and spawner with ones that use the shipped data.
struct ShippedCatalogue {
    test::TestWorld tw;
    test::Sandbox s;
    ShippedCatalogue()
    {
        s = test::MakeSandbox(WorldType::Ground);
        GameObject* cat = GameObject::Create("Catalogue");
        // Kept inactive while components are added, so that both are in place on the object before
        // either wakes.
        cat->SetActive(false);
        s.inventory = cat->AddComponent<Inventory>();  // reads the shipped file
        s.spawner = cat->AddComponent<Spawner>();
        cat->SetActive(true);
        tw.Frames(1);
    }
};

TEST(CatalogueData, EveryRecordHasItsTemplateIconAndTextsInBothLanguages)
{
    // Taken before the catalogue is built, so that errors logged while it loads are counted.
    const int errorsBefore = Log::errorCount();
    ShippedCatalogue c;
    EXPECT_EQ(Log::errorCount(), errorsBefore);  // every record reads and finds its template
    const auto texts = ReadTranslations();
    ASSERT_FALSE(c.s.inventory->items.empty());
    for (size_t i = 0; i < c.s.inventory->items.size(); ++i) {
        const Item& rec = c.s.inventory->items[i];
        SCOPED_TRACE(std::to_string(i) + " " + rec.prefabName);
        EXPECT_NE(Templates::Find(rec.prefabName), nullptr);
        EXPECT_NE(c.s.inventory->CellOf(i), nullptr);
        EXPECT_FALSE(rec.itemName.empty());
        EXPECT_FALSE(rec.itemDescription.empty());
        // An assertion rather than an expectation, because the following lines read through the
        // icon.
        ASSERT_TRUE(rec.itemIco);
        EXPECT_TRUE(rec.itemIco->texture) << rec.itemIco->path;
        // Icons are drawn as SVG in the icon folder, 128 px square like the rest.
        EXPECT_EQ(rec.itemIco->path, "Sprites/icons/" + rec.prefabName);
        EXPECT_TRUE(std::filesystem::exists(std::string(PLINTHAR_SOURCE_DIR) + "/assets/sprites/icons/" + rec.prefabName + ".svg"));
        // The texture check above does not end the test, so the size is read only if there is a
        // texture.
        if (rec.itemIco->texture) {
            EXPECT_EQ(rec.itemIco->rect.width, 128);
            EXPECT_EQ(rec.itemIco->rect.height, 128);
        }
        ASSERT_FALSE(rec.localizationTag.empty());
        auto word = texts.find(rec.localizationTag);
        ASSERT_NE(word, texts.end()) << rec.localizationTag;
        for (const char* lang : {"eng", "rus"}) {
            SCOPED_TRACE(lang);
            auto t = word->second.find(lang);
            ASSERT_NE(t, word->second.end());
            EXPECT_FALSE(t->second.phrase.empty());
            EXPECT_FALSE(t->second.description.empty());
        }
        // The record's own name and the English phrase are stored in two files and must stay
        // identical. Renaming an item means changing both.
        EXPECT_EQ(word->second.at("eng").phrase, rec.itemName);
        EXPECT_TRUE(ReadsAsRussian(word->second.at("rus").phrase)) << word->second.at("rus").phrase;
        EXPECT_TRUE(ReadsAsRussian(word->second.at("rus").description)) << word->second.at("rus").description;
    }
}

TEST(CatalogueData, EveryTabHasItsNameInBothLanguages)
{
    const auto texts = ReadTranslations();
    for (const char* key : {"tab_props", "tab_entity", "tab_energy", "tab_weapon", "tab_food", "tab_pyrotechnics",
                            "tab_medicine", "tab_vehicle", "tab_cloth", "tab_abilities"}) {
        SCOPED_TRACE(key);
        auto word = texts.find(key);
        ASSERT_NE(word, texts.end());
        // Both languages are confirmed first, because at() throws on a missing key and would hide
        // which check failed.
        ASSERT_TRUE(word->second.count("eng") && word->second.count("rus"));
        EXPECT_FALSE(word->second.at("eng").phrase.empty());
        EXPECT_TRUE(ReadsAsRussian(word->second.at("rus").phrase)) << word->second.at("rus").phrase;
    }
}

TEST(CatalogueData, TheEntityTabListsTheHumanAndTheAndroid)
{
    ShippedCatalogue c;
    Transform* panel = c.s.inventory->entityPanel.Get();
    ASSERT_TRUE(panel);
    for (auto [person, key] : {std::pair{"Human", "item_human"}, std::pair{"Android", "item_android"}}) {
        SCOPED_TRACE(person);
        // Cells are found by name, the template's name followed by "Cell", as in "HumanCell".
        Transform* cellObject = panel->Find(std::string(person) + "Cell");
        ASSERT_TRUE(cellObject);
        Cell* cell = cellObject->GetComponent<Cell>();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->itemPrefab.Get(), Templates::Find(person));
        ASSERT_TRUE(cell->cellItem);
        EXPECT_EQ(cell->cellItem->sprite, std::string("Sprites/icons/") + person);
        // The cell's description field holds the translation key, not the translated text.
        EXPECT_EQ(cell->description, key);
    }
}

}  // namespace
}  // namespace plinthar
