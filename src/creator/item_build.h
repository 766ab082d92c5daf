#pragma once
// Custom items in the world: pictures decoded from an item record, a copy of
// the sample item dressed with the custom picture and collider shapes, and a
// custom person rebuilt from its nine pictures. Used by the item loader, the
// spawner's custom placements, the creators' test copies and world restores.
#include <memory>
#include <string>
#include <vector>

#include "creator/item_file.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class GameObject;
class PolygonCollider2D;
class Sprite;
class Texture;

/// Marks a world object built from a custom item file; a saved world keeps it.
class CustomItem final : public Component {
public:
    std::string itemFile;  // the file's name without ".item" (unique in the folder)
    static void Describe(TypeBuilder<CustomItem>& t);
};

/// A decoded picture: the whole image, centred pivot, point filtering, or
/// nullptr with `error` (not a picture, damaged, over 8192 pixels a side).
std::shared_ptr<Sprite> DecodePicture(const Bytes& png, float pixelsPerUnit, std::string* error = nullptr);
/// The same picture again at another size (the image is shared).
std::shared_ptr<Sprite> Resized(const std::shared_ptr<Sprite>& sprite, float pixelsPerUnit);
/// The picture's PNG bytes (empty without a picture).
Bytes EncodePicture(const std::shared_ptr<Sprite>& sprite);
/// The opaque outlines of a picture in its local units (pivot at the origin).
std::vector<std::vector<Vector2>> TraceOutlines(const Sprite& sprite);

namespace ItemAPI {
/// Removes every collider of the object and adds one polygon collider traced
/// from its sprite's outline; the new collider (nullptr without a sprite).
PolygonCollider2D* SetCollision(GameObject& obj);
/// Removes an animator and an eye component when present.
void FilterComponents(GameObject& obj);
/// Removes every collider of the object.
void ClearColliders(GameObject& obj);
/// Replaces the object's colliders by the drawn shapes (polygons from their
/// first four points; records with fewer are left out). No shapes: unchanged.
void ApplyShapes(GameObject& obj, const CollidersData& shapes);
}  // namespace ItemAPI

/// The nine body-part pictures of a custom person in picture order (an entry
/// is nullptr where its picture does not decode).
std::vector<std::shared_ptr<Sprite>> LoadSprites(const ItemEntityData& data);

/// The template a custom item is built on, or nullptr.
GameObject* SampleTemplate(const std::string& sampleName);

/// Places a copy of the sample at `position` dressed as the custom item (the
/// prop's picture, colliders; or the person's nine pictures). `picture` may
/// give the decoded item picture. nullptr (with a log line) when the sample
/// does not exist. The copy is named like its sample and marked CustomItem.
GameObject* BuildCustomCopy(const ItemData& data, Vector3 position, const std::string& itemFile,
                            std::shared_ptr<Sprite> picture = nullptr);
/// Dresses an existing copy of the sample (a restored world's).
void DressCustomCopy(GameObject& copy, const ItemData& data, const std::string& itemFile, std::shared_ptr<Sprite> picture = nullptr);

}  // namespace plinthar
