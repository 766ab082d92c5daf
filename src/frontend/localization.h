#pragma once
// Localisation: every text the player reads is looked up by key in one
// translation table, in the current language (0 English, 1 Russian). The
// table is the union of the files in assets/i18n/ (the interface, the
// notifications, the catalogue ...), read once per run; the first entry of a
// key wins. Labels carry their key (Text::SetKey) and are re-translated when
// the language changes.
#include <string>
#include <vector>

#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

template <class T> class TypeBuilder;

struct LangPhrase {
    std::string langName;     // the language code ("eng", "rus")
    std::string phrase;       // the text
    std::string description;  // a longer text for the same key (item descriptions)
    std::string other;
    static void Describe(TypeBuilder<LangPhrase>& t);
};

struct WordKey {
    std::string key;
    bool hide = true;  // authoring flag
    std::vector<LangPhrase> phrases;  // one per language, in the table's order
    static void Describe(TypeBuilder<WordKey>& t);
};

/// One translation file.
struct Localization {
    std::string about;
    std::vector<std::string> languages{"eng", "rus"};
    std::vector<WordKey> words;
    static void Describe(TypeBuilder<Localization>& t);
};

class LangsList final : public Component {
public:
    static inline Published<LangsList> langs;
    static constexpr int kEnglish = 0, kRussian = 1;

    /// The language codes in index order.
    static const std::vector<std::string>& languages();
    static int currLang();

    /// The phrase of `key` in the current language; the key itself when the key
    /// is unknown or has no phrase in that language.
    static std::string GetWord(const std::string& key);
    /// The description of `key` in the current language; its phrase when it has
    /// none, the key itself when it has neither.
    static std::string GetDescription(const std::string& key);
    /// The whole record of `key` in the current language, or nullptr (logged).
    static const LangPhrase* GetAllWord(const std::string& key);
    static bool HasKey(const std::string& key);
    /// Every key of the table, in file order.
    static std::vector<std::string> Keys();

    /// Sets the current language only.
    static void SetLanguage(int id);
    /// Sets it and re-translates every label shown.
    static void SetLanguage(int id, bool retranslate);

    /// Reads the tables of `folder` (every *.json, by name) in place of the
    /// loaded ones; "" reads the game's assets/i18n. Problems are logged and
    /// the entry or file skipped. Returns the number of keys.
    static size_t Load(const std::string& folder = "");
    /// Reads one table's text into the dictionary (keys already present are kept).
    static void AddTable(const std::string& text, const std::string& source);
    /// Installs the lookups into the labels (done once per run, at start-up).
    static void Install();

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<LangsList>& t);
};

}  // namespace plinthar
