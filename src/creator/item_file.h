#pragma once
// Custom item files: one ".item" file per custom item in data folder +
// "/Custom Items/", holding one compact JSON object (ItemData) with its
// pictures embedded as PNG bytes. A prop is one picture on top of a built-in
// sample item with its own collider shapes; a custom person carries the nine
// body-part pictures that replace those of a built-in person.
//
// Writing always gives every key in file order. Reading ignores keys it does
// not know and leaves a missing key unset; a key of the wrong kind (a string
// where a number belongs, a byte over 255) refuses the whole file with a
// message saying where.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/item.h"  // category
#include "platform/core/math.h"

namespace plinthar {

struct PolygonData {
    std::vector<Vector2> points;  // corners in handle order; a collider takes the first four
};
struct CircleData {
    float radius = 0;
    Vector2 offset;
};
struct BoxData {
    Vector2 size;
    Vector2 offset;
};

/// The collider shapes drawn in the collider editor, item-local world units.
struct CollidersData {
    std::vector<PolygonData> polygonCollider;
    std::vector<CircleData> circleCollider;
    std::vector<BoxData> boxCollider;
    bool empty() const { return polygonCollider.empty() && circleCollider.empty() && boxCollider.empty(); }
};

using Bytes = std::vector<uint8_t>;

/// The nine body-part pictures of a custom person, in picture order:
/// head, upper body, middle body, lower body, arm, hand, leg, knee, foot.
struct ItemEntityData {
    std::vector<int32_t> pixelPerUnit;  // empty for a prop
    std::vector<bool> rebakeCollider;
    bool showBones = false;
    Bytes head, upperBody, middleBody, lowerBody, arm, hand, leg, knee, foot;

    /// The nine pictures in picture order.
    std::vector<const Bytes*> pictures() const { return {&head, &upperBody, &middleBody, &lowerBody, &arm, &hand, &leg, &knee, &foot}; }
    std::vector<Bytes*> pictures() { return {&head, &upperBody, &middleBody, &lowerBody, &arm, &hand, &leg, &knee, &foot}; }
};

struct ItemData {
    std::string itemName;
    std::string itemDescription;
    std::string sampleName;        // prefabName of the built-in item it is built on
    category itemCategory = category::Props;
    int32_t pixelsPerUnit = 0;
    bool rebakeColliders = false;  // trace the collider from the picture when built
    bool activeSelf = false;       // listed in the catalogue
    ItemEntityData entityData;
    CollidersData collidersData;
    Bytes icon;
    Bytes texture;

    /// The file describes a custom person.
    bool isEntity() const { return !entityData.pixelPerUnit.empty(); }
};

/// The file's text (compact, every key in file order).
std::string ItemToText(const ItemData& data);
/// Parses a whole file's text into a fresh record; false with `error` saying
/// where ("collidersData.boxCollider[1].size.x: expected a number").
bool ItemFromText(std::string_view text, ItemData& out, std::string& error);

namespace ItemSaving {

/// Width and height of the square a stored picture is decoded into before its
/// own size replaces it.
inline constexpr int textureSize = 1024;
/// data folder + "/Custom Items/".
std::string path();
/// The platform's temporary folder + "/Custom Items/".
std::string tempPath();
/// The file for a typed name: folder + name + ".item" (the empty name gives
/// ".item"); "" when the name holds a path separator or is "." or "..".
std::string FileFor(const std::string& folder, std::string_view name);
/// The "*.item" files directly in the folder, as full paths, sorted by name.
std::vector<std::string> ListItemFiles(const std::string& folder);

/// Reads and parses a file; false with `error` (missing, damaged, too large).
bool ReadItemFile(const std::string& file, ItemData& out, std::string& error);
/// Writes the record whole in one atomic step, creating the folder.
bool WriteItemFile(const std::string& file, const ItemData& data);
/// Rewrites only the activeSelf key of a file; false when it cannot be read or written.
bool RewriteActiveSelf(const std::string& file, bool value);

}  // namespace ItemSaving

}  // namespace plinthar
