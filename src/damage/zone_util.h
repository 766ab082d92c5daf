#pragma once
// What the zones look up on whatever enters them: the object that carries the
// collider's body, and what a body part wears.
namespace plinthar {

class Collider2D;
class GameObject;

namespace zone_util {

/// The object the collider moves with: its rigid body's object, else its own.
GameObject& BodyObject(Collider2D& collider);

/// What a part wears against airless space. The clothes controller and its
/// cloth are read by their registered names ("ClothesController" with its
/// worn "wearedClothBeh" or "wearedCloth", a "ClothBehaviour" with its
/// "clothType"), so a part without a clothes controller simply wears nothing.
enum class Worn { Nothing, SpaceCloth, OtherCloth };
Worn WornCloth(const GameObject& part);

/// The cloth type of a space suit.
inline constexpr int kSpaceClothType = 2;
/// The cloth type of the blast vest.
inline constexpr int kBlastClothType = 4;

/// The type number of the cloth a part wears, or -1 when it wears none (or
/// a cloth without a type).
int WornClothType(const GameObject& part);

}  // namespace zone_util
}  // namespace plinthar
