/*
 * Reads a JSON array into records that the caller stores, using callbacks to add a record and to
 * reset the last one. A bad element costs one error message and leaves a default record, so
 * reading continues and the result is still true.
 */
#include "platform/core/record_text.h"

#include "platform/core/templates.h"
#include "platform/core/type_json.h"

namespace plinthar::detail {

bool ReadRecordArray(std::string_view text, const std::string& source, const TypeInfo& type,
                     const std::function<void*()>& append, const std::function<void()>& clearLast,
                     std::vector<std::string>& errors)
{
    // With exceptions off, malformed text yields a discarded value, which the next test catches.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        errors.push_back(source + ": expected a JSON array of records");
        return false;
    }
    RefResolver refs = [](const Json& v, GameObject*& out, std::string& e) -> bool {
        if (v.is_object() && v.contains("template") && v["template"].is_string()) {
            out = Templates::Find(v["template"].get<std::string>());
            if (!out) e = "no template named \"" + v["template"].get<std::string>() + "\"";
            return out != nullptr;
        }
        e = "expected {\"template\": NAME}";
        return false;
    };
    for (size_t i = 0; i < j.size(); ++i) {
        // Appended before reading, so record i matches element i even on failure. The pointer
        // serves this pass only, since a later append may move the records.
        void* record = append();
        std::string e;
        if (!ReadFields(record, type, j[i], refs, e, {})) {
            errors.push_back(source + ": [" + std::to_string(i) + "]: " + e);
            clearLast();
        }
    }
    return true;
}

}  // namespace plinthar::detail
