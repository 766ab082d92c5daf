// Every name the game uses as a string resolves: types, fields and operations
// named in code, and every component, field, operation and enumeration value in
// the real templates and scenes. Names in code go through the checked literals
// of platform/core/code_names.h; a raw string in a lookup would escape the check.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>

#include "game_names.h"
#include "platform/core/code_names.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace plinthar {
namespace {

TEST(NameCheck, EveryNameInCodeTemplatesAndScenesResolves)
{
    test::TestWorld w;
    SceneManager::RegisterBuilder("Boot", [] {});  // the program's own first scene (src/app)
    EXPECT_FALSE(Templates::All().empty());
    for (const std::string& p : CheckGameNames()) ADD_FAILURE() << p;
}

TEST(NameCheck, EveryCheckedLiteralInTheSourceResolves)
{
    // Read from the source, not from what the program noted at start-up: a file
    // nothing links in yet is checked too.
    test::TestWorld w;
    const std::regex literal(R"re("([A-Za-z]\w*)(\.(\w+))?"_(type|field|op)\b)re");
    std::deque<std::string> text;  // CodeName holds views into these
    std::vector<CodeName> names;
    const fs::path src = PLINTHAR_SOURCE_DIR "/src";
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            if (size_t c = line.find("//"); c != std::string::npos) line.erase(c);  // examples in comments
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                const std::string kind = (*it)[4];
                const std::string& type = text.emplace_back((*it)[1]);
                const std::string& member = text.emplace_back((*it)[3]);
                names.push_back({kind == "type" ? CodeNameKind::Type : kind == "field" ? CodeNameKind::Field
                                                                                        : CodeNameKind::Operation,
                                 type, member});
            }
        }
    }
    EXPECT_GT(names.size(), 50u);
    for (const std::string& p : CheckCodeNames(names, LaterTypes())) ADD_FAILURE() << p;
}

TEST(NameCheck, GameCodeLooksNamesUpOnlyThroughCheckedLiterals)
{
    // A lookup by name with a plain string literal: GetComponent("X"),
    // Invoke(c, "Op"), FieldOf<T>(c, "f"), FindField("f") ...
    const std::regex raw(R"re(\b(GetComponent|AddComponent|ComponentNamed|FindComponentsNamed|FindField|FindOperation|)re"
                         R"re(Invoke|FieldOf|ValueOf|SetField|SetNumberField|PositionOf|TransformOf|ListSize)\s*(<[^;"()]*>)?\()re"
                         R"re(([^;"()]|\([^;"()]*\))*"[A-Za-z][\w.]*"(?!_type|_field|_op))re");
    const fs::path src = PLINTHAR_SOURCE_DIR "/src";
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string rel = fs::relative(e.path(), src).generic_string();
        if (!e.is_regular_file() || rel.rfind("platform/", 0) == 0) continue;
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, raw)) ADD_FAILURE() << rel << ":" << n << ": name looked up as a plain string: " << line;
    }
}

}  // namespace
}  // namespace plinthar
