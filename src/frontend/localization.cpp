/*
 * Holds the one translation dictionary and answers lookups by key in the current language. The
 * first lookup loads the tables through EnsureLoaded; Load gathers the files and AddTable merges
 * each into the dictionary. GetWord and GetDescription fall back step by step to the key itself,
 * so a missing entry still shows something. Install passes these two to the labels, and changing
 * the language through the two-argument SetLanguage refreshes labels and an open search.
 */
#include "frontend/localization.h"

#include <unordered_map>

#include "catalogue/catalogue_search.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/record_text.h"
#include "platform/core/resources.h"
#include "platform/core/type_registry.h"
#include "platform/services/files.h"
#include "platform/ui/graphic.h"

namespace plinthar {

namespace {

struct Dictionary {
    std::vector<std::string> languages{"eng", "rus"};
    // The hash map has no order of its own, so the keys are also listed as they arrive, for
    // Keys().
    std::vector<std::string> order;                        // keys in file order
    std::unordered_map<std::string, std::vector<LangPhrase>> words;
    bool loaded = false;
};

// The dictionary is created on first use, so it is ready even when code running before main asks
// for it.
Dictionary& dict()
{
    static Dictionary d;
    return d;
}

// An index into Dictionary::languages, kept outside the dictionary so that a reload does not reset
// the player's language.
int g_currLang = 0;

void EnsureLoaded()
{
    if (!dict().loaded) LangsList::Load();
}

// The phrase record of `key` in the current language, or nullptr.
const LangPhrase* Find(const std::string& key)
{
    EnsureLoaded();
    const Dictionary& d = dict();
    auto it = d.words.find(key);
    if (it == d.words.end()) return nullptr;
    // The loaded table may list fewer languages than the index expects; then nothing is found and
    // the callers fall back.
    if (g_currLang < 0 || size_t(g_currLang) >= d.languages.size()) return nullptr;
    const std::string& code = d.languages[size_t(g_currLang)];
    for (const LangPhrase& p : it->second)
        if (p.langName == code) return &p;
    return nullptr;
}

}  // namespace

void LangPhrase::Describe(TypeBuilder<LangPhrase>& t)
{
    t.Field("langName", &LangPhrase::langName);
    t.Field("phrase", &LangPhrase::phrase);
    t.Field("description", &LangPhrase::description);
    t.Field("other", &LangPhrase::other);
}

void WordKey::Describe(TypeBuilder<WordKey>& t)
{
    t.Field("key", &WordKey::key);
    t.Field("hide", &WordKey::hide);
    t.Field("phrases", &WordKey::phrases);
}

void Localization::Describe(TypeBuilder<Localization>& t)
{
    t.Field("_about", &Localization::about);
    t.Field("languages", &Localization::languages);
    t.Field("words", &Localization::words);
}

const std::vector<std::string>& LangsList::languages()
{
    EnsureLoaded();
    return dict().languages;
}

int LangsList::currLang() { return g_currLang; }

std::string LangsList::GetWord(const std::string& key)
{
    const LangPhrase* p = Find(key);
    return p && !p->phrase.empty() ? p->phrase : key;
}

std::string LangsList::GetDescription(const std::string& key)
{
    // A key without a long text (a hint shown in the description bar) shows its phrase.
    const LangPhrase* p = Find(key);
    if (p && !p->description.empty()) return p->description;
    return p && !p->phrase.empty() ? p->phrase : key;
}

// The pointer leads into the dictionary and stays good while AddTable adds keys, but Load replaces
// the dictionary and makes it invalid.
const LangPhrase* LangsList::GetAllWord(const std::string& key)
{
    const LangPhrase* p = Find(key);
    if (!p) Log::Error("Word \"" + key + "\" not found in list");
    return p;
}

bool LangsList::HasKey(const std::string& key)
{
    EnsureLoaded();
    return dict().words.count(key) > 0;
}

std::vector<std::string> LangsList::Keys()
{
    EnsureLoaded();
    return dict().order;
}

// Index 1 selects Russian; any other number, such as -1 or 7, becomes English, so the index is 0
// or 1.
void LangsList::SetLanguage(int id) { g_currLang = id == kRussian ? kRussian : kEnglish; }

void LangsList::SetLanguage(int id, bool /*retranslate*/)
{
    // A label that exists now is re-translated at once, whatever the caller asks.
    SetLanguage(id);
    // The labels are refreshed after the index has changed, because their translator reads the
    // current language.
    Text::RetranslateAll();
    // An open search matches the titles of the language now shown.
    if (CatalogueSearch* search = CatalogueSearch::Instance; search && !search->query.empty()) search->Search(search->query);
}

void LangsList::AddTable(const std::string& text, const std::string& source)
{
    Dictionary& d = dict();
    // A table file is one record; the reader takes arrays of them.
    std::vector<Localization> tables;
    std::vector<std::string> errors;
    // The brackets turn the file's single record into an array of one; problems found are logged
    // and the records that were read are still used.
    ReadRecordArray("[" + text + "]", source, tables, errors);
    for (const std::string& e : errors) Log::Error("localisation: " + e);
    for (const Localization& table : tables) {
        // The language list can be replaced only while no key has been stored. Once the first
        // words are in, a later table cannot change what the indexes mean.
        if (!table.languages.empty() && d.order.empty()) d.languages = table.languages;
        for (const WordKey& w : table.words) {
            if (w.key.empty()) continue;
            // emplace leaves an existing entry alone and reports false, which also keeps the key
            // from being listed twice in order.
            if (!d.words.emplace(w.key, w.phrases).second) continue;  // the first entry of a key wins
            d.order.push_back(w.key);
        }
    }
}

size_t LangsList::Load(const std::string& folder)
{
    Dictionary& d = dict();
    d = Dictionary{};
    // Set before reading, so a run without tables does not search the folders again at each
    // lookup.
    d.loaded = true;
    std::vector<std::string> folders;
    if (!folder.empty()) folders.push_back(folder);
    else
        for (const std::string& root : Resources::Roots()) folders.push_back(Files::Join(root, "i18n"));
    bool any = false;
    for (const std::string& f : folders) {
        if (!Files::FolderExists(f)) continue;
        any = true;
        for (const std::string& name : Files::ListFiles(f, ".json")) {
            std::string text;
            if (!Files::ReadText(Files::Join(f, name), text)) {
                Log::Error("localisation: \"" + name + "\" cannot be read; left out");
                continue;
            }
            AddTable(text, name);
        }
        // Without a given folder the roots are tried in order, and later roots are not merged in.
        // A folder that exists but holds no tables also ends the search.
        if (folder.empty()) break;  // the first assets folder that has tables
    }
    if (!any) Log::Error("Set Translation Asset!");
    return d.order.size();
}

void LangsList::Install()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    Text::SetTranslator([](const std::string& key) { return GetWord(key); });
    Text::SetDescriptionTranslator([](const std::string& key) { return GetDescription(key); });
}

void LangsList::Awake()
{
    // Only the published instance may stay. Returning here keeps the duplicate from publishing
    // itself in its place.
    if (langs && langs.Get() != this) {
        // The first service of the run stays; a later scene's copy goes.
        Destroy(&gameObject());
        return;
    }
    langs.Publish(this);
    EnsureLoaded();
}

void LangsList::OnDestroy() { langs.Withdraw(this); }

void LangsList::Describe(TypeBuilder<LangsList>&) {}

}  // namespace plinthar
