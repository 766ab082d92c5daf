// Localisation: the translation table's lookups and language switching, and
// completeness over the game as shipped: every key of every table in both
// languages, every key the code passes, and every text of every scene the game
// builds shown in Russian without a raw key or an English word left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "catalogue/button_info.h"
#include "core/world/menu_rows.h"
#include "frontend/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

namespace fs = std::filesystem;

// Puts the game's own tables back whatever a test loaded.
struct GameTables {
    GameTables() { LangsList::Load(); }
    ~GameTables()
    {
        LangsList::Load();
        LangsList::SetLanguage(0);
    }
};

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* kWord(const char* key, const char* eng, const char* rus)
{
    static std::string out;
    out = std::string("{\"key\": \"") + key + "\", \"phrases\": [";
    out += std::string("{\"langName\": \"eng\", \"phrase\": \"") + eng + "\", \"description\": \"long " + eng + "\"}";
    if (rus) out += std::string(", {\"langName\": \"rus\", \"phrase\": \"") + rus + "\"}";
    out += "]}";
    return out.c_str();
}

TEST(Localisation, LookupsFollowTheTableAndTheLanguage)
{
    test::TestWorld tw;
    GameTables restore;
    const std::string folder = tw.dataDir() + "/i18n";
    ASSERT_TRUE(Files::CreateFolder(folder));
    std::string a = "{\"languages\": [\"eng\", \"rus\"], \"words\": [";
    a += std::string(kWord("Play", "Play", "Играть")) + ",";
    a += std::string(kWord("Play", "Second", "Второй")) + ",";  // a duplicate: the first wins
    a += kWord("OnlyEnglish", "Only English", nullptr);
    a += "]}";
    ASSERT_TRUE(Files::WriteText(folder + "/a.json", a));
    ASSERT_TRUE(Files::WriteText(folder + "/b.json", "{ not json"));  // a damaged table is skipped
    ASSERT_TRUE(Files::WriteText(folder + "/c.json", std::string("{\"words\": [") + kWord("Quit", "Quit", "Выход") + "]}"));
    EXPECT_EQ(LangsList::Load(folder), 3u);

    LangsList::SetLanguage(0);
    EXPECT_EQ(LangsList::GetWord("Play"), "Play");
    EXPECT_EQ(LangsList::GetDescription("Play"), "long Play");
    EXPECT_EQ(LangsList::GetWord("Missing key"), "Missing key");
    LangsList::SetLanguage(1);
    EXPECT_EQ(LangsList::GetWord("Play"), "Играть");
    EXPECT_EQ(LangsList::GetWord("Quit"), "Выход") << "the second file's keys join the table";
    EXPECT_EQ(LangsList::GetWord("OnlyEnglish"), "OnlyEnglish") << "no Russian phrase: the key shows";
    EXPECT_EQ(LangsList::GetDescription("Play"), "Играть") << "no long text: the phrase";
    const int before = Log::errorCount();
    EXPECT_EQ(LangsList::GetAllWord("Missing key"), nullptr);
    EXPECT_EQ(Log::errorCount(), before + 1);

    // Labels on screen change in the same call; labels made later translate themselves.
    LangsList::SetLanguage(0);
    GameObject* go = GameObject::Create("Label");
    Text* t = go->AddComponent<Text>();
    t->SetKey("Play");
    EXPECT_EQ(t->text, "Play");
    LangsList::SetLanguage(1, true);
    EXPECT_EQ(t->text, "Играть");
    Text* later = GameObject::Create("Later")->AddComponent<Text>();
    later->SetKey("Quit");
    EXPECT_EQ(later->text, "Выход");
}

TEST(Localisation, TheSystemLanguageChoosesOnlyUntilThePlayerPicks)
{
    test::TestWorld tw;
    GameTables restore;
    Application::OverrideSystemLanguage("uk");
    tw.world().LoadSceneNow("MainMenu");
    tw.Frames(2);
    EXPECT_EQ(LangsList::currLang(), 1) << "Ukrainian system: Russian texts";
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
    Application::OverrideSystemLanguage("de");
    tw.world().LoadSceneNow("MainMenu");
    tw.Frames(2);
    EXPECT_EQ(LangsList::currLang(), 0);
    PlayerPrefs::SetInt("Language", 1);
    tw.world().LoadSceneNow("MainMenu");
    tw.Frames(2);
    EXPECT_EQ(LangsList::currLang(), 1) << "the stored choice wins over the system";
    Application::OverrideSystemLanguage("");
}

// ---- the game's own texts ----------------------------------------------------------------------

// Every key of every table has a phrase in both languages; catalogue keys also a description.
TEST(Localisation, EveryKeyOfTheTablesHasBothLanguages)
{
    test::TestWorld tw;
    GameTables restore;
    ASSERT_GT(LangsList::Keys().size(), 50u);
    for (const std::string& key : LangsList::Keys()) {
        for (int lang : {0, 1}) {
            LangsList::SetLanguage(lang);
            const LangPhrase* p = LangsList::GetAllWord(key);
            ASSERT_NE(p, nullptr) << key << " has no phrase in " << LangsList::languages()[size_t(lang)];
            EXPECT_FALSE(p->phrase.empty()) << key << " is empty in " << LangsList::languages()[size_t(lang)];
        }
    }
}

// The keys the code passes as literals to the calls that show them.
std::set<std::string> KeysInCode()
{
    // The key is the first text of the call; for the keyed widgets (parent, name, key, ...) the second.
    static const std::regex call(
        R"re(\b(SetKey|CallNotification|ShowInformation|CallConfirmDialogueWindow|CallDialogueWindow|CreateHint|ShowDescription|KeyedLabel|KeyedButton)\(([^;]*))re");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PLINTHAR_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".cpp") continue;
        if (entry.path().string().find("/platform/") != std::string::npos) continue;  // the engine's own demos
        const std::string text = ReadAll(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            const std::string fn = (*it)[1].str(), args = (*it)[2].str();
            size_t index = fn == "KeyedLabel" || fn == "KeyedButton" ? 1 : 0;
            for (auto l = std::sregex_iterator(args.begin(), args.end(), literal); l != std::sregex_iterator(); ++l, --index)
                if (index == 0) {
                    if (!(*l)[1].str().empty()) keys.insert((*l)[1].str());
                    break;
                }
        }
    }
    return keys;
}

TEST(Localisation, EveryKeyTheCodeAndTheMenuPassIsTranslated)
{
    test::TestWorld tw;
    GameTables restore;
    std::set<std::string> keys = KeysInCode();
    ASSERT_GT(keys.size(), 20u);
    for (int slot = 0; slot < MenuSlot::kCount; ++slot)
        if (const MenuRow* row = MenuRows::At(slot)) {
            if (!row->key.empty()) keys.insert(row->key);
            for (const std::string& c : row->choices) keys.insert(c);
        }
    LangsList::SetLanguage(1);
    for (const std::string& key : keys) {
        // Object names the scan cannot tell from keys (a name chosen in a
        // condition, "CampaignMode"), and texts without a word ("100%").
        const bool oneWord = key.find(' ') == std::string::npos;
        const bool camel = oneWord && std::any_of(key.begin() + 1, key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        const bool noLetters = std::none_of(key.begin(), key.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        if (!LangsList::HasKey(key) && (noLetters || camel || (oneWord && key.find('_') != std::string::npos)))
            continue;
        EXPECT_TRUE(LangsList::HasKey(key)) << "\"" << key << "\" is not in the tables";
        EXPECT_NE(LangsList::GetWord(key), key) << "\"" << key << "\" has no Russian phrase";
    }
}

// Latin words a Russian screen may show: the game's name, units, the language's own name.
bool AllowedLatin(const std::string& word)
{
    static const std::set<std::string> allowed = {"Plinthar", "Alpha", "Hz", "English", "Esc", "FPS"};
    return allowed.count(word) > 0;
}

std::string LatinWordIn(const std::string& text)
{
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += c;
            continue;
        }
        if (word.size() >= 2 && !AllowedLatin(word)) return word;
        word.clear();
    }
    return {};
}

std::string PathOf(const GameObject& go)
{
    std::string p = go.name;
    for (Transform* t = go.transform().parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

// The scenes a player can reach: the build order, every scene file and the yards built by code.
std::vector<std::string> GameScenes()
{
    std::set<std::string> names(SceneManager::BuildOrder().begin(), SceneManager::BuildOrder().end());
    for (const auto& entry : fs::directory_iterator(fs::path(PLINTHAR_SOURCE_DIR) / "assets/scenes"))
        if (entry.path().extension() == ".json" && entry.path().stem() != "build_order") names.insert(entry.path().stem());
    names.insert("ToolsYard");
    names.insert("PeopleYard");
    names.erase("Boot");
    return {names.begin(), names.end()};
}

TEST(Localisation, EverySceneShowsOnlyRussianInRussian)
{
    test::TestWorld tw;
    GameTables restore;
    PlayerPrefs::SetInt("Language", 1);
    int checked = 0;
    for (const std::string& scene : GameScenes()) {
        SCOPED_TRACE(scene);
        tw.world().LoadSceneNow(scene);
        tw.Frames(3);
        ASSERT_EQ(LangsList::currLang(), 1);
        for (Text* t : FindObjectsOfType<Text>(true)) {
            if (t->text.empty()) continue;
            ++checked;
            const std::string where = PathOf(t->gameObject());
            if (!t->localizationKey.empty()) {
                EXPECT_TRUE(LangsList::HasKey(t->localizationKey)) << where << ": key \"" << t->localizationKey << "\" is not in the tables";
            }
            const std::string latin = LatinWordIn(t->text);
            EXPECT_TRUE(latin.empty()) << where << " shows \"" << t->text << "\" (\"" << latin << "\") in Russian";
        }
        // The hover boxes of tools and tabs show their plain names and help as keys.
        for (ButtonInfo* info : FindObjectsOfType<ButtonInfo>(true)) {
            if (!info->localizationTag.empty()) continue;
            for (const std::string* s : {&info->itemName, &info->itemDescription})
                if (!s->empty()) {
                    EXPECT_NE(LangsList::GetWord(*s), *s) << PathOf(info->gameObject()) << ": hover text \"" << *s << "\" is not translated";
                }
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace plinthar
