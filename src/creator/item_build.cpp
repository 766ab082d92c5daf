/*
 * Turns a saved custom item record into an object in the world by copying a sample item and
 * changing the copy's looks and colliders. BuildCustomCopy finds the sample, instantiates it and
 * hands the copy to DressCustomCopy, which takes one path for persons and another for plain items.
 * Persons get a set of body-part sprites passed to RebuildHuman; plain items get one picture and
 * then either a traced outline or the drawn shapes. The picture helpers convert between image
 * bytes and sprites, and missing or undecodable pictures mostly fall back to what the sample
 * already has.
 */
#include "creator/item_build.h"

#include <algorithm>
#include <cmath>

#include "core/world/global_vars.h"
#include "living/human_behaviour.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/shape_tools.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/png.h"

namespace plinthar {

void CustomItem::Describe(TypeBuilder<CustomItem>& t) { t.Field("itemFile", &CustomItem::itemFile); }

std::shared_ptr<Sprite> DecodePicture(const Bytes& png, float pixelsPerUnit, std::string* error)
{
    RgbaImage image;
    std::string why;
    if (png.empty()) why = "no picture";
    else if (!DecodeImage(png, image, why)) {
    } else if (!image.valid()) why = "not a picture";
    // Failure is judged by the reason alone, so DecodeImage has to fill it in whenever it returns
    // false. The caller may pass no error pointer and just test for null.
    if (!why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(image.width, image.height);
    tex->mutablePixels() = std::move(image.pixels);
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    // Written as a negated comparison so that NaN is caught along with zero and negatives;
    // infinity needs the second test. At the fallback of 100, a picture 64 pixels wide is 0.64
    // units wide.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 100;
    return Sprite::Create(tex, Rect{0, 0, float(tex->width()), float(tex->height())}, {0.5f, 0.5f}, pixelsPerUnit);
}

// Makes a new sprite on the same texture, so no pixels are copied. The pivot is set to the centre
// whatever it was before. A rectangle 200 pixels wide measures 2 units at 100 pixels per unit and
// 4 units at 50.
std::shared_ptr<Sprite> Resized(const std::shared_ptr<Sprite>& sprite, float pixelsPerUnit)
{
    if (!sprite || !sprite->texture) return sprite;
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 1;
    return Sprite::Create(sprite->texture, sprite->rect, {0.5f, 0.5f}, pixelsPerUnit);
}

Bytes EncodePicture(const std::shared_ptr<Sprite>& sprite)
{
    if (!sprite || !sprite->texture) return {};
    // Only the sprite's own rectangle: a picture from a packed page is a part of it.
    const Texture& tex = *sprite->texture;
    const int x0 = int(sprite->rect.x), w = int(sprite->rect.width), h = int(sprite->rect.height);
    // The sprite's rectangle counts from the bottom of the texture, while the pixel rows are read
    // from the top. In a texture 256 high, a rectangle with y 32 and height 64 starts at row 256 -
    // 32 - 64 = 160.
    const int top = tex.height() - int(sprite->rect.y) - h;
    if (w <= 0 || h <= 0 || x0 < 0 || top < 0 || x0 + w > tex.width()) return {};
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * size_t(h) * 4);
    for (int row = 0; row < h; ++row) {
        // Rows are copied one at a time because a source row is as wide as the whole texture and a
        // target row only as wide as the sprite. Each pixel takes 4 bytes.
        const uint8_t* from = tex.pixels().data() + (size_t(top + row) * size_t(tex.width()) + size_t(x0)) * 4;
        std::copy(from, from + size_t(w) * 4, image.pixels.data() + size_t(row) * size_t(w) * 4);
    }
    Bytes out;
    if (!EncodePng(image, out)) return {};
    return out;
}

std::vector<std::vector<Vector2>> TraceOutlines(const Sprite& sprite) { return TraceSpriteOutlines(sprite); }

namespace ItemAPI {

void ClearColliders(GameObject& obj)
{
    // Destroys at once, not at the end of the frame, so old and new colliders never sit side by
    // side when the callers add theirs straight afterwards.
    for (Collider2D* c : obj.GetComponents<Collider2D>()) DestroyImmediate(c);
}

// Traces the sprite that the renderer holds now, so the picture must be set first. The old
// colliders go before anything is checked: when null comes back, the object has none left.
PolygonCollider2D* SetCollision(GameObject& obj)
{
    ClearColliders(obj);
    auto* sr = obj.GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite) return nullptr;
    auto paths = TraceOutlines(*sr->sprite);
    if (paths.empty()) return nullptr;  // a wholly clear picture has no outline to collide with
    auto* poly = obj.AddComponent<PolygonCollider2D>();
    poly->SetPaths(paths);
    return poly;
}

void FilterComponents(GameObject& obj)
{
    if (auto* a = obj.GetComponent<Animator>()) DestroyImmediate(a);
    if (Component* eye = obj.GetComponent("EyeBehaviour"_type)) DestroyImmediate(eye);
}

// With no shapes at all the sample keeps its own colliders, because the return comes before the
// clearing. Otherwise they are replaced, even if some polygons are then skipped.
void ApplyShapes(GameObject& obj, const CollidersData& shapes)
{
    if (shapes.empty()) return;
    ClearColliders(obj);
    for (const PolygonData& p : shapes.polygonCollider) {
        if (p.points.size() < 4) continue;  // not a four-cornered shape
        auto* poly = obj.AddComponent<PolygonCollider2D>();
        // Only the first four points count; a fifth would be ignored.
        poly->SetPath(0, {p.points.begin(), p.points.begin() + 4});
    }
    for (const CircleData& c : shapes.circleCollider) {
        auto* circle = obj.AddComponent<CircleCollider2D>();
        // A negative radius is taken by its size, so -0.5 becomes 0.5; box sides below are treated
        // alike.
        circle->radius = std::fabs(c.radius);
        circle->offset = c.offset;
    }
    for (const BoxData& b : shapes.boxCollider) {
        auto* box = obj.AddComponent<BoxCollider2D>();
        box->size = {std::fabs(b.size.x), std::fabs(b.size.y)};
        box->offset = b.offset;
    }
}

}  // namespace ItemAPI

std::vector<std::shared_ptr<Sprite>> LoadSprites(const ItemEntityData& data)
{
    std::vector<std::shared_ptr<Sprite>> sprites;
    const auto pics = data.pictures();
    for (size_t k = 0; k < pics.size(); ++k) {
        const float ppu = k < data.pixelPerUnit.size() ? float(data.pixelPerUnit[k]) : 100.f;
        // A picture that fails to decode still adds a null entry, so index k keeps meaning slot k
        // for the caller.
        sprites.push_back(DecodePicture(*pics[k], ppu));
    }
    return sprites;
}

GameObject* SampleTemplate(const std::string& sampleName)
{
    // An empty name finds nothing. Otherwise the items known to GlobalVars take precedence over
    // the general templates.
    if (sampleName.empty()) return nullptr;
    if (GlobalVars* vars = GlobalVars::Instance)
        if (GameObject* t = vars->FindItem(sampleName)) return t;
    return Templates::Find(sampleName);
}

void DressCustomCopy(GameObject& copy, const ItemData& data, const std::string& itemFile, std::shared_ptr<Sprite> picture)
{
    auto* mark = copy.GetComponent<CustomItem>();
    if (!mark) mark = copy.AddComponent<CustomItem>();
    // Set before the person check, so a copy whose sample turns out not to be a person is still
    // marked with its file, though it keeps the sample's looks.
    mark->itemFile = itemFile;
    if (data.isEntity()) {
        auto* human = copy.GetComponent<HumanBehaviour>();
        if (!human) {
            Log::Once(LogLevel::Warning, "Custom person \"" + data.itemName + "\": its sample \"" + data.sampleName + "\" is not a person");
            return;
        }
        EntityData e;
        e.showBones = data.entityData.showBones;
        for (size_t k = 0; k < e.rebakeCollider.size(); ++k)
            e.rebakeCollider[k] = k < data.entityData.rebakeCollider.size() && data.entityData.rebakeCollider[k];
        std::vector<std::shared_ptr<Sprite>> sprites = LoadSprites(data.entityData);
        // A part whose picture does not decode keeps the sample's own.
        static const size_t kFirstPart[9] = {0, 1, 2, 3, 4, 6, 8, 10, 12};
        // The table maps a slot to its index in singleParts: slot 5 reads part 6 and slot 8 reads
        // part 12. It has nine entries, so there must be no more pictures than that.
        for (size_t k = 0; k < sprites.size(); ++k) {
            if (sprites[k]) continue;
            // The sample's own picture comes back for this slot, so its collider is not traced
            // anew.
            e.rebakeCollider[k] = 0;
            const size_t part = kFirstPart[k];
            if (part < human->singleParts.size() && human->singleParts[part])
                if (auto* sr = human->singleParts[part]->gameObject().GetComponent<SpriteRenderer>()) sprites[k] = sr->sprite;
        }
        human->RebuildHuman(sprites, e);
        return;
    }
    ItemAPI::FilterComponents(copy);
    // A caller that already holds the decoded sprite can pass it in and spare the decoding; the
    // person branch above does not use it.
    if (!picture) picture = DecodePicture(data.texture, float(data.pixelsPerUnit));
    if (picture) {
        if (auto* sr = copy.GetComponent<SpriteRenderer>()) sr->sprite = picture;
        if (auto* mask = copy.GetComponent<SpriteMask>()) mask->sprite = picture;
    }
    if (data.rebakeColliders) {
        // Must follow the sprite change above, since the outline is taken from the renderer.
        // Without a picture the sample's colliders stay.
        if (picture) ItemAPI::SetCollision(copy);
    } else {
        ItemAPI::ApplyShapes(copy, data.collidersData);
    }
}

GameObject* BuildCustomCopy(const ItemData& data, Vector3 position, const std::string& itemFile, std::shared_ptr<Sprite> picture)
{
    GameObject* sample = SampleTemplate(data.sampleName);
    if (!sample) {
        Log::Once(LogLevel::Warning, "Custom item \"" + data.itemName + "\": no sample item named \"" + data.sampleName + "\"; nothing is placed");
        return nullptr;
    }
    GameObject* copy = Instantiate(sample, position, 0);
    // The copy goes by the sample's name, not the custom item's; which item it is can be told from
    // the CustomItem mark.
    copy->name = sample->name;
    DressCustomCopy(*copy, data, itemFile, std::move(picture));
    return copy;
}

}  // namespace plinthar
