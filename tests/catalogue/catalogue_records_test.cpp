// Every record of the game's catalogue file is complete: its template loads,
// its icon exists, and its title and description are there in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/resources.h"
#include "platform/core/templates.h"
#include "platform/render/texture.h"
#include "platform/services/json.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

// Checks the catalogue's data files directly, without building an inventory or spawner. Both JSON
// files are read from the source tree, the translations are indexed by key and language, and each
// record is then matched against templates, sprites and texts. The test world comes first, before
// templates and sprites are looked up.
Json ReadAsset(const std::string& relative)
{
    std::ifstream in(std::string(PLINTHAR_SOURCE_DIR) + "/assets/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    Json j;
    std::string error;
    // A failed parse is recorded but does not stop the function, since gtest's ASSERT macros
    // cannot be used where a value is returned.
    EXPECT_TRUE(ParseJson(text.str(), j, error)) << relative << ": " << error;
    return j;
}

TEST(CatalogueRecords, EveryRecordHasItsTemplateIconAndBothLanguages)
{
    TestWorld tw;
    const Json records = ReadAsset("data/catalogue.json");
    const Json words = ReadAsset("i18n/catalogue.json");
    // key -> language -> (title, description)
    std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> texts;
    for (const Json& w : words["words"])
        for (const Json& p : w["phrases"])
            texts[w["key"].get<std::string>()][p["langName"].get<std::string>()] = {p["phrase"].get<std::string>(),
                                                                                   p["description"].get<std::string>()};
    ASSERT_TRUE(records.is_array());
    for (const Json& r : records) {
        const std::string name = r.value("prefabName", "");
        SCOPED_TRACE(name);
        EXPECT_TRUE(Templates::Find(name)) << "no template";
        EXPECT_TRUE(Resources::Load<Sprite>(r.value("itemIco", ""))) << "no icon";
        const std::string key = r.value("localizationTag", "");
        // The count check must precede the square brackets below, which would quietly insert an
        // empty entry for an unknown key.
        ASSERT_TRUE(texts.count(key)) << "no texts for " << key;
        for (const char* lang : {"eng", "rus"}) {
            SCOPED_TRACE(lang);
            ASSERT_TRUE(texts[key].count(lang));
            EXPECT_FALSE(texts[key][lang].first.empty());
            EXPECT_FALSE(texts[key][lang].second.empty());
        }
        // A record's title must match its English phrase exactly, including case and spaces.
        EXPECT_EQ(texts[key]["eng"].first, r.value("itemName", ""));
    }
}

}  // namespace
}  // namespace plinthar::test
