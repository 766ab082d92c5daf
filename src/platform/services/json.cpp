/*
 * Converts Json records to and from text and files, and reads typed fields out of them.
 * ReadJsonFile feeds Files::ReadText into ParseJson, which turns the library's exceptions into an
 * error string; WriteJsonFile passes DumpJson's text to Files::WriteText. The getters look keys up
 * through Member and check the type before converting, so a wrong type gives std::nullopt, not an
 * exception.
 */
#include "platform/services/json.h"

#include "platform/services/files.h"

namespace plinthar {

std::string DumpJson(const Json& value)
{
    // Without `replace` the library would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool ParseJson(std::string_view text, Json& out, std::string& error)
{
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        out = Json();
        return false;
    }
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& error)
{
    std::string text;
    // An unreadable file leaves `out` as it was, while a parse failure sets it to null.
    if (!Files::ReadText(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    if (!ParseJson(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool WriteJsonFile(const std::string& path, const Json& value) { return Files::WriteText(path, DumpJson(value)); }

namespace {
// The pointer refers into `obj` and holds only while `obj` is unchanged. A value that is not an
// object acts as one without fields.
const Json* Member(const Json& obj, std::string_view key)
{
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
}  // namespace

std::optional<float> GetFloat(const Json& obj, std::string_view key)
{
    const Json* v = Member(obj, key);
    // Integers count as well: 3 reads as 3.0f.
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<float>();
}

std::optional<int64_t> GetInt(const Json& obj, std::string_view key)
{
    const Json* v = Member(obj, key);
    // Stricter than GetFloat: 3 is accepted, 3.0 is not.
    if (!v || !v->is_number_integer()) return std::nullopt;
    return v->get<int64_t>();
}

std::optional<bool> GetBool(const Json& obj, std::string_view key)
{
    const Json* v = Member(obj, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<std::string> GetString(const Json& obj, std::string_view key)
{
    const Json* v = Member(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<std::vector<float>> GetFloatList(const Json& obj, std::string_view key)
{
    const Json* v = Member(obj, key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<float> out;
    out.reserve(v->size());
    for (const Json& e : *v) {
        // One wrong entry rejects the list: [1, "a"] gives std::nullopt, while [] gives an empty
        // list.
        if (!e.is_number()) return std::nullopt;
        out.push_back(e.get<float>());
    }
    return out;
}

Json FloatListToJson(const std::vector<float>& values)
{
    // Starting from an array makes an empty list "[]"; a default Json is null, which GetFloatList
    // refuses.
    Json a = Json::array();
    for (float f : values) a.push_back(FloatToJson(f));
    return a;
}

}  // namespace plinthar
