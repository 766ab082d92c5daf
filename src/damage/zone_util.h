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

}  // namespace zone_util
}  // namespace plinthar
