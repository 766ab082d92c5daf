/*
 * Dresses body parts and animals, and blinks eyes. A cloth reaches a part either by contact, when
 * the touching object itself is put on, or by name, when a copy of a template is made; both ways
 * meet in Settle, which ties the cloth to the part and takes it out of the physics. From then on
 * the part's Update watches the parent link to notice that the cloth has been taken off. Clothing
 * sets dress a person by name, part by part. Animals use up the touching item instead and change
 * their picture, with mask and suit reading each other's isDressed flag.
 */
#include "living/clothes.h"

#include "core/world/game_hooks.h"
#include "core/world/global_vars.h"
#include "core/world/physical_object.h"
#include "living/animals.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/robot_helper.h"
#include "platform/core/code_names.h"
#include "platform/core/frame_updates.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

// ---- cloth ----------------------------------------------------------------------------

void individualClothData::Describe(TypeBuilder<individualClothData>& t)
{
    t.Field("objectName", &individualClothData::objectName);
    t.Field("wearedTexture", &individualClothData::wearedTexture);
    t.Field("offsetX", &individualClothData::offsetX);
    t.Field("offsetY", &individualClothData::offsetY);
    t.Field("wearedSize", &individualClothData::wearedSize);
    t.Field("childsTexture", &individualClothData::childsTexture);
}

void ClothBehaviour::Describe(TypeBuilder<ClothBehaviour>& t)
{
    t.Field("clothType", &ClothBehaviour::clothType);
    t.Field("changeParametres", &ClothBehaviour::changeParametres);
    t.Field("wearChilds", &ClothBehaviour::wearChilds);
    t.Field("wearedTexture", &ClothBehaviour::wearedTexture);
    t.Field("offsetX", &ClothBehaviour::offsetX);
    t.Field("offsetY", &ClothBehaviour::offsetY);
    t.Field("wearedSize", &ClothBehaviour::wearedSize);
    t.Field("oneForAll", &ClothBehaviour::oneForAll);
    t.Field("individual", &ClothBehaviour::individual);
    t.Field("human", &ClothBehaviour::human);
}

// The first fitting entry wins, so order in `individual` matters when names overlap. An entry
// named "arm" fits a part "left arm" with `contains`, but not without it. The result points into
// `individual` and holds until that vector changes.
const individualClothData* ClothBehaviour::EntryFor(const std::string& partName, bool contains) const
{
    for (const individualClothData& e : individual) {
        // An empty name is found in every string, so with `contains` such an entry would fit every
        // part.
        if (e.objectName.empty()) continue;
        if (contains ? partName.find(e.objectName) != std::string::npos : partName == e.objectName) return &e;
    }
    return nullptr;
}

// ---- clothes controller ---------------------------------------------------------------

void ClothesController::Describe(TypeBuilder<ClothesController>& t)
{
    t.Field("wearedCloth", &ClothesController::wearedCloth);
    t.Field("wearedClothBeh", &ClothesController::wearedClothBeh);
    t.Field("objectToWear", &ClothesController::objectToWear);
}

// A plain cloth and no cloth at all both give standart; wears() tells them apart by checking
// wearedClothBeh first.
ClothType ClothesController::wornType() const
{
    return wearedClothBeh ? wearedClothBeh->clothType : ClothType::standart;
}

namespace {

// Items known to GlobalVars take precedence; the template list is the fallback, also while no
// GlobalVars instance exists.
GameObject* ClothTemplate(const std::string& name)
{
    if (GlobalVars* vars = GlobalVars::Instance)
        if (GameObject* t = vars->FindItem(name)) return t;
    return Templates::Find(name);
}

/// A person's part name without the person's own name for the main part:
/// the main part of "Human" is named after its template.
bool IsPersonPart(const GameObject& part) { return part.GetComponent<RobotHelper>() != nullptr; }

}  // namespace

void ClothesController::OnCollisionEnter2D(const Collision2D& collision)
{
    GameObject* other = collision.collider ? &collision.collider->gameObject() : nullptr;
    // The collider may sit on a child of the cloth, so the object owning the rigid body is the one
    // examined.
    if (other)
        if (Rigidbody2D* body = collision.collider->attachedRigidbody()) other = &body->gameObject();
    // An item already marked for destruction can still deliver contacts until it is gone.
    if (!other || other->IsDestroying()) return;
    if (auto* beh = other->GetComponent<ClothBehaviour>(); beh && beh->enabled()) PutOnByContact(*other, *beh);
}

void ClothesController::PutOnByContact(GameObject& cloth, ClothBehaviour& beh)
{
    // Protective gear is never replaced by contact, nor a cloth by its twin.
    if (wearedCloth && (wearedCloth->name == cloth.name || wornType() != ClothType::standart)) return;
    ReportMission(MissionEvent::Dressed, cloth.name, 0, gameObject().name);
    if (!beh.changeParametres) return;
    const std::string& partName = gameObject().name;
    if (beh.oneForAll) {
        // SetCloth resets local position and rotation to zero, so the offsets have to be applied
        // after it.
        SetCloth(cloth, beh);
        if (auto* sr = cloth.GetComponent<SpriteRenderer>(); sr && beh.wearedTexture) sr->sprite = beh.wearedTexture;
        // Our pictures face right like the parts, so a child scale follows the part's facing.
        cloth.transform().SetLocalPosition({beh.offsetX, beh.offsetY, 0});
        // A size of 0 means unset and gives scale 1; a size of 1.2 is used as it is.
        const float s = beh.wearedSize != 0 ? beh.wearedSize : 1;
        cloth.transform().SetLocalScale({s, s, 1});
        return;
    }
    // Contact asks for the exact part name. A cloth with no entry for this part stays a loose
    // object, since nothing has been attached yet.
    const individualClothData* entry = beh.EntryFor(partName, false);
    if (!entry) return;
    SetCloth(cloth, beh);
    if (auto* sr = cloth.GetComponent<SpriteRenderer>(); sr && entry->wearedTexture) sr->sprite = entry->wearedTexture;
    cloth.transform().SetLocalPosition({entry->offsetX, entry->offsetY, 0});
    const float s = entry->wearedSize != 0 ? entry->wearedSize : 1;
    cloth.transform().SetLocalScale({s, s, 1});
    cloth.transform().SetLocalRotation(0);
    if (beh.wearChilds && !objectToWear.empty()) {
        // Objects and pictures are paired by index up to the shorter list: with three objects and
        // two pictures the third object keeps its own.
        for (size_t i = 0; i < objectToWear.size() && i < entry->childsTexture.size(); ++i)
            if (objectToWear[i])
                if (auto* sr = objectToWear[i]->GetComponent<SpriteRenderer>()) sr->sprite = entry->childsTexture[i];
        // Tells Update that the extra objects need their starting pictures back once the cloth is
        // gone.
        isOtherObjectWeared_ = true;
        RejoinFrameUpdates(*this);
    }
}

// Shared last step of both ways of dressing. It sets no local placement, so callers do that
// afterwards, when the part is already the parent and local values are relative to it.
void ClothesController::Settle(GameObject& cloth, ClothBehaviour& beh)
{
    cloth.transform().SetParent(&transform(), true);
    cloth.layer = 2;
    if (auto* sr = cloth.GetComponent<SpriteRenderer>())
        if (auto* own = GetComponent<SpriteRenderer>()) {
            sr->sortingLayerName = own->sortingLayerName;
            // Drawn one step above the part: a part at order 4 gets its cloth at 5.
            sr->sortingOrder = own->sortingOrder + 1;
        }
    wearedCloth = &cloth;
    wearedClothBeh = &beh;
    // Update drops out of the frame updates while the part is bare; without rejoining here, the
    // cloth's removal would go unnoticed.
    RejoinFrameUpdates(*this);
    beh.human = IsPersonPart(gameObject());
    if (auto* po = cloth.GetComponent<PhysicalObject>()) po->parent = &transform();
    // Off at once, gone at the end of the frame: the contact that brought the
    // cloth here is still being delivered with its collider.
    for (Collider2D* c : cloth.GetComponentsInChildren<Collider2D>(true)) {
        c->SetEnabled(false);
        Destroy(c);
    }
    if (auto* body = cloth.GetComponent<Rigidbody2D>()) {
        // The body is kept but stopped and no longer simulated, so from here the cloth follows its
        // parent.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetSimulated(false);
    }
}

void ClothesController::SetCloth(GameObject& cloth, ClothBehaviour& beh)
{
    // Either side of the contact may be the one being dragged. The drag ends before Settle
    // disables the colliders and the body.
    if (DragHost* drag = DragHost::dragTool.Get(); drag && drag->isDrag &&
                                                   (drag->draggedObject.Get() == &gameObject() || drag->draggedObject.Get() == &cloth))
        drag->EndDrag();
    Settle(cloth, beh);
    cloth.transform().SetLocalPosition({0, 0, 0});
    cloth.transform().SetLocalRotation(0);
}

void ClothesController::SetDirectly(const std::string& clothName)
{
    // Both an empty name and "nope" stand for no cloth; whatever the part wears already is left
    // alone.
    if (clothName.empty() || clothName == "nope") return;
    // Asking again for the cloth already worn makes no second copy.
    if (wearedCloth && wearedCloth->name == clothName) return;
    GameObject* original = ClothTemplate(clothName);
    auto* originalBeh = original ? original->GetComponent<ClothBehaviour>() : nullptr;
    if (!originalBeh) {
        Log::Warning("clothes: no cloth named \"" + clothName + "\"");
        return;
    }
    GameObject* cloth = Instantiate(original, transform().position(), 0);
    // Twins are recognised by comparing names, here and in PutOnByContact, so the copy must carry
    // the requested name.
    cloth->name = clothName;
    auto* beh = cloth->GetComponent<ClothBehaviour>();
    if (beh->clothType == ClothType::fireProof)
        if (Component* fire = gameObject().GetComponent("FireDamage"_type)) Destroy(fire);
    // Per-part cloths take the picture and placement of the entry that fits this part.
    const individualClothData* entry = beh->oneForAll ? nullptr : beh->EntryFor(gameObject().name, IsPersonPart(gameObject()));
    // Without a fitting entry, placement and size come from the cloth's own fields, and the cloth
    // is still put on.
    const float offX = entry ? entry->offsetX : beh->offsetX, offY = entry ? entry->offsetY : beh->offsetY;
    const float size = entry ? entry->wearedSize : beh->wearedSize;
    Settle(*cloth, *beh);
    if (auto* sr = cloth->GetComponent<SpriteRenderer>()) {
        if (entry && entry->wearedTexture) sr->sprite = entry->wearedTexture;
        else if (beh->wearedTexture) sr->sprite = beh->wearedTexture;
    }
    cloth->transform().SetLocalPosition({offX, offY, 0});
    cloth->transform().SetLocalRotation(0);
    const float s = size != 0 ? size : 1;
    cloth->transform().SetLocalScale({s, s, 1});
}

// Removal of a cloth that re-skinned extra objects takes two passes: the first sees the changed
// parent and clears the references, the next restores the pictures. The last condition therefore
// also waits for isOtherObjectWeared_ before leaving the frame updates.
void ClothesController::Update()
{
    if (isOtherObjectWeared_ && !wearedCloth) {
        for (const Ref<GameObject>& o : objectToWear)
            if (o)
                if (auto* po = o->GetComponent<PhysicalObject>())
                    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->sprite = po->startSprite;
        isOtherObjectWeared_ = false;
    }
    // Taken off by a tool: forget it.
    if (wearedCloth && wearedCloth->transform().parent() != &transform()) {
        wearedCloth = nullptr;
        wearedClothBeh = nullptr;
    }
    // wears() goes by the behaviour reference, so it must not outlast the reference to the cloth.
    if (!wearedCloth && wearedClothBeh) wearedClothBeh = nullptr;
    // A bare part has nothing to watch until something is put on it.
    if (!wearedCloth && !wearedClothBeh && !isOtherObjectWeared_) LeaveFrameUpdates(*this);
}

// ---- clothing sets --------------------------------------------------------------------

void ClothSet::Describe(TypeBuilder<ClothSet>& t)
{
    t.Field("humanClothes", &ClothSet::humanClothes);
    t.Field("robotClothes", &ClothSet::robotClothes);
}

// Parts are found through the person's colliders, and each needs a ClothesController. An object
// without a HumanBehaviour is left untouched.
void WearClothSet(GameObject& person, const ClothSet& set)
{
    auto* human = person.GetComponent<HumanBehaviour>();
    if (!human) return;
    const bool robot = human->isRobot;
    const std::vector<Ref<GameObject>>& clothes = robot ? set.robotClothes : set.humanClothes;
    for (const Ref<Collider2D>& c : human->colliders) {
        if (!c || c->IsDestroying()) continue;
        GameObject& part = c->gameObject();
        auto* controller = part.GetComponent<ClothesController>();
        if (!controller) continue;
        for (const Ref<GameObject>& cloth : clothes) {
            auto* beh = cloth ? cloth->GetComponent<ClothBehaviour>() : nullptr;
            // A cloth must have an entry for the part, even if it is marked oneForAll. Robot parts
            // are matched by exact name, human parts by containment. Just the name is passed on,
            // so the set's own objects are not consumed.
            if (beh && beh->EntryFor(part.name, !robot)) controller->SetDirectly(cloth->name);
        }
    }
}

void ClothSet::OnCollisionEnter2D(const Collision2D& collision)
{
    // One set can touch several parts at once; after the first contact has marked it for
    // destruction, the others must not dress anyone again.
    if (IsDestroying() || gameObject().IsDestroying() || !collision.collider) return;
    auto* helper = collision.collider->GetComponent<RobotHelper>();
    if (!helper) return;
    HumanBehaviour* human = helper->human.Get();
    if (!human) return;
    WearClothSet(human->gameObject(), *this);
    // The drag tool has to let go before the object it holds is destroyed.
    if (DragHost* drag = DragHost::dragTool.Get(); drag && drag->isDrag && drag->draggedObject.Get() == &gameObject()) drag->EndDrag();
    Destroy(&gameObject());
}

void HumanBehaviour::Wear_ClothSet(const ClothSet& set) { WearClothSet(gameObject(), set); }

// ---- animals' mask and suit -----------------------------------------------------------

namespace {

GameObject* BodyOf(const Collision2D& collision)
{
    if (!collision.collider) return nullptr;
    if (Rigidbody2D* body = collision.collider->attachedRigidbody()) return &body->gameObject();
    return &collision.collider->gameObject();
}

void Show(GameObject& go, const std::shared_ptr<Sprite>& sprite)
{
    if (auto* sr = go.GetComponent<SpriteRenderer>(); sr && sprite) sr->sprite = sprite;
}

}  // namespace

void MaskBehaviour::Describe(TypeBuilder<MaskBehaviour>& t)
{
    t.Field("maskTexture", &MaskBehaviour::maskTexture);
    t.Field("isDressed", &MaskBehaviour::isDressed);
    t.Field("scriptsToDisable", &MaskBehaviour::scriptsToDisable);
}

void MaskBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    GameObject* item = BodyOf(collision);
    if (!item || item->IsDestroying() || item->layer != 13 || isDressed) return;
    // The mask depends on a SpaceSuitBehaviour on the same object: without one, or with the suit
    // already on, the item is refused and not used up.
    auto* suit = GetComponent<SpaceSuitBehaviour>();
    if (!suit || suit->isDressed) return;
    ReportMission(MissionEvent::Dressed, item->name, 0, gameObject().name);
    Show(gameObject(), maskTexture);
    isDressed = true;
    for (const Ref<Component>& c : scriptsToDisable)
        if (c) c->SetEnabled(false);
    Destroy(item);
}

void SpaceSuitBehaviour::Describe(TypeBuilder<SpaceSuitBehaviour>& t)
{
    t.Field("suitTexture", &SpaceSuitBehaviour::suitTexture);
    t.Field("isDressed", &SpaceSuitBehaviour::isDressed);
    t.Field("scriptsToDisable", &SpaceSuitBehaviour::scriptsToDisable);
    t.Field("dress", &SpaceSuitBehaviour::dress);
}

void SpaceSuitBehaviour::Start()
{
    if (Transform* parent = transform().parent()) mainObject_ = &parent->gameObject();
}

// Records the suit and uses up the item; the picture and the disabling follow in Update. Pieces
// with `dress` set ignore contacts, as they take their state from the main object.
void SpaceSuitBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    GameObject* item = BodyOf(collision);
    if (!item || item->IsDestroying() || item->layer != 12 || isDressed || dress) return;
    // The suit takes the mask's place. The mask's own check of the suit flag keeps a new one from
    // going on afterwards.
    if (auto* mask = GetComponent<MaskBehaviour>()) mask->isDressed = false;
    ReportMission(MissionEvent::Dressed, item->name, 0, gameObject().name);
    isDressed = true;
    Destroy(item);
}

void SpaceSuitBehaviour::SwitchOff()
{
    // A main piece with a parent treats that parent as the wearer, so chicken routines are stopped
    // on both objects. Otherwise both lookups reach this same object.
    GameObject& wearer = mainObject_ && !dress ? *mainObject_ : gameObject();
    if (auto* chicken = wearer.GetComponent<ChickenBehaviour>()) chicken->StopAllRoutines();
    if (auto* chicken = GetComponent<ChickenBehaviour>()) chicken->StopAllRoutines();
    for (const Ref<Component>& c : scriptsToDisable)
        if (c) c->SetEnabled(false);
    // Update calls this each frame while the suit is on; emptying the list means the components
    // are disabled just once.
    scriptsToDisable.clear();
}

// A `dress` piece waits until its main object is dressed, copies that state and disables itself.
// The main piece keeps running and sets the suit picture every frame, so a picture set by other
// code does not last.
void SpaceSuitBehaviour::Update()
{
    if (dress) {
        auto* main = mainObject_ ? mainObject_->GetComponent<SpaceSuitBehaviour>() : nullptr;
        if (main && main->isDressed) {
            Show(gameObject(), suitTexture);
            isDressed = true;
            SetEnabled(false);
        }
        return;
    }
    if (!isDressed) return;
    Show(gameObject(), suitTexture);
    SwitchOff();
}

// ---- eyes -----------------------------------------------------------------------------

void EyeBehaviour::Describe(TypeBuilder<EyeBehaviour>& t)
{
    t.Field("time", &EyeBehaviour::time);
    t.Field("eyes", &EyeBehaviour::eyes);
    t.Field("living", &EyeBehaviour::living);
    t.Operation("OpenEyes", &EyeBehaviour::OpenEyes);
}

void EyeBehaviour::Start() { StartRoutine(WorkEyes()); }

// `eyes` is the closed-eye picture, so it is active exactly while the eyes are closed.
void EyeBehaviour::Eye(bool closed)
{
    if (eyes) eyes->SetActive(closed);
    isClosed_ = closed;
}

// With time 4 the eyes close after 4 s, open at 4.2 s and close again at 8.2 s. The wait is at
// least 0.05 s, even for a zero or negative time.
Routine EyeBehaviour::WorkEyes()
{
    for (;;) {
        co_await WaitForSeconds(time > 0.05f ? time : 0.05f);
        // Checked after the wait and before closing, so a dead creature's routine ends with the
        // eyes open and does not resume. With no living state set, the blinking goes on.
        if (living && living->health <= 0) co_return;
        Eye(true);
        co_await WaitForSeconds(0.2f);
        Eye(false);
    }
}

// ---- protection -----------------------------------------------------------------------

namespace clothes {

bool Wears(const GameObject& part, ClothType type)
{
    auto* controller = part.GetComponent<ClothesController>();
    return controller && controller->wears(type);
}

// Any part of a person leads to the person's main object, and just that object's cloth counts:
// protection worn on an arm alone gives false. A part without a person is judged by its own cloth.
bool BlastProof(const GameObject& anyPart)
{
    auto* helper = anyPart.GetComponent<RobotHelper>();
    HumanBehaviour* human = helper ? helper->human.Get() : nullptr;
    return Wears(human ? human->gameObject() : anyPart, ClothType::smallExplosiveDefend);
}

}  // namespace clothes

}  // namespace plinthar
