#pragma once
// Field values to and from JSON, for templates, scenes, the world dump and the
// save files. Platform code and the persistence layer only: game code reads and
// writes fields through the registry.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/type_registry.h"

namespace plinthar {

using Json = nlohmann::ordered_json;

/// Turns a reference value ({"path": ...}, {"template": ...}, null) into an object.
/// Returns false with `error` set when it does not resolve.
using RefResolver = std::function<bool(const Json& value, GameObject*& out, std::string& error)>;
/// Writes a reference to an object as JSON (null for none).
using RefWriter = std::function<Json(const Object* target)>;

/// Reads `j` into the value at `addr`. On failure returns false and sets `error`
/// (e.g. "expected a number").
bool ReadValue(void* addr, const ValueCodec& codec, const Json& j, const RefResolver& refs, std::string& error);
Json WriteValue(const void* addr, const ValueCodec& codec, const RefWriter& refs);

/// Every registered field of a component or record, in declaration order.
Json WriteFields(void* owner, const TypeInfo& type, const RefWriter& refs);
/// Applies the fields present in `obj` (other keys listed in `skipKeys` are
/// ignored). An unknown field or a wrong value fails with `error` naming the field.
bool ReadFields(void* owner, const TypeInfo& type, const Json& obj, const RefResolver& refs, std::string& error,
                std::initializer_list<const char*> skipKeys = {"type"});

/// Floats are written in the shortest form that reads back to the same float.
/// NaN is written as 0 (files must load again), or as the string "NaN" while a
/// NaNsAsText scope is open (world dumps: a broken value must show).
Json FloatToJson(float f);

/// While one exists, FloatToJson writes NaN as "NaN" and counts it.
class NaNsAsText {
public:
    NaNsAsText();
    ~NaNsAsText();
    NaNsAsText(const NaNsAsText&) = delete;
    NaNsAsText& operator=(const NaNsAsText&) = delete;
    /// NaNs written since this scope opened.
    int count() const;

private:
    int start_;
};

/// The default writer: an object is named by its path from the scene root, a
/// template by its name; components by their object.
Json DefaultRefWriter(const Object* target);

}  // namespace plinthar

namespace plinthar {
/// The world as one JSON object: {"scene", "time", "objects": [{"name", "path",
/// "tag", "layer", "active", "position", "rotation", "scale", "components": {TYPE:
/// {FIELD: VALUE}}}]}: every object of the loaded scenes, children included, in
/// hierarchy order, with every registered field of every component.
Json DumpWorld();
}  // namespace plinthar
