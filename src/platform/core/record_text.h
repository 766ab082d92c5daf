#pragma once
// Plain records from JSON data files, for game code that never sees the JSON
// library: a file holding one array of records of a registered record type
// (field names as its Describe lists them; references as {"template": NAME};
// resources by path).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_registry.h"

namespace plinthar {

namespace detail {
bool ReadRecordArray(std::string_view text, const std::string& source, const TypeInfo& type,
                     const std::function<void*()>& append, const std::function<void()>& clearLast,
                     std::vector<std::string>& errors);
}

/// Appends one record to `out` for every element of the JSON array `text`. An
/// element that does not read (an unknown field, a wrong value, a missing
/// template or resource) is reported in `errors` as "SOURCE: [INDEX]: problem"
/// and stays in `out` as a default record, so the indices of the others hold.
/// Returns false (with one error) when the text is not a JSON array or T is not registered.
template <class T>
bool ReadRecordArray(std::string_view text, const std::string& source, std::vector<T>& out, std::vector<std::string>& errors)
{
    const TypeInfo* type = Registry::Find(typeid(T));
    if (!type) {
        errors.push_back(source + ": the record type is not registered");
        return false;
    }
    return detail::ReadRecordArray(
        text, source, *type, [&out]() -> void* { return &out.emplace_back(); }, [&out] { out.back() = T{}; }, errors);
}

}  // namespace plinthar
