/*
 * Runs a text script against the live world, one line at a time. RunFile reads the text, RunText
 * splits each line into words, and RunLine carries out one command or passes it to a registered
 * extension. Expect lines check values in a JSON dump, taken from the world at that moment or read
 * from a file written earlier. A failure travels back as false with a message in error; RunText
 * prints it with the line number and stops the script there.
 */
#include "app/script_runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/parse.h"
#include "platform/core/script_commands.h"
#include "platform/core/type_json.h"
#include "platform/core/world.h"
#include "platform/services/files.h"

namespace fs = std::filesystem;

namespace plinthar {

namespace {

// The longest run a script may ask for at once, in seconds and in frames:
// about eleven days of game time, well inside what a frame counter holds.
constexpr float kMaxStepSeconds = 1e6f;
// Equals the limit in seconds at 50 frames a second: 1,000,000 x 50 = 50,000,000, far below the
// 2,147,483,647 that a 32-bit int holds.
constexpr int kMaxFrames = 50'000'000;
constexpr float kMaxTimeScale = 100;

// On failure out keeps its old value, so callers can preset a default. The inner call is qualified
// because this function hides the one-argument one of the same name.
bool ParseFloat(const std::string& s, float& out)
{
    auto v = plinthar::ParseFloat(s);
    if (v) out = *v;
    return v.has_value();
}

bool ParseInt(const std::string& s, int& out)
{
    auto v = plinthar::ParseInt(s);
    if (v) out = *v;
    return v.has_value();
}

bool WriteWhole(const std::string& path, const std::string& text, std::string& error)
{
    fs::path p(path);
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, the write below fails and
    // reports it.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    if (!Files::WriteText(path, text)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// "Name/Child/Leaf" from the scene roots; "Name#2" picks the third root of that name.
const Json* FindDumped(const Json& dump, const std::string& path)
{
    std::string want = path;
    int index = 0;
    if (size_t hash = path.find('#'); hash != std::string::npos) {
        want = path.substr(0, hash);
        // Indices count from 0. Text that is not a number leaves index at 0, so "Box#abc" means
        // the first "Box".
        ParseInt(path.substr(hash + 1), index);
    }
    int seen = 0;
    for (const Json& o : dump["objects"]) {
        if (o["path"] != want) continue;
        // seen goes up only on a matching path: for "Box#2" the matches see 0, 1 and 2, and the
        // third is returned. A negative index matches nothing.
        if (seen++ == index) return &o;
    }
    return nullptr;
}

// "position.x", "Rigidbody2D.velocity.y", "components.X.y", "active"
const Json* Navigate(const Json& obj, const std::string& field)
{
    static const Json kNone;
    // Walks down one dotted part at a time and returns a pointer into obj, valid only as long as
    // the dump lives. For "Rigidbody2D.velocity.y" the first part is found under "components", the
    // second inside that component, and "y" picks element 1 of the array. An empty field gives obj
    // itself.
    const Json* cur = &obj;
    std::stringstream ss(field);
    std::string part;
    bool first = true;
    while (std::getline(ss, part, '.')) {
        if (cur->is_array()) {
            int i = -1;
            if (part == "x") i = 0;
            else if (part == "y") i = 1;
            else if (part == "z") i = 2;
            else if (part == "w") i = 3;
            else if (!ParseInt(part, i)) return nullptr;
            // The letters are bounds-checked too: "z" on an array of two elements is index 2 and
            // gives null.
            if (i < 0 || size_t(i) >= cur->size()) return nullptr;
            cur = &(*cur)[size_t(i)];
        } else if (cur->is_object()) {
            // A key of the object itself wins over a component of the same name; the longer form
            // "components.NAME" still reaches the component. The shortcut holds for the first part
            // only, so deeper parts must match exactly.
            if (cur->contains(part)) cur = &(*cur)[part];
            else if (first && cur->contains("components") && (*cur)["components"].contains(part)) cur = &(*cur)["components"][part];
            else return nullptr;
        } else {
            return nullptr;
        }
        first = false;
    }
    (void)kNone;
    return cur;
}

// Compares one dumped value with the first word of rest; only "near" reads a second word, its
// tolerance. Numbers accept all the operators, other values just == and !=. When the result is
// false, error says why.
bool Compare(const Json& actual, const std::string& op, const std::vector<std::string>& rest, std::string& error)
{
    if (rest.empty()) {
        error = "expected a value after " + op;
        return false;
    }
    const std::string& want = rest[0];
    if (actual.is_number()) {
        float w = 0, tol = 0;
        // The wanted number is parsed as a float and then widened to double, so "0.1" becomes
        // about 0.1000000015 and does not equal a value held as the double 0.1. Use "near" for
        // fractions.
        if (!ParseFloat(want, w)) {
            error = "\"" + want + "\" is not a number";
            return false;
        }
        double a = actual.get<double>();
        bool ok = false;
        if (op == "==") ok = a == w;
        else if (op == "!=") ok = a != w;
        else if (op == "<") ok = a < w;
        else if (op == "<=") ok = a <= w;
        else if (op == ">") ok = a > w;
        else if (op == ">=") ok = a >= w;
        else if (op == "near") {
            if (rest.size() < 2 || !ParseFloat(rest[1], tol)) {
                error = "near needs a value and a tolerance";
                return false;
            }
            // The bound is inclusive: "near 3 0.5" accepts 3.5 and refuses 3.75.
            ok = std::fabs(a - w) <= tol;
        } else {
            error = "unknown comparison \"" + op + "\"";
            return false;
        }
        if (!ok) error = "expected " + op + " " + want + (op == "near" ? " (within " + rest[1] + ")" : "") + ", got " + actual.dump();
        return ok;
    }
    // Strings are taken raw, because dump() would put quotes around them. Other values compare as
    // JSON text, so a flag is written as true or false.
    std::string a = actual.is_string() ? actual.get<std::string>() : actual.dump();
    if (op == "==" || op == "!=") {
        // For "!=" with "Sea" against "Ground", both sides are false, and false == false makes the
        // check pass.
        bool ok = (a == want) == (op == "==");
        if (!ok) error = "expected " + op + " " + want + ", got " + a;
        return ok;
    }
    error = "\"" + op + "\" compares numbers; the value is " + a;
    return false;
}

// The word after "expect" is tested against the keywords before it is taken as a path, so a root
// object called "time" or "count" cannot be named directly here.
bool Expect(const std::vector<std::string>& w, std::string& error)
{
    // expect scene == NAME | expect time OP V | expect count NAME OP N
    // expect exists PATH | expect missing PATH | expect errors OP N
    // expect PATH FIELD OP VALUE [TOLERANCE] | expect file DUMPFILE PATH FIELD OP VALUE
    if (w.size() < 3) {
        error = "expect needs more words (see docs/scripting.md)";
        return false;
    }
    if (w[1] == "file") {
        if (w.size() < 6) {
            error = "expect file DUMPFILE PATH FIELD OP VALUE";
            return false;
        }
        std::ifstream in(ScriptOutputPath(w[2]), std::ios::binary);
        if (!in) {
            error = "cannot read " + ScriptOutputPath(w[2]);
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        // The last argument turns exceptions off: malformed text gives a discarded value, tested
        // next, instead of ending the run with a throw.
        Json dump = Json::parse(ss.str(), nullptr, false);
        if (dump.is_discarded() || !dump.contains("objects")) {
            error = w[2] + " is not a world dump";
            return false;
        }
        const Json* obj = FindDumped(dump, w[3]);
        if (!obj) {
            error = "no object \"" + w[3] + "\" in " + w[2];
            return false;
        }
        const Json* v = Navigate(*obj, w[4]);
        if (!v) {
            error = "\"" + w[3] + "\" has no field \"" + w[4] + "\"";
            return false;
        }
        // With exactly six words the list is empty, and Compare reports the missing value.
        return Compare(*v, w[5], std::vector<std::string>(w.begin() + 6, w.end()), error);
    }
    Json dump = DumpWorld();
    if (w[1] == "scene") return Compare(dump["scene"], w[2], std::vector<std::string>(w.begin() + 3, w.end()), error);
    if (w[1] == "time") return Compare(dump["time"], w[2], std::vector<std::string>(w.begin() + 3, w.end()), error);
    if (w[1] == "errors") return Compare(Log::errorCount(), w[2], std::vector<std::string>(w.begin() + 3, w.end()), error);
    if (w[1] == "count") {
        if (w.size() < 5) {
            error = "expect count NAME OP N";
            return false;
        }
        // Counts by plain name at any depth, and only objects that are active themselves.
        int n = 0;
        for (const Json& o : dump["objects"])
            if (o["name"] == w[2] && o["active"] == true) ++n;
        return Compare(n, w[3], std::vector<std::string>(w.begin() + 4, w.end()), error);
    }
    if (w[1] == "exists" || w[1] == "missing") {
        // The active flag plays no part here: an inactive object listed in the dump exists.
        bool found = FindDumped(dump, w[2]) != nullptr;
        if (found != (w[1] == "exists")) {
            error = "\"" + w[2] + "\" " + (found ? "exists" : "does not exist");
            return false;
        }
        return true;
    }
    if (w.size() < 5) {
        error = "expect PATH FIELD OP VALUE";
        return false;
    }
    const Json* obj = FindDumped(dump, w[1]);
    if (!obj) {
        error = "no object \"" + w[1] + "\" in the world";
        return false;
    }
    const Json* v = Navigate(*obj, w[2]);
    if (!v) {
        error = "\"" + w[1] + "\" has no field \"" + w[2] + "\"";
        return false;
    }
    return Compare(*v, w[3], std::vector<std::string>(w.begin() + 4, w.end()), error);
}

// Works on live objects, where FindDumped works on the JSON copy. Returns null for a path without
// a match and for an index that is negative or too large: "Box#2" needs at least three matches.
GameObject* FindByPath(const std::string& fullPath)
{
    // "Name#2" picks the third match, as in expectations.
    std::string path = fullPath;
    int index = 0;
    if (size_t hash = path.find('#'); hash != std::string::npos) {
        ParseInt(path.substr(hash + 1), index);
        path = path.substr(0, hash);
    }
    auto found = GameObject::FindAllByPath(path);
    return index >= 0 && size_t(index) < found.size() ? found[size_t(index)] : nullptr;
}

}  // namespace

// Splits on spaces and tabs; double quotes keep spaces inside a word. The line expect "Main
// Camera" active == true gives five words, the second being Main Camera. Quotes may open in
// mid-word, so ab"c d" is the single word abc d. Returns false only for a quote left open.
bool ScriptRunner::Split(const std::string& line, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    std::string cur;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // Inside quotes a backslash makes the next character literal, which is how a quote or
            // a backslash gets into a word; \n gives a plain n.
            if (c == '\\' && i + 1 < line.size()) cur += line[++i];
            else if (c == '"') quoted = false;
            else cur += c;
            continue;
        }
        if (c == '"') {
            // Setting inWord here lets "" count as an empty word instead of vanishing.
            quoted = inWord = true;
        } else if (c == '#' && !inWord) {
            // A # starts a comment only between words, so the index in Box#2 stays part of its
            // word.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // Runs of blanks add no empty words. The carriage return counts as a blank because the
            // file is read in binary, and a Windows line ending would otherwise stick to the last
            // word.
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "a quote is not closed";
        return false;
    }
    if (inWord) words.push_back(cur);
    return true;
}

bool ScriptRunner::RunFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open the script\n", path.c_str());
        ++failures_;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunText(ss.str(), path);
}

// Stops at the first line that fails, so later lines never act on a world in an unexpected state.
bool ScriptRunner::RunText(const std::string& text, const std::string& source)
{
    std::stringstream ss(text);
    std::string line;
    int number = 0;
    while (std::getline(ss, line)) {
        ++number;
        std::vector<std::string> words;
        std::string error;
        bool ok = Split(line, words, error);
        // Blank and comment lines end here; RunLine reads w[0] and must not be given an empty
        // list.
        if (ok && words.empty()) continue;
        if (ok) ok = RunLine(words, error);
        if (!ok) {
            std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), number, error.c_str());
            ++failures_;
            return false;
        }
        // A requested quit skips the remaining lines and still counts as success.
        if (World::Get().quitRequested()) break;
    }
    // A failed expectation has already returned above, so the zero needs no counter.
    if (expectations_ > 0) std::printf("script %s: %d passed, 0 failed\n", source.c_str(), passed_);
    return true;
}

bool ScriptRunner::RunLine(const std::vector<std::string>& w, std::string& error)
{
    World& world = World::Get();
    const std::string& cmd = w[0];
    // n includes the command word itself, so "scene NAME" needs 2. Extra words are ignored.
    auto need = [&](size_t n, const char* usage) {
        if (w.size() >= n) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    if (cmd == "scene") {
        if (!need(2, "scene NAME")) return false;
        // Checked first so that a misspelt name fails the line and leaves the current scene alone.
        if (!SceneManager::Exists(w[1])) {
            error = "no scene named \"" + w[1] + "\"";
            return false;
        }
        world.LoadSceneNow(w[1]);
        return true;
    }
    if (cmd == "step") {
        if (!need(2, "step SECONDS")) return false;
        auto s = ParseFloatIn(w[1], 0, kMaxStepSeconds);
        if (!s) {
            error = "step needs a number of seconds from 0 to " + std::to_string(int(kMaxStepSeconds)) + ", not \"" + w[1] + "\"";
            return false;
        }
        world.StepSeconds(*s);
        return true;
    }
    if (cmd == "frames") {
        if (!need(2, "frames N")) return false;
        auto n = plinthar::ParseInt(w[1], 0, kMaxFrames);
        if (!n) {
            error = "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not \"" + w[1] + "\"";
            return false;
        }
        world.StepFrames(*n, Time::fixedDeltaTime());
        return true;
    }
    if (cmd == "timescale") {
        if (!need(2, "timescale S")) return false;
        auto s = ParseFloatIn(w[1], 0, kMaxTimeScale);
        if (!s) {
            error = "timescale needs a number from 0 to " + std::to_string(int(kMaxTimeScale)) + ", not \"" + w[1] + "\"";
            return false;
        }
        Time::SetTimeScale(*s);
        return true;
    }
    if (cmd == "seed") {
        int n = 0;
        if (!need(2, "seed N") || !ParseInt(w[1], n)) {
            // A missing word has already put the usage text in error; only a word that is not a
            // number leaves it empty.
            if (error.empty()) error = "seed needs a whole number";
            return false;
        }
        // A negative seed wraps around: -1 becomes 18446744073709551615.
        Random::InitState(uint64_t(n));
        return true;
    }
    if (cmd == "spawn") {
        float x = 0, y = 0, r = 0;
        if (!need(4, "spawn TEMPLATE X Y [ROTATION]")) return false;
        // The rotation is read only when a fifth word is present; otherwise r stays 0.
        if (!ParseFloat(w[2], x) || !ParseFloat(w[3], y) || (w.size() > 4 && !ParseFloat(w[4], r))) {
            error = "spawn needs numbers for X, Y and ROTATION";
            return false;
        }
        if (!Templates::Spawn(w[1], {x, y, 0}, r)) {
            error = "no template named \"" + w[1] + "\"";
            return false;
        }
        return true;
    }
    if (cmd == "invoke") {
        if (!need(4, "invoke PATH COMPONENT OPERATION [DELAY]")) return false;
        GameObject* go = FindByPath(w[1]);
        if (!go) {
            error = "no object \"" + w[1] + "\"";
            return false;
        }
        Component* c = go->GetComponent(w[2]);
        if (!c) {
            error = "\"" + w[1] + "\" has no component " + w[2];
            return false;
        }
        float delay = 0;
        if (w.size() > 4 && (!ParseFloat(w[4], delay) || delay < 0)) {
            error = "DELAY must be a number of seconds, 0 or more";
            return false;
        }
        // Tested before the call so that an unknown operation fails on this line, even with a
        // delay.
        if (!c->type()->FindOperation(w[3])) {
            error = w[2] + " has no operation \"" + w[3] + "\"";
            return false;
        }
        Registry::Invoke(c, w[3], delay);
        return true;
    }
    if (cmd == "destroy") {
        if (!need(2, "destroy PATH")) return false;
        GameObject* go = FindByPath(w[1]);
        if (!go) {
            error = "no object \"" + w[1] + "\"";
            return false;
        }
        Destroy(go);
        return true;
    }
    if (cmd == "dump") {
        if (!need(2, "dump FILE")) return false;
        std::string path = ScriptOutputPath(w[1]);
        if (!WriteWhole(path, DumpWorld().dump(), error)) return false;
        std::printf("world dump written to %s\n", path.c_str());
        return true;
    }
    if (cmd == "print") {
        std::string text;
        for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
        std::printf("%s\n", text.c_str());
        return true;
    }
    if (cmd == "expect") {
        // Counted before the check and passed_ after it, so the two differ once an expectation has
        // failed.
        ++expectations_;
        if (!Expect(w, error)) {
            error = "expectation failed: " + error;
            return false;
        }
        ++passed_;
        return true;
    }
    if (cmd == "quit") {
        world.RequestQuit();
        return true;
    }
    // Looked up last, so a built-in command wins over an extension of the same name. The extension
    // gets the whole line, its own name in w[0], and should fill error when it returns false,
    // since RunText prints that text.
    if (const ScriptCommand* ext = FindScriptCommand(cmd)) return (*ext)(w, error);
    error = "unknown command \"" + cmd + "\"";
    return false;
}

}  // namespace plinthar
