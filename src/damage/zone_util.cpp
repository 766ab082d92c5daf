/*
 * Resolves a collider to the object that moves it, and reads a part's worn cloth through fields
 * looked up by name at run time. Both cloth lookups take the same path: find the controller,
 * follow its reference to the cloth behaviour, fall back to the worn object, then read the type
 * number. Nothing is cached here, so each call walks that path again.
 */
#include "damage/zone_util.h"

#include <string_view>

#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace plinthar::zone_util {

GameObject& BodyObject(Collider2D& collider)
{
    if (Rigidbody2D* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}

namespace {

// The kind is checked before refGet runs, so a field of the right name but another kind reads as
// null.
Object* RefField(Component* c, std::string_view name)
{
    const FieldInfo* f = c && c->type() ? c->type()->FindField(name) : nullptr;
    if (!f || (f->codec->kind != FieldKind::ObjectRef && f->codec->kind != FieldKind::ComponentRef)) return nullptr;
    return f->codec->refGet(f->address(c));
}

// `value` is written only on success, so the caller's default survives a failed read.
bool IntField(Component* c, std::string_view name, int64_t& value)
{
    const FieldInfo* f = c && c->type() ? c->type()->FindField(name) : nullptr;
    if (!f || !f->codec->getInt || (f->codec->kind != FieldKind::Enum && f->codec->kind != FieldKind::Int)) return false;
    value = f->codec->getInt(f->address(c));
    return true;
}

}  // namespace

int WornClothType(const GameObject& part)
{
    Component* clothes = part.GetComponent("ClothesController"_type);
    if (!clothes) return -1;
    Component* cloth = dynamic_cast<Component*>(RefField(clothes, "ClothesController.wearedClothBeh"_field));
    if (!cloth)
        if (auto* worn = dynamic_cast<GameObject*>(RefField(clothes, "ClothesController.wearedCloth"_field))) cloth = worn->GetComponent("ClothBehaviour"_type);
    int64_t type = 0;
    if (!cloth || !IntField(cloth, "ClothBehaviour.clothType"_field, type)) return -1;
    return int(type);
}

Worn WornCloth(const GameObject& part)
{
    Component* clothes = part.GetComponent("ClothesController"_type);
    if (!clothes) return Worn::Nothing;
    Component* cloth = dynamic_cast<Component*>(RefField(clothes, "ClothesController.wearedClothBeh"_field));
    if (!cloth)
        if (auto* worn = dynamic_cast<GameObject*>(RefField(clothes, "ClothesController.wearedCloth"_field))) cloth = worn->GetComponent("ClothBehaviour"_type);
    if (!cloth) return Worn::Nothing;
    int64_t type = 0;
    // A cloth whose type cannot be read still counts as worn here, while WornClothType answers -1
    // for the same part.
    if (!IntField(cloth, "ClothBehaviour.clothType"_field, type)) return Worn::OtherCloth;
    return type == kSpaceClothType ? Worn::SpaceCloth : Worn::OtherCloth;
}

}  // namespace plinthar::zone_util
