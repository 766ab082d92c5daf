#pragma once
// Where living things reach subsystems that may not be in the scene: the
// campaign, the decal limit, clothes, missions, the controller, destruction and
// the physical object. Each helper does nothing (or answers "no") when the
// other side is absent.

namespace plinthar {

class Component;
class GameObject;
class LivingBehaviour;
class PhysicalObject;
class Transform;

namespace living_util {

bool IsCampaign();
/// Adds a mark to the decal controller's list when it limits decals.
void AddDecal(GameObject* mark);
/// The blood spray of the object's destruction component, or nullptr.
const GameObject* DestructionBloodVfx(const GameObject& go);
/// Gives every electricity zone on `spark` (any component with a "shockType" field) that type.
void SetShockType(GameObject& spark, int shockType);
bool WearsMedicalMask(const GameObject& part);
bool WearsAnything(const GameObject& part);
void ReportChickenSick();
void ReportHeal();
/// Stops the controller when it steers this body.
void StopControlOf(const LivingBehaviour* living);

/// The object's physical-object component, or nullptr.
PhysicalObject* PhysicalObjectOf(const GameObject& go);

}  // namespace living_util
}  // namespace plinthar
