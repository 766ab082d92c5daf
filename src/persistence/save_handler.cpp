#include "persistence/save_handler.h"

#include <algorithm>
#include <optional>

#include "core/camera/camera_move.h"
#include "core/dialogs/dialogue_system.h"
#include "core/world/game_hooks.h"
#include "core/world/global_vars.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "core/world/world_state.h"
#include "devices/cables.h"
#include "devices/weapons/sharp_behaviour.h"
#include "devices/weapons/weapon_behaviour.h"
#include "living/clothes.h"
#include "living/hands.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/ragdoll_part.h"
#include "living/robot_helper.h"
#include "persistence/save_file.h"
#include "persistence/save_manager.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/core/templates.h"
#include "tools/pin.h"

namespace plinthar {

namespace {

/// What the save handler keeps for the world: it outlives scene loads (a load
/// is asked for in one scene and carried out in the next).
struct HandlerState {
    SaveData data;
    bool load = false;
    std::string saveName;
};
HandlerState& State() { return WorldState::Current().Part<HandlerState>(); }

/// Two positions are the same place when they lie closer than this (squared metres).
constexpr float kSamePlace = 1e-10f;
bool SamePlace(Vector3 a, Vector3 b)
{
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSamePlace;
}

/// Every live component of the registered type `typeName` (one per object), in creation order.
std::vector<Component*> FindComponentsNamed(std::string_view typeName)
{
    std::vector<Component*> out;
    if (!Registry::Find(typeName)) return out;
    for (GameObject* go : detail::AllSceneObjects()) {
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        if (Component* c = go->GetComponent(typeName); c && !c->IsDestroying()) out.push_back(c);
    }
    return out;
}

// ---- fields of components that later folders bring, by registered name --------

template <class V>
V* FieldOf(GameObject& go, std::string_view typeName, std::string_view field)
{
    Component* c = go.GetComponent(typeName);
    if (!c || !c->type()) return nullptr;
    for (const TypeInfo* t = c->type(); t; t = t->base)
        if (const FieldInfo* f = t->FindField(field)) {
            if (!f->codec || f->codec->type != std::type_index(typeid(V))) return nullptr;
            return static_cast<V*>(f->address(c));
        }
    return nullptr;
}
template <class V> V ValueOf(GameObject& go, std::string_view typeName, std::string_view field, V neutral)
{
    V* v = FieldOf<V>(go, typeName, field);
    return v ? *v : neutral;
}
template <class V> void SetField(GameObject& go, std::string_view typeName, std::string_view field, const V& value)
{
    if (V* v = FieldOf<V>(go, typeName, field)) *v = value;
}
/// The world position of what an object or transform reference field names; (0,0,0) without.
Vector3 PositionOf(GameObject& go, std::string_view typeName, std::string_view field)
{
    if (auto* t = FieldOf<Ref<Transform>>(go, typeName, field); t && *t) return (*t)->position();
    if (auto* o = FieldOf<Ref<GameObject>>(go, typeName, field); o && *o) return (*o)->transform().position();
    return {};
}
Transform* TransformOf(GameObject& go, std::string_view typeName, std::string_view field)
{
    if (auto* t = FieldOf<Ref<Transform>>(go, typeName, field); t && *t) return t->Get();
    if (auto* o = FieldOf<Ref<GameObject>>(go, typeName, field); o && *o) return &(*o)->transform();
    return nullptr;
}
/// The name of the cloth a clothes controller wears, or "nope".
std::string ClothOf(GameObject& go)
{
    if (auto* cloth = FieldOf<Ref<GameObject>>(go, "ClothesController"_type, "ClothesController.wearedCloth"_field); cloth && *cloth) return (*cloth)->name;
    if (auto* name = FieldOf<std::string>(go, "ClothesController"_type, "ClothesController.wearedCloth"_field); name && !name->empty()) return *name;
    return "nope";
}

Camera* GameCamera()
{
    if (CameraMove* move = CameraMove::instance) {
        if (auto* cam = move->GetComponent<Camera>()) return cam;
    }
    return Camera::main();
}

// ---- capture ------------------------------------------------------------------

/// The item's colour without the green of the area selection.
Color OwnColour(GameObject& go, const SpriteRenderer* sprite)
{
    if (!sprite) return Color::white();
    const auto& selected = Selecting::selectedObjects.get();
    const bool isSelected = std::any_of(selected.begin(), selected.end(), [&](const Ref<GameObject>& r) { return r.Get() == &go; });
    if (const auto* po = go.GetComponent<PhysicalObject>(); isSelected && po) return po->startColor;
    return sprite->color;
}

void CaptureItem(SaveData& d, GameObject& go, Rigidbody2D& body)
{
    Transform& t = go.transform();
    const auto* sprite = go.GetComponent<SpriteRenderer>();
    const auto* living = go.GetComponent<LivingBehaviour>();
    d.savedPrefab.push_back(go.name);
    d.savedPosition.push_back(t.position());
    d.savedRotation.push_back(t.eulerAngles());
    d.savedScale.push_back(t.localScale());
    d.savedFrozen.push_back(body.bodyType == RigidbodyType2D::Static);
    d.savedColor.push_back(OwnColour(go, sprite));
    d.savedSprite.push_back(SpriteRef{sprite && sprite->sprite ? int32_t(reinterpret_cast<uintptr_t>(sprite->sprite.get()) & 0x7fffffff) : 0});
    d.savedGravity.push_back(body.gravityScale);
    d.savedLayer.push_back(go.layer);
    d.savedTag.push_back(go.tag);
    const Vector2 v = body.velocity();
    d.savedVelocity.push_back({v.x, v.y, 0});
    d.savedAngularVelocity.push_back(body.angularVelocity());
    d.savedChickenVariable.push_back(ValueOf<int>(go, "ChickenBehaviour"_type, "ChickenBehaviour.currentVariable"_field, 0));
    d.savedSickness.push_back(living ? living->sicknessType : SicknessType::None);
    d.savedFireDamage.push_back(ValueOf<float>(go, "FireDamage"_type, "FireDamage.health"_field, 0));
    d.savedSpawnedFire.push_back(ValueOf<bool>(go, "FireDamage"_type, "FireDamage.fireSpawned"_field, false));
    d.savedPhysicDamage.push_back(ValueOf<float>(go, "DestructionBehaviour"_type, "DestructionBehaviour.health"_field, 0));
    d.savedGeneratorForce.push_back(ValueOf<float>(go, "GeneratorBehaviour"_type, "GeneratorBehaviour.force"_field, 0));
    d.savedActivated.push_back(ValueOf<bool>(go, "Activate"_type, "Activate.isEnabled"_field, false));
    d.savedPiston.push_back(PositionOf(go, "PistonBehaviour"_type, "PistonBehaviour.PistonHead"_field));
    d.savedLivingHealth.push_back(living ? living->health : 0);
    d.savedLivingState.push_back(living ? living->move : false);
    d.savedBloodBags.push_back(ValueOf<float>(go, "BloodBagBehaviour"_type, "BloodBagBehaviour.blood"_field, 0));
    d.savedTextContainer.push_back(ValueOf<std::string>(go, "TextContainerBehaviour"_type, "TextContainerBehaviour.text"_field, ""));
    d.savedValueContainer.push_back(ValueOf<float>(go, "ValueContainerBehaviour"_type, "ValueContainerBehaviour.value"_field, 0));
    d.savedCustomItem.push_back(ValueOf<std::string>(go, "CustomItem"_type, "CustomItem.itemFile"_field, ""));
    // A timer keeps the value the player set: its start value while it counts.
    const bool timing = ValueOf<bool>(go, "TimerBehaviour"_type, "TimerBehaviour.isEnabled"_field, false);
    d.savedTimerTime.push_back(ValueOf<int>(go, "TimerBehaviour"_type, timing ? "TimerBehaviour.savedTime"_field : "TimerBehaviour.time"_field, 0));
    d.savedTimerRate.push_back(ValueOf<float>(go, "TimerBehaviour"_type, "TimerBehaviour.graphicTime"_field, 0));
    d.savedComparatorMode.push_back(ValueOf<int>(go, "ComparatorBehaviour"_type, "ComparatorBehaviour.currentMode"_field, 0));
    const auto* gun = go.GetComponent<WeaponBehaviour>();
    d.savedGunShot.push_back(gun ? int32_t(gun->shotType) : -1);
    d.savedGunAmmo.push_back(gun ? int32_t(gun->ammoType) : -1);
    d.savedStuckPerson.push_back(-1);  // filled in by CaptureStuckBlades once every entry is known
    d.savedStuckPart.push_back(-1);
    if (auto* human = go.GetComponent<HumanBehaviour>())
        for (const Ref<GameObject>& part : human->parts)
            if (part) d.savedHuman.push_back(part->transform().localPosition());
}

/// The blade of an item: on the item itself or on one of its pieces.
SharpBehaviour* BladeOf(GameObject& go)
{
    if (auto* own = go.GetComponent<SharpBehaviour>()) return own;
    return go.GetComponentInChildren<SharpBehaviour>(true);
}

/// Where each captured blade (entry i of `items`) is stuck: a part of one of
/// `people` (entry j of savedAndroidData), or another captured item. A blade in
/// anything that is not saved comes back loose.
void CaptureStuckBlades(SaveData& d, const std::vector<GameObject*>& items, const std::vector<HumanBehaviour*>& people)
{
    for (size_t i = 0; i < items.size() && i < d.savedStuckPart.size(); ++i) {
        SharpBehaviour* blade = BladeOf(*items[i]);
        Rigidbody2D* in = blade ? blade->stuckIn() : nullptr;
        if (!in) continue;
        const GameObject* target = &in->gameObject();
        for (size_t j = 0; j < people.size() && d.savedStuckPart[i] < 0; ++j)
            for (size_t k = 0; k < people[j]->parts.size(); ++k)
                if (people[j]->parts[k].Get() == target) {
                    d.savedStuckPerson[i] = int32_t(j);
                    d.savedStuckPart[i] = int32_t(k);
                    break;
                }
        for (size_t k = 0; k < items.size() && d.savedStuckPart[i] < 0; ++k)
            if (items[k] == target) d.savedStuckPart[i] = int32_t(k);
    }
}

/// Both ends of the cable exist and hang on something.
bool BothEndsAttached(const CableEnds& cable)
{
    for (const Ref<Transform>* end : {&cable.first, &cable.second})
        if (!*end || (*end)->gameObject().IsDestroying() || !(*end)->parent()) return false;
    return true;
}

/// The four-value cable arrays of one kind: each end and what it hangs on.
struct CableArrays {
    std::vector<Vector3>* firstConnection;
    std::vector<Vector3>* firstObjectPos;
    std::vector<Vector3>* secondConnection;
    std::vector<Vector3>* secondObjectPos;
};

/// Keeps every cable whose ends both hang on something.
bool AnyCable(const CableEnds&) { return true; }

template <class C, class Keep> void CaptureCables(CableArrays out, Keep keep)
{
    for (C* cable : FindObjectsOfType<C>()) {
        if (cable->gameObject().IsDestroying() || !BothEndsAttached(*cable) || !keep(*cable)) continue;
        out.firstConnection->push_back(cable->first->position());
        out.firstObjectPos->push_back(cable->first->parent()->position());
        out.secondConnection->push_back(cable->second->position());
        out.secondObjectPos->push_back(cable->second->parent()->position());
    }
}

template <class Keep> void CaptureFixedCables(SaveData& d, Keep keep)
{
    for (FixedCable* cable : FindObjectsOfType<FixedCable>()) {
        if (cable->gameObject().IsDestroying() || !BothEndsAttached(*cable) || !keep(*cable)) continue;
        d.savedFixedFirstConnection.push_back(cable->first->position());
        d.savedFixedFirstObjectPos.push_back(cable->first->parent()->position());
        d.savedFixedFirstObjectLocalPos.push_back(cable->first->parent()->localPosition());
        d.savedFixedSecondConnection.push_back(cable->second->position());
        d.savedFixedSecondObjectPos.push_back(cable->second->parent()->position());
        d.savedFixedSecondObjectLocalPos.push_back(cable->second->parent()->localPosition());
    }
}

template <class Keep> void CaptureAllCables(SaveData& d, Keep keep)
{
    CaptureFixedCables(d, keep);
    CaptureCables<DataCableBehaviour>({&d.savedDataFirstConnection, &d.savedDataFirstObjectPos, &d.savedDataSecondConnection, &d.savedDataSecondObjectPos}, keep);
    CaptureCables<SignalCableBehaviour>(
        {&d.savedSignalFirstConnection, &d.savedSignalFirstObjectPos, &d.savedSignalSecondConnection, &d.savedSignalSecondObjectPos}, keep);
    CaptureCables<BloodCable>({&d.savedBloodFirstConnection, &d.savedBloodFirstObjectPos, &d.savedBloodSecondConnection, &d.savedBloodSecondObjectPos}, keep);
}

AndroidData CapturePerson(HumanBehaviour& human)
{
    GameObject& root = human.gameObject();
    AndroidData a;
    a.prefabName = root.name;
    a.savedCustomItem = ValueOf<std::string>(root, "CustomItem"_type, "CustomItem.itemFile"_field, "");
    a.savedHumanPosition = root.transform().position();
    a.savedHumanRotation = root.transform().eulerAngles();
    a.savedHumanScale = root.transform().localScale();
    const auto* body = root.GetComponent<Rigidbody2D>();
    a.savedHumanFrozen = body && body->bodyType == RigidbodyType2D::Static;
    if (const auto* living = root.GetComponent<LivingBehaviour>()) {
        a.savedHumanBone = living->boneShowed;
        a.savedHumanHealth = living->health;
    }
    a.savedHumanCloth = ClothOf(root);
    const PoseState* pose = root.GetComponent<PoseState>();
    if (!pose)
        if (const auto* helper = root.GetComponent<RobotHelper>()) pose = helper->poseState.Get();
    a.savedPose = pose ? pose->currentPoseName : std::string();
    for (const Ref<GameObject>& ref : human.parts) {
        GameObject* part = ref.Get();
        if (!part) {
            a.savedHandTokens.push_back(0);
            a.savedBodyPositions.push_back({});
            a.savedBodyRotations.push_back({});
            a.savedBodyClothes.push_back("nope");
            a.savedBodyFrozen.push_back(0);
            a.savedJoints.push_back(0);
            a.savedPartHealth.push_back(0);
            a.savedTargetRotation.push_back(0);
            a.savedBalanceForce.push_back(0);
            a.savedBodyBones.push_back(0);
            continue;
        }
        const auto* ragdoll = part->GetComponent<RagdollPart>();
        const auto* living = part->GetComponent<LivingBehaviour>();
        const auto* partBody = part->GetComponent<Rigidbody2D>();
        a.savedHandTokens.push_back(ValueOf<int>(*part, "HandBehaviour"_type, "HandBehaviour.token"_field, 0));
        a.savedBodyPositions.push_back(part->transform().position());
        a.savedBodyRotations.push_back(part->transform().eulerAngles());
        a.savedBodyClothes.push_back(ClothOf(*part));
        a.savedBodyFrozen.push_back(partBody && partBody->bodyType == RigidbodyType2D::Static);
        a.savedJoints.push_back(part->GetComponent<HingeJoint2D>() != nullptr);
        a.savedPartHealth.push_back(living ? living->health : 0);
        a.savedTargetRotation.push_back(ragdoll ? ragdoll->targetRotation : 0);
        a.savedBalanceForce.push_back(ragdoll ? ragdoll->force : 0);
        a.savedBodyBones.push_back(living && living->boneShowed);
    }
    return a;
}

// ---- restore ------------------------------------------------------------------

/// Entry i of a list, when the list is long enough.
template <class V> std::optional<V> At(const std::vector<V>& list, size_t i)
{
    if (i < list.size()) return V(list[i]);
    return std::nullopt;
}

GameObject* TemplateNamed(const std::string& name)
{
    if (GlobalVars* vars = GlobalVars::Instance)
        if (GameObject* t = vars->FindItem(name)) return t;
    return Templates::Find(name);
}

/// Moves a part of an item to a saved place in the plane. Its depth is its
/// template's: a part that its item sets forward when it starts (a piston's
/// head) would otherwise step forward again with every load.
void PlaceKeepingDepth(Transform& part, Vector3 at) { part.SetPosition({at.x, at.y, part.position().z}); }

/// The saved motion of a restored body.
struct Motion {
    Ref<Rigidbody2D> body;
    std::optional<Vector3> velocity;
    std::optional<float> angularVelocity;
};

/// Gives the restored bodies their saved motion, once their shapes are in place.
void SetMotions(const std::vector<Motion>& motions)
{
    Physics2D::SyncTransforms();
    for (const Motion& m : motions) {
        if (!m.body) continue;
        if (m.velocity) m.body->SetVelocity({m.velocity->x, m.velocity->y});
        if (m.angularVelocity) m.body->SetAngularVelocity(*m.angularVelocity);
    }
}

void RestoreItem(const SaveData& d, size_t i, GameObject& go, std::vector<Motion>& motions)
{
    Transform& t = go.transform();
    go.name = d.savedPrefab[i];
    if (auto r = At(d.savedRotation, i)) t.SetEulerAngles(*r);
    // A chicken picks its random look when it is made, before this: the saved
    // look replaces it, and the menu's "next variant" keeps working afterwards.
    if (auto variant = At(d.savedChickenVariable, i)) SetField<int>(go, "ChickenBehaviour"_type, "ChickenBehaviour.currentVariable"_field, *variant);
    if (auto s = At(d.savedScale, i)) t.SetLocalScale(*s);
    if (auto c = At(d.savedColor, i))
        if (auto* sprite = go.GetComponent<SpriteRenderer>()) sprite->color = *c;
    if (auto* body = go.GetComponent<Rigidbody2D>()) {
        if (auto frozen = At(d.savedFrozen, i); frozen && *frozen) body->SetBodyType(RigidbodyType2D::Static);
        if (auto g = At(d.savedGravity, i)) body->SetGravityScale(*g);
        // Set once the body has its shapes (SetMotions): shapes added later move
        // the centre of a turning body and with it the velocity.
        motions.push_back({body, At(d.savedVelocity, i), At(d.savedAngularVelocity, i)});
    }
    if (auto layer = At(d.savedLayer, i); layer && *layer >= 0 && *layer < 32) go.layer = *layer;
    if (auto tag = At(d.savedTag, i)) go.tag = *tag;
    if (auto fire = At(d.savedFireDamage, i)) SetField<float>(go, "FireDamage"_type, "FireDamage.health"_field, *fire);
    if (auto burning = At(d.savedSpawnedFire, i); burning && *burning)
        if (auto* po = go.GetComponent<PhysicalObject>()) po->SpawnFire();
    if (auto damage = At(d.savedPhysicDamage, i)) SetField<float>(go, "DestructionBehaviour"_type, "DestructionBehaviour.health"_field, *damage);
    if (auto force = At(d.savedGeneratorForce, i)) SetField<float>(go, "GeneratorBehaviour"_type, "GeneratorBehaviour.force"_field, *force);
    // A device that was on switches itself on with its first frame step; buttons,
    // hands and weapons keep their template state.
    if (auto on = At(d.savedActivated, i);
        on && !go.GetComponent("StandartButtonBehaviour"_type) && !go.GetComponent("HandBehaviour"_type) && !go.GetComponent("WeaponBehaviour"_type))
        SetField<bool>(go, "Activate"_type, "Activate.activated"_field, *on);
    if (auto* living = go.GetComponent<LivingBehaviour>()) {
        if (auto h = At(d.savedLivingHealth, i)) living->health = *h;
        if (auto s = At(d.savedSickness, i)) living->sicknessType = *s;
        if (auto m = At(d.savedLivingState, i)) living->move = *m;
    }
    if (auto blood = At(d.savedBloodBags, i)) SetField<float>(go, "BloodBagBehaviour"_type, "BloodBagBehaviour.blood"_field, *blood);
    if (auto text = At(d.savedTextContainer, i)) SetField<std::string>(go, "TextContainerBehaviour"_type, "TextContainerBehaviour.text"_field, *text);
    if (auto value = At(d.savedValueContainer, i)) SetField<float>(go, "ValueContainerBehaviour"_type, "ValueContainerBehaviour.value"_field, *value);
    if (go.GetComponent("TimerBehaviour"_type)) {
        if (auto time = At(d.savedTimerTime, i)) {
            SetField<int>(go, "TimerBehaviour"_type, "TimerBehaviour.time"_field, *time);
            SetField<int>(go, "TimerBehaviour"_type, "TimerBehaviour.savedTime"_field, *time);
        }
        if (auto rate = At(d.savedTimerRate, i)) SetField<float>(go, "TimerBehaviour"_type, "TimerBehaviour.graphicTime"_field, *rate);
    }
    if (auto mode = At(d.savedComparatorMode, i)) SetField<int>(go, "ComparatorBehaviour"_type, "ComparatorBehaviour.currentMode"_field, *mode);
    // A gun keeps the ammunition a box gave it; a value no gun has leaves the template's.
    if (auto* gun = go.GetComponent<WeaponBehaviour>()) {
        if (auto shot = At(d.savedGunShot, i); shot && (*shot == int32_t(ShotType::Bullet) || *shot == int32_t(ShotType::Raycast)))
            gun->shotType = ShotType(*shot);
        if (auto ammo = At(d.savedGunAmmo, i); ammo && *ammo >= int32_t(AmmoType::Standart) && *ammo <= int32_t(AmmoType::Fire))
            gun->ammoType = AmmoType(*ammo);
    }
    if (d.Has("savedPiston"))
        if (auto head = At(d.savedPiston, i))
            if (Transform* pistonHead = TransformOf(go, "PistonBehaviour"_type, "PistonBehaviour.PistonHead"_field)) PlaceKeepingDepth(*pistonHead, *head);
}

GameObject* RestorePerson(const AndroidData& a, RestoreReport& report)
{
    GameObject* original = TemplateNamed(a.prefabName);
    if (!original) {
        report.missingTemplates.push_back(a.prefabName);
        return nullptr;
    }
    GameObject* go = Instantiate(original, a.savedHumanPosition, 0);
    go->name = a.prefabName;
    go->transform().SetEulerAngles(a.savedHumanRotation);
    go->transform().SetLocalScale(a.savedHumanScale);
    if (a.savedHumanFrozen)
        if (auto* body = go->GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Static);
    if (auto* living = go->GetComponent<LivingBehaviour>()) living->health = a.savedHumanHealth;
    if (auto* pose = go->GetComponent<PoseState>()) pose->currentPoseName = a.savedPose;
    if (auto* human = go->GetComponent<HumanBehaviour>()) {
        // The person lays out its parts from the record when it starts.
        human->data = a;
        human->FindToken();
    }
    if (!a.savedCustomItem.empty() && SaveHandler::restoreCustom) SaveHandler::restoreCustom(*go, a.savedCustomItem);
    ++report.restoredPersons;
    return go;
}

/// Gives the restored holdable items their saved tokens, then puts each back
/// into the hands whose saved token matches.
void RestoreHeldThings(const SaveData& d, const std::vector<Ref<Thing>>& things)
{
    for (size_t i = 0; i < things.size() && i < d.savedThingToken.size(); ++i)
        if (Thing* t = things[i].Get()) {
            t->setToken = true;
            t->token = d.savedThingToken[i];
        }
    std::vector<HandBehaviour*> hands = FindObjectsOfType<HandBehaviour>();
    if (hands.size() > d.savedHandThings.size()) hands.resize(d.savedHandThings.size());
    for (HandBehaviour* hand : hands) {
        if (hand->token == 0) continue;
        for (const Ref<Thing>& t : things)
            if (t && t->token == hand->token) hand->GrabDirectly(t->gameObject());
    }
}

// ---- cables -------------------------------------------------------------------

GameObject* CableTemplate(Ref<GameObject> GlobalVars::*slot, const char* name)
{
    if (GlobalVars* vars = GlobalVars::Instance)
        if (GameObject* t = (vars->*slot).Get()) return t;
    return Templates::Find(name);
}

/// A copy of the cable template with its line between the two saved end
/// positions and two fresh, unattached ends there; nullptr without the template.
CableEnds* MakeCable(GameObject* original, Vector3 firstAt, Vector3 secondAt, const char* endTag)
{
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original, Vector3{0, 0, 0}, 0);
    CableEnds* cable = copy ? CableEnds::Of(*copy) : nullptr;
    if (!cable) {
        if (copy) Destroy(copy);
        return nullptr;
    }
    if (cable->lr) {
        if (cable->lr->positionCount() != 2) cable->lr->SetPositionCount(2);
        cable->lr->SetPosition(0, firstAt);
        cable->lr->SetPosition(1, secondAt);
    }
    GameObject* first = GameObject::Create("first cable connection");
    first->transform().SetPosition(firstAt);
    GameObject* second = GameObject::Create("second cable connection");
    second->transform().SetPosition(secondAt);
    if (endTag) first->tag = second->tag = endTag;
    cable->first = &first->transform();
    cable->second = &second->transform();
    return cable;
}

void Hang(Transform& end, Collider2D& on) { end.SetParent(&on.transform(), true); }

/// Hangs the end on the first collider within 1 m that sits at `objectAt` (or,
/// with `orParent`, whose parent sits there).
void HangAtObject(Transform& end, Vector3 objectAt, bool orParent)
{
    const Vector3 p = end.position();
    for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, 1)) {
        if (end.parent()) return;
        const Transform* parent = c->transform().parent();
        if (SamePlace(c->transform().position(), objectAt) || (orParent && parent && SamePlace(parent->position(), objectAt)))
            Hang(end, *c);
    }
}

/// Hangs an end that found nothing at its object's place on the last collider under it.
void HangOnLastUnder(Transform& end)
{
    if (end.parent()) return;
    const Vector3 p = end.position();
    for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, 0.1f)) Hang(end, *c);
}

/// Hangs the end on what lies under it. Ends are drawn on items, so a collider
/// that holds the point itself comes first, and any item before the ground: an
/// end on a button that stands on the floor also lies within 0.1 m of the floor,
/// which the overlap lists first.
void HangOnFirstUnder(Transform& end)
{
    const Vector3 p = end.position();
    std::vector<Collider2D*> under = Physics2D::OverlapPointAll({p.x, p.y});
    if (under.empty()) under = Physics2D::OverlapCircleAll({p.x, p.y}, 0.1f);
    Collider2D* pick = nullptr;
    for (Collider2D* c : under)
        if (c->gameObject().tag != "Ground") {
            pick = c;
            break;
        }
    if (!pick && !under.empty()) pick = under.front();
    if (pick) Hang(end, *pick);
}

void FinishCable(CableEnds& cable)
{
    // The cable makes its joint, or registers with its blood bag, once it sees both ends attached.
    if (cable.lr) cable.lr->sortingOrder = 0;
}

void RestoreFixedCables(const SaveData& d, RestoreReport& report)
{
    GameObject* original = CableTemplate(&GlobalVars::fixedCable, "FixedCable");
    const size_t n = std::min({d.savedFixedFirstConnection.size(), d.savedFixedFirstObjectPos.size(), d.savedFixedSecondConnection.size(),
                               d.savedFixedSecondObjectPos.size()});
    for (size_t k = 0; k < n; ++k) {
        CableEnds* cable = MakeCable(original, d.savedFixedFirstConnection[k], d.savedFixedSecondConnection[k], nullptr);
        if (!cable) return;
        HangAtObject(*cable->first, d.savedFixedFirstObjectPos[k], false);
        HangOnLastUnder(*cable->first);
        HangAtObject(*cable->second, d.savedFixedSecondObjectPos[k], true);
        HangOnLastUnder(*cable->second);
        FinishCable(*cable);
        report.made.push_back(&cable->gameObject());
    }
}

void RestoreDataCables(const SaveData& d, RestoreReport& report)
{
    GameObject* original = CableTemplate(&GlobalVars::dataCable, "DataCable");
    const size_t n = std::min({d.savedDataFirstConnection.size(), d.savedDataFirstObjectPos.size(), d.savedDataSecondConnection.size(),
                               d.savedDataSecondObjectPos.size()});
    for (size_t k = 0; k < n; ++k) {
        CableEnds* cable = MakeCable(original, d.savedDataFirstConnection[k], d.savedDataSecondConnection[k], "DataConnection");
        if (!cable) return;
        HangAtObject(*cable->first, d.savedDataFirstObjectPos[k], false);
        HangAtObject(*cable->second, d.savedDataSecondObjectPos[k], false);
        HangOnLastUnder(*cable->second);
        FinishCable(*cable);
        report.made.push_back(&cable->gameObject());
    }
}

void RestoreEndToEndCables(GameObject* original, const std::vector<Vector3>& firsts, const std::vector<Vector3>& seconds, RestoreReport& report)
{
    const size_t n = std::min(firsts.size(), seconds.size());
    for (size_t k = 0; k < n; ++k) {
        CableEnds* cable = MakeCable(original, firsts[k], seconds[k], nullptr);
        if (!cable) return;
        HangOnFirstUnder(*cable->first);
        HangOnFirstUnder(*cable->second);
        FinishCable(*cable);
        report.made.push_back(&cable->gameObject());
    }
}

void RestoreDebris(const SaveData& d, size_t m, RestoreReport& report)
{
    const std::optional<std::string> name = At(d.savedDebrisPrefab, m);
    GameObject* original = name ? TemplateNamed(*name) : nullptr;
    if (!original) {
        if (name) report.missingTemplates.push_back(*name);
        return;
    }
    GameObject* piece = Instantiate(original, d.savedDebrisPosition[m], 0);
    piece->name = *name;
    if (auto c = At(d.savedDebrisColor, m))
        if (auto* sprite = piece->GetComponent<SpriteRenderer>()) sprite->color = *c;
    const Vector3 parentAt = At(d.savedDebrisParentPosition, m).value_or(Vector3());
    const Vector3 p = piece->transform().position();
    const std::vector<Collider2D*> around = Physics2D::OverlapCircleAll({p.x, p.y}, 3);
    for (Collider2D* c : around)
        if (SamePlace(c->transform().position(), parentAt)) {
            piece->transform().SetParent(&c->transform());
            return;
        }
    // What it hung on is gone: a loose piece of nothing would float in the air.
    if (!around.empty()) Destroy(piece);
}

/// A pin comes back where it was and attaches itself to what lies under it; it
/// keeps its stored kind and holds five times as hard as a freshly placed one.
GameObject* RestorePin(Vector3 at, const std::string& kind)
{
    GameObject* original = GlobalVars::Instance && GlobalVars::Instance->pin ? GlobalVars::Instance->pin.Get() : Templates::Find("Pin");
    if (!original || !original->GetComponent<Pin>()) {
        Log::Warning("Load: no pin template; a pin is left out");
        return nullptr;
    }
    GameObject* go = Instantiate(original, at, 0);
    go->name = "Pin";
    auto* pin = go->GetComponent<Pin>();
    pin->saveLoaded = true;
    pin->pinType = kind == "fixed" ? "fixed" : "default";
    pin->breakForce *= 5;
    if (auto* sr = go->GetComponentInChildren<SpriteRenderer>(true)) sr->sortingOrder = 0;
    return go;
}

/// The parts that a restored item's template made with it (a cart's wheels, a
/// door's leaf, a dummy's limbs, which the dummy lets go of as it wakes): the
/// objects made after it that carry a PhysicalObject and a body, in the order
/// they were made, which is the order the capture meets them in.
std::vector<Ref<GameObject>> PartsOf(GameObject& item)
{
    std::vector<Ref<GameObject>> parts;
    const std::vector<GameObject*>& all = detail::AllSceneObjects();
    const auto at = std::find(all.rbegin(), all.rend(), &item);
    if (at == all.rend()) return parts;
    for (auto it = at.base(); it != all.end(); ++it) {
        GameObject* part = *it;
        if (!part->IsDestroying() && part->GetComponent<PhysicalObject>() && part->GetComponent<Rigidbody2D>()) parts.emplace_back(part);
    }
    return parts;
}

/// Takes the first part of `parts` named `name` off the list.
GameObject* ClaimPart(std::vector<Ref<GameObject>>& parts, const std::string& name)
{
    for (auto it = parts.begin(); it != parts.end(); ++it)
        if (*it && (*it)->name == name) {
            GameObject* part = it->Get();
            parts.erase(it);
            return part;
        }
    return nullptr;
}

/// Puts restored blades back into what they were stuck in: a part of a
/// restored person or another restored item. A blade whose target did not come
/// back (no template, a damaged entry) lies loose.
void RestoreStuckBlades(const SaveData& d, const std::vector<Ref<GameObject>>& items, const std::vector<Ref<HumanBehaviour>>& people)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const std::optional<int32_t> part = At(d.savedStuckPart, i);
        GameObject* blade = items[i].Get();
        if (!part || *part < 0 || !blade) continue;
        SharpBehaviour* sharp = BladeOf(*blade);
        if (!sharp) continue;
        const int32_t person = At(d.savedStuckPerson, i).value_or(-1);
        GameObject* target = nullptr;
        if (person >= 0) {
            if (size_t(person) < people.size())
                if (HumanBehaviour* human = people[size_t(person)].Get(); human && size_t(*part) < human->parts.size())
                    target = human->parts[size_t(*part)].Get();
        } else if (size_t(*part) < items.size() && size_t(*part) != i) {
            target = items[size_t(*part)].Get();
        }
        if (Rigidbody2D* body = target ? target->GetComponent<Rigidbody2D>() : nullptr) sharp->StickOnLoad(*body);
    }
}

/// Items, persons, pins, cables and debris of `d`, made in the running world.
void RestoreContents(const SaveData& d, RestoreReport& report)
{
    std::vector<Ref<Thing>> heldThings;  // restored holdable items, in the order restored
    // A part is captured as an entry of its own right after its item; its
    // item's template has made it already, so the entry puts it back where it
    // was and gives it its state instead of making another.
    std::vector<Ref<GameObject>> parts;
    std::vector<Motion> motions;
    std::vector<Ref<GameObject>> items(d.savedPrefab.size());  // entry i: what it became, if anything
    std::vector<Ref<HumanBehaviour>> people;                   // entry j of savedAndroidData: its person
    for (size_t i = 0; i < d.savedPrefab.size(); ++i) {
        if (GameObject* part = ClaimPart(parts, d.savedPrefab[i])) {
            if (auto at = At(d.savedPosition, i)) PlaceKeepingDepth(part->transform(), *at);
            RestoreItem(d, i, *part, motions);
            items[i] = part;
            continue;
        }
        parts.clear();
        GameObject* original = TemplateNamed(d.savedPrefab[i]);
        if (!original) {
            report.missingTemplates.push_back(d.savedPrefab[i]);
            continue;
        }
        const Vector3 at = i < d.savedPosition.size() ? d.savedPosition[i] : original->transform().position();
        GameObject* go = Instantiate(original, at, 0);
        // Tokens follow the captured items with a Thing.
        if (Thing* thing = go->GetComponent<Thing>(); thing && d.Has("savedHandThings")) heldThings.emplace_back(thing);
        // Clothes a person wore come back with the person, not as loose items.
        if (ValueOf<bool>(*go, "ClothBehaviour"_type, "ClothBehaviour.human"_field, false)) {
            Destroy(go);
            continue;
        }
        RestoreItem(d, i, *go, motions);
        if (d.Has("savedCampaignObjects") && !d.savedCampaignObjects.empty() && !go->GetComponent("CampaignObject"_type))
            go->AddComponent("CampaignObject"_type);
        parts = PartsOf(*go);
        if (auto custom = At(d.savedCustomItem, i); custom && !custom->empty() && SaveHandler::restoreCustom)
            SaveHandler::restoreCustom(*go, *custom);
        report.made.push_back(go);
        items[i] = go;
        ++report.restoredItems;
    }
    SetMotions(motions);
    if (d.Has("savedAndroidData"))
        for (const AndroidData& person : d.savedAndroidData) {
            GameObject* go = RestorePerson(person, report);
            people.emplace_back(go ? go->GetComponent<HumanBehaviour>() : nullptr);
            if (go) report.made.push_back(go);
        }
    RestoreStuckBlades(d, items, people);
    if (d.Has("savedHandThings")) RestoreHeldThings(d, heldThings);
    for (size_t j = 0; j < d.savedPinPos.size(); ++j)
        if (GameObject* pin = RestorePin(d.savedPinPos[j], At(d.savedPinTypes, j).value_or("default"))) report.made.push_back(pin);
    RestoreFixedCables(d, report);
    RestoreDataCables(d, report);
    RestoreEndToEndCables(CableTemplate(&GlobalVars::signalCable, "SignalCable"), d.savedSignalFirstConnection, d.savedSignalSecondConnection, report);
    RestoreEndToEndCables(CableTemplate(&GlobalVars::bloodCable, "BloodCable"), d.savedBloodFirstConnection, d.savedBloodSecondConnection, report);
    for (size_t m = 0; m < d.savedDebrisPosition.size(); ++m) RestoreDebris(d, m, report);
}

void Shift(std::vector<Vector3>& list, Vector3 by)
{
    for (Vector3& p : list) p = p + by;
}

/// Every world position of `d` moved by `by` (local positions stay).
void ShiftPositions(SaveData& d, Vector3 by)
{
    for (std::vector<Vector3>* list :
         {&d.savedPosition, &d.savedPiston, &d.savedPinPos, &d.savedFixedFirstConnection, &d.savedFixedFirstObjectPos, &d.savedFixedSecondConnection,
          &d.savedFixedSecondObjectPos, &d.savedDataFirstConnection, &d.savedDataFirstObjectPos, &d.savedDataSecondConnection, &d.savedDataSecondObjectPos,
          &d.savedSignalFirstConnection, &d.savedSignalFirstObjectPos, &d.savedSignalSecondConnection, &d.savedSignalSecondObjectPos,
          &d.savedBloodFirstConnection, &d.savedBloodFirstObjectPos, &d.savedBloodSecondConnection, &d.savedBloodSecondObjectPos, &d.savedDebrisPosition,
          &d.savedDebrisParentPosition, &d.savedHandThings, &d.savedHandPosition})
        Shift(*list, by);
    for (AndroidData& a : d.savedAndroidData) {
        a.savedHumanPosition = a.savedHumanPosition + by;
        Shift(a.savedBodyPositions, by);
    }
}

/// The person a body part or a person's own object belongs to.
HumanBehaviour* PersonOf(GameObject& go)
{
    if (auto* human = go.GetComponent<HumanBehaviour>()) return human;
    if (auto* helper = go.GetComponent<RobotHelper>()) return helper->human.Get();
    return nullptr;
}

/// What a copy of a selection takes: the selected items and the people of
/// any selected part.
struct Chosen {
    std::vector<GameObject*> items;
    std::vector<HumanBehaviour*> people;

    bool HasItem(const GameObject* go) const { return std::find(items.begin(), items.end(), go) != items.end(); }
    bool HasPerson(const HumanBehaviour* h) const { return h && std::find(people.begin(), people.end(), h) != people.end(); }
    /// `t` or an object above it was chosen (a cable end hangs on a collider's object).
    bool Holds(const Transform* t) const
    {
        for (; t; t = t->parent()) {
            GameObject& go = t->gameObject();
            if (HasItem(&go) || HasPerson(PersonOf(go))) return true;
        }
        return false;
    }
};

}  // namespace

SaveData& SaveHandler::data() { return State().data; }
bool& SaveHandler::load() { return State().load; }
std::string& SaveHandler::saveName() { return State().saveName; }

void SaveHandler::GetValues(SaveData& out, const std::string& name, const std::vector<std::string>& tags, bool campaign)
{
    SaveData d;
    d.saveName = name;
    d.tags = tags;
    d.mapName = SceneManager::GetActiveSceneName();
    d.saveVerison = Application::version();
    saveName() = name;
    std::vector<GameObject*> items;  // the captured object entries, in order

    for (PhysicalObject* po : FindObjectsOfType<PhysicalObject>()) {
        GameObject& go = po->gameObject();
        if (go.GetComponent<PhysicalObject>() != po) continue;  // one entry per object
        if (po->parent && po->kickFromParent) continue;  // its parent's template brings it back
        if (go.GetComponent<RobotHelper>()) continue;    // parts of people are saved with their person
        if (const ClothBehaviour* cloth = go.GetComponent<ClothBehaviour>(); cloth && cloth->human) continue;  // and their clothes
        auto* body = go.GetComponent<Rigidbody2D>();
        if (!body) continue;
        CaptureItem(d, go, *body);
        items.push_back(&go);
        if (const Thing* thing = go.GetComponent<Thing>()) d.savedThingToken.push_back(thing->token);
    }
    if (Camera* cam = GameCamera()) {
        d.savedCameraPos = cam->transform().position();
        d.savedCameraSize = cam->orthographicSize;
    }
    CaptureAllCables(d, AnyCable);
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Debris")) {
        if (go->GetComponent<PhysicalObject>() || !go->GetComponent<SpriteRenderer>()) continue;
        d.savedDebrisPrefab.push_back(go->name);
        d.savedDebrisPosition.push_back(go->transform().position());
        d.savedDebrisParentPosition.push_back(go->transform().parent() ? go->transform().parent()->position() : Vector3());
        d.savedDebrisColor.push_back(go->GetComponent<SpriteRenderer>()->color);
    }
    if (campaign) {
        for (Component* c : FindComponentsNamed("CampaignObject"_type))
            if (c->gameObject().layer == 5) d.savedCampaignObjects.push_back(ValueOf<int>(c->gameObject(), "CampaignObject"_type, "CampaignObject.count"_field, 0));
    }
    for (Pin* pin : FindObjectsOfType<Pin>()) {
        d.savedPinPos.push_back(pin->transform().position());
        d.savedPinTypes.push_back(pin->pinType);
    }
    const std::vector<HumanBehaviour*> people = FindObjectsOfType<HumanBehaviour>();
    for (HumanBehaviour* human : people) d.savedAndroidData.push_back(CapturePerson(*human));
    CaptureStuckBlades(d, items, people);
    for (Component* hand : FindComponentsNamed("HandBehaviour"_type)) {
        d.savedHandThings.push_back(PositionOf(hand->gameObject(), "HandBehaviour"_type, "HandBehaviour.grabbed"_field));
        d.savedHandPosition.push_back(hand->transform().position());
    }
    d.MarkEveryKeyPresent();
    out = std::move(d);
    data() = out;
}

RestoreReport SaveHandler::Load()
{
    RestoreReport report;
    const SaveData& d = data();
    Time::SetTimeScale(0);
    if (CameraMove* move = CameraMove::instance) move->canMove = false;
    if (Camera* cam = GameCamera()) {
        cam->orthographicSize = d.savedCameraSize > 0 ? d.savedCameraSize : cam->orthographicSize;
        cam->transform().SetPosition(d.savedCameraPos);
    }
    RestoreContents(d, report);
    load() = false;
    if (!report.missingTemplates.empty()) {
        std::string names;
        for (const std::string& n : report.missingTemplates) names += (names.empty() ? "" : ", ") + n;
        Log::Warning("Load: no template for " + names + "; left out");
    }
    Log::Info("Load completed");
    return report;
}

void SaveHandler::CaptureSelection(SaveData& out, const std::vector<GameObject*>& selection)
{
    Chosen chosen;
    for (GameObject* go : selection) {
        if (!go || go->IsDestroying()) continue;
        if (HumanBehaviour* person = PersonOf(*go)) {
            if (!chosen.HasPerson(person)) chosen.people.push_back(person);
            continue;
        }
        const auto* po = go->GetComponent<PhysicalObject>();
        if (!po || (po->parent && po->kickFromParent) || !go->GetComponent<Rigidbody2D>() || !TemplateNamed(go->name)) continue;
        if (!chosen.HasItem(go)) chosen.items.push_back(go);
    }
    SaveData d;
    d.mapName = SceneManager::GetActiveSceneName();
    d.saveVerison = Application::version();
    for (GameObject* go : chosen.items) CaptureItem(d, *go, *go->GetComponent<Rigidbody2D>());
    for (HumanBehaviour* person : chosen.people) d.savedAndroidData.push_back(CapturePerson(*person));
    CaptureStuckBlades(d, chosen.items, chosen.people);
    // Pins and cables come along when everything they join was chosen.
    for (Pin* pin : FindObjectsOfType<Pin>()) {
        const std::vector<GameObject*> held = pin->PinnedItems();
        if (held.empty() || !std::all_of(held.begin(), held.end(), [&](GameObject* g) { return chosen.Holds(&g->transform()); })) continue;
        d.savedPinPos.push_back(pin->transform().position());
        d.savedPinTypes.push_back(pin->pinType);
    }
    CaptureAllCables(d, [&](const CableEnds& cable) { return chosen.Holds(cable.first->parent()) && chosen.Holds(cable.second->parent()); });
    d.MarkEveryKeyPresent();
    out = std::move(d);
}

RestoreReport SaveHandler::Restore(const SaveData& d, Vector3 shift)
{
    SaveData moved = d;
    ShiftPositions(moved, shift);
    RestoreReport report;
    RestoreContents(moved, report);
    return report;
}

Routine SaveHandler::MakeCapture()
{
    co_await WaitForEndOfFrame();
    const std::string path = SaveIconPath(saveName());
    if (!path.empty()) {
        Files::CreateFolder(path.substr(0, path.rfind('/')));
        TakeScreenshot(path, false);  // the world alone: no HUD, pause menu or dialogue
    }
    // The HUD was hidden for the picture; it comes back now.
    if (HudHost* hud = HudHost::Instance) hud->SetActiveUI(true, 0);
    if (SaveManager* manager = SaveManager::controller) manager->saved = false;
    DialogueSystem::saved = false;
}

}  // namespace plinthar
