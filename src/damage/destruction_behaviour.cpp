/*
 * Wears down an item's health and breaks it once. Impacts, Hit and AddDamage only subtract; Update
 * notices zero or less and calls Destroy, which can also be called directly. Destroy first settles
 * what hangs on the item, such as its flame, a drag or a bomb, then changes or replaces the item
 * by its type and removes the component. Pieces go through PlacePiece, which may attach a
 * SizeByParent to scale them at their start.
 */
#include "damage/destruction_behaviour.h"

#include "core/world/audio_manager.h"
#include "core/world/debris.h"
#include "core/world/decal_controller.h"
#include "core/world/game_hooks.h"
#include "damage/fire.h"
#include "living/robot_helper.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/code_names.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/player_prefs.h"

namespace plinthar {

void DestructionBehaviour::Awake()
{
    // A link set in the data wins; the lookup only fills an empty one.
    if (!humanHelper) humanHelper = gameObject().GetComponent<RobotHelper>();
    // A copy of a burning item must not take the original's flame with it when it breaks.
    if (GameObject* flame = fire.Get())
        if (auto* behaviour = flame->GetComponent<FireBehaviour>(); !behaviour || behaviour->target.Get() != &transform()) fire.Reset();
}

void DestructionBehaviour::Update()
{
    // Polling here means that code which writes health directly, without calling a method, also
    // breaks the item.
    if (health <= 0 && !broken_) Destroy();
}

void DestructionBehaviour::AddDamage(float value) { health -= value; }

// Searches the object itself, then the object of its collider's body, then the direct parent. A
// body on another object ends the search even when it has no breakable, so the parent is tried
// only without such a body.
DestructionBehaviour* DestructionBehaviour::Of(GameObject& item)
{
    if (auto* d = item.GetComponent<DestructionBehaviour>()) return d;
    if (Collider2D* c = item.GetComponent<Collider2D>())
        if (Rigidbody2D* body = c->attachedRigidbody(); body && &body->gameObject() != &item)
            return body->gameObject().GetComponent<DestructionBehaviour>();
    if (Transform* parent = item.transform().parent()) return parent->gameObject().GetComponent<DestructionBehaviour>();
    return nullptr;
}

bool DestructionBehaviour::Hit(GameObject& item, float damage)
{
    DestructionBehaviour* d = Of(item);
    if (!d || d->broken_) return false;
    // Damage 30 with a multiplier of 0.5 costs 15 health. AddDamage applies no multiplier.
    d->health -= damage * d->weaponDamageMultiplier;
    return true;
}

void DestructionBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    if (broken_) return;
    // Blades and bullets deal their own damage.
    if (GameObject* other = collision.gameObject) {
        // The collider may sit on a child of the weapon, so both its object and the object of its
        // body are checked for the weapon components.
        const GameObject* body = collision.rigidbody ? &collision.rigidbody->gameObject() : other;
        for (const GameObject* go : {static_cast<const GameObject*>(other), body})
            if (go->GetComponent("SharpBehaviour"_type) || go->GetComponent("Bullet"_type) || go->GetComponent("BulletBehaviour"_type)) return;
    }
    // The cost is fixed however fast the impact is: health 250 survives two such hits (150, then
    // 50) and breaks on the third. A speed of exactly destructForce costs nothing.
    if (collision.relativeVelocity.magnitude() > destructForce) health -= kImpactDamage;
}

// Puts a copy of the piece at the item's position and rotation, marks it as debris and hands on
// the item's motion. With layerItself the item, which then stays in the world, moves to the debris
// layer too.
GameObject* DestructionBehaviour::PlacePiece(const GameObject& piece, bool layerItself)
{
    Transform& t = transform();
    GameObject* go = Instantiate(&piece, t.position(), t.eulerAngles().z);
    if (!go) return nullptr;
    go->name = piece.name;
    go->tag = "Debris";
    go->layer = kDebrisLayer;
    if (layerItself) gameObject().layer = kDebrisLayer;
    if (Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>()) {
        // A piece made of several parts takes the velocity through its Debris component; a single
        // body gets it directly. Without a body on the item there is no motion to pass on.
        if (Debris* pieces = go->GetComponent<Debris>()) pieces->SetVelocity(own->velocity());
        else if (Rigidbody2D* body = go->GetComponent<Rigidbody2D>()) body->SetVelocity(own->velocity());
    }
    DecalController::Add(go);
    if (sizeByParent) {
        // The scaling waits for the new component's Start, so both values must be set here, before
        // it runs.
        auto* size = go->AddComponent<SizeByParent>();
        size->target = &gameObject();
        size->difference = sizeByParentDifference;
    }
    return go;
}

void DestructionBehaviour::PlaceBlood()
{
    const GameObject* spray = bloodVfx.Get();
    if (!spray) return;
    Transform& t = transform();
    GameObject* s = Instantiate(spray, t.position(), t.eulerAngles().z);
    s->name = spray->name;
    // The player's BloodCount setting is used both as the particle cap and as the size of each
    // burst, so the cap never cuts a burst short.
    const int n = PlayerPrefs::GetIntFromFloat("BloodCount", 2, 0, 10000);
    for (ParticleSystem* ps : s->GetComponentsInChildren<ParticleSystem>(true)) {
        ps->maxParticles = n;
        for (ParticleBurst& b : ps->bursts) b.count = n;
    }
}

void DestructionBehaviour::Destroy()
{
    if (broken_ || gameObject().IsDestroying()) return;
    // Set before any other work, because the calls below, a bomb's explosion among them, may lead
    // back here; the second call then returns at the guard.
    broken_ = true;
    GameObject& go = gameObject();
    ReportMission(MissionEvent::Destroyed, go.name);
    const Vector3 at = transform().position();

    // Done also clears the burning state on the item's FireDamage and PhysicalObject. A flame
    // object without FireBehaviour has no such links and is simply removed.
    if (GameObject* flame = fire.Get()) {
        // The namespace must be written out in this method, as the member Destroy hides the free
        // function of that name.
        if (auto* behaviour = flame->GetComponent<FireBehaviour>()) behaviour->Done();
        else plinthar::Destroy(flame);
        fire.Reset();
    }
    // The drag has to end while the object still exists, since the tool holds a pointer to it.
    if (DragHost* drag = DragHost::dragTool; drag && drag->isDrag && drag->draggedObject == &go) drag->EndDrag();
    if (destructionSound) AudioManager::SpawnSource(at, destructionSound);
    if (Component* bomb = go.GetComponent("BombBehaviour"_type)) Registry::Invoke(bomb, "BombBehaviour.Explosive"_op);
    if (Component* flashlight = go.GetComponent("FlashlightBehaviour"_type)) {
        // Only the first child is removed, so the order of the children matters on such an item.
        if (go.transform().childCount() > 0) plinthar::Destroy(&go.transform().GetChild(0)->gameObject());
        if (Component* activation = go.GetComponent("Activate"_type)) plinthar::Destroy(activation);
        (void)flashlight;
    }
    for (const Ref<Component>& c : destroyScripts)
        if (Component* script = c.Get()) plinthar::Destroy(script);

    auto* sprite = go.GetComponent<SpriteRenderer>();
    auto placeVfx = [&] {
        if (!useVfx || !vfx) return;
        GameObject* e = Instantiate(vfx.Get(), at, 0);
        e->name = vfx->name;
    };
    // Destroy and NewObject remove the object. The two texture types and Nothing leave it in the
    // world, so for them only this component goes.
    switch (type) {
    case DestroyType::Destroy:
        placeVfx();
        plinthar::Destroy(&go);
        break;
    case DestroyType::NewObject:
        for (const Ref<GameObject>& piece : debris) {
            if (!piece) continue;
            PlacePiece(*piece, false);
            // Blood is placed once for each piece, so three pieces give three sprays;
            // TextureAndNewObject places a single one.
            if (useBlood) PlaceBlood();
        }
        placeVfx();
        plinthar::Destroy(&go);
        break;
    case DestroyType::ChangeTexture:
        if (sprite && newTexture) sprite->sprite = newTexture;
        placeVfx();
        break;
    case DestroyType::TextureAndNewObject:
        if (sprite && texture) sprite->sprite = texture;
        for (const Ref<GameObject>& piece : newDebris)
            if (piece) PlacePiece(*piece, true);
        // PlacePiece already does this for each piece; here it also covers an item whose piece
        // list is empty.
        go.layer = kDebrisLayer;
        placeVfx();
        if (useBlood) PlaceBlood();
        break;
    case DestroyType::Nothing:
        break;
    }
    // An item that stays cannot break again.
    plinthar::Destroy(this);
}

void DestructionBehaviour::Describe(TypeBuilder<DestructionBehaviour>& t)
{
    // These strings are the names used by data and by-name access. The broken_ flag is not among
    // them and starts false in each new component.
    t.Field("health", &DestructionBehaviour::health);
    t.Field("weaponDamageMultiplier", &DestructionBehaviour::weaponDamageMultiplier);
    t.Field("destroyType", &DestructionBehaviour::type);  // "type" names the component in data
    t.Field("fire", &DestructionBehaviour::fire);
    t.Field("useVfx", &DestructionBehaviour::useVfx);
    t.Field("vfx", &DestructionBehaviour::vfx);
    t.Field("sizeByParent", &DestructionBehaviour::sizeByParent);
    t.Field("sizeByParentDifference", &DestructionBehaviour::sizeByParentDifference);
    t.Field("useBlood", &DestructionBehaviour::useBlood);
    t.Field("bloodVfx", &DestructionBehaviour::bloodVfx);
    t.Field("isEntity", &DestructionBehaviour::isEntity);
    t.Field("destructForce", &DestructionBehaviour::destructForce);
    t.Field("destroyScripts", &DestructionBehaviour::destroyScripts);
    t.Field("humanHelper", &DestructionBehaviour::humanHelper);
    t.Field("debris", &DestructionBehaviour::debris);
    t.Field("newTexture", &DestructionBehaviour::newTexture);
    t.Field("newDebris", &DestructionBehaviour::newDebris);
    t.Field("texture", &DestructionBehaviour::texture);
    t.Field("destructionSound", &DestructionBehaviour::destructionSound);
    t.Operation("Destroy", &DestructionBehaviour::Destroy);
}

void SizeByParent::Start()
{
    if (GameObject* parent = target.Get()) {
        // Only the horizontal scale counts: a target scaled (1.5, 2, 1) with difference 0.5 gives
        // 1 on all axes. If the target is gone, the piece keeps its own scale.
        const float s = parent->transform().localScale().x - difference;
        transform().SetLocalScale(Vector3(s, s, s));
    }
    Destroy(this);
}

void SizeByParent::Describe(TypeBuilder<SizeByParent>& t)
{
    t.Field("difference", &SizeByParent::difference);
    t.Field("target", &SizeByParent::target);
}

}  // namespace plinthar
