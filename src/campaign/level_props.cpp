/*
 * Runs the props that answer a tap by polling: a prop's Update asks TappedThisFrame, which fires
 * the shared pointer probe, and then switches a renderer or a zone, or starts a salvo. A salvo is
 * a routine that calls Shoot on its guns in turn; Shoot places bullet copies, and a bullet sets
 * its own speed in Start and pushes the bodies it touches. SecretRoom does not poll: it is opened
 * through its registered operation.
 */
#include "campaign/level_props.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

bool TappedThisFrame(const GameObject& go)
{
    // The press is tested first, so the probe is cast only on frames with a press.
    if (!Input::GetMouseButtonDown(0)) return false;
    // The hit is shared static state, so it must be refreshed here before it is read; otherwise an
    // earlier probe's result would decide.
    RaycastController::UseRaycast();
    const Transform* hit = RaycastController::hit.transform.Get();
    // Compares object identity, so a hit on a child or parent of the object does not count.
    return hit && &hit->gameObject() == &go;
}

// ---- television -------------------------------------------------------------------------

void BTV_TV::Start()
{
    // An authored reference is kept. With neither a reference nor such a child it stays empty, and
    // taps then do nothing.
    if (!blackScreen)
        if (Transform* t = transform().Find("BlackScreen")) blackScreen = t->gameObject().GetComponent<SpriteRenderer>();
}

void BTV_TV::Update()
{
    if (!TappedThisFrame(gameObject())) return;
    // Switches the renderer and not its object, which stays active.
    if (SpriteRenderer* screen = blackScreen.Get()) screen->SetEnabled(!screen->enabled());
}

void BTV_TV::Describe(TypeBuilder<BTV_TV>& t)
{
    t.Field("cursorPointer", &BTV_TV::cursorPointer);
    t.Field("blackScreen", &BTV_TV::blackScreen);
}

// ---- secret room ------------------------------------------------------------------------

void RoomObject::Describe(TypeBuilder<RoomObject>& t)
{
    t.Field("objectRenderer", &RoomObject::objectRenderer);
    t.Field("newSprite", &RoomObject::newSprite);
    t.Field("isChangingSprite", &RoomObject::isChangingSprite);
    t.Field("newActiveState", &RoomObject::newActiveState);
}

void RoomCollider::Describe(TypeBuilder<RoomCollider>& t)
{
    t.Field("roomCollider", &RoomCollider::roomCollider);
    t.Field("newActiveState", &RoomCollider::newActiveState);
}

// Applies the authored end states. The opened flag is not consulted, so a second call sets the
// same states again.
void SecretRoom::OpenRoom()
{
    for (RoomObject& o : roomObjects) {
        SpriteRenderer* r = o.objectRenderer.Get();
        // An entry without a renderer is skipped; the remaining entries still apply.
        if (!r) continue;
        r->gameObject().SetActive(o.newActiveState);
        if (o.isChangingSprite) r->sprite = o.newSprite;
    }
    for (RoomCollider& c : roomColliders)
        if (Collider2D* col = c.roomCollider.Get()) col->SetEnabled(c.newActiveState);
    opened = true;
}

void SecretRoom::Describe(TypeBuilder<SecretRoom>& t)
{
    t.Field("roomObjects", &SecretRoom::roomObjects);
    t.Field("roomColliders", &SecretRoom::roomColliders);
    t.Field("opened", &SecretRoom::opened);
    t.Operation("OpenRoom", &SecretRoom::OpenRoom);
}

// ---- the space ship ---------------------------------------------------------------------

void GravityButton_SpaceShip::Update()
{
    if (!TappedThisFrame(gameObject())) return;
    // Reads the zone's own flag, so each tap flips it whatever its parents' state.
    if (GameObject* zone = gravityTrigger.Get()) zone->SetActive(!zone->activeSelf());
}

void GravityButton_SpaceShip::Describe(TypeBuilder<GravityButton_SpaceShip>& t)
{
    t.Field("gravityTrigger", &GravityButton_SpaceShip::gravityTrigger);
    t.Field("cursorPointer", &GravityButton_SpaceShip::cursorPointer);
}

// The muzzle's rotation matters beyond looks: BulletSpaceShip::Start takes the flight direction
// from it.
void GunSpaceShip::Shoot()
{
    GameObject* bullet = bulletPrefab.Get();
    if (!bullet) return;
    for (const Ref<Transform>& m : muzzles)
        if (Transform* muzzle = m.Get()) {
            GameObject* copy = Instantiate(bullet, muzzle->position(), muzzle->rotation());
            copy->name = bullet->name;
        }
}

void GunSpaceShip::Describe(TypeBuilder<GunSpaceShip>& t)
{
    t.Field("muzzles", &GunSpaceShip::muzzles);
    t.Field("bulletPrefab", &GunSpaceShip::bulletPrefab);
    t.Operation("Shoot", &GunSpaceShip::Shoot);
}

void GunButtonSpaceShip::Update()
{
    if (TappedThisFrame(gameObject())) Salvo();
}

// Each call starts a separate routine, so a tap during a salvo begins another that overlaps it.
void GunButtonSpaceShip::Salvo() { StartRoutine(Fire()); }

Routine GunButtonSpaceShip::Fire()
{
    // The size is read again on each pass, because the list may change while the routine is
    // suspended.
    for (size_t i = 0; i < guns.size(); ++i) {
        if (GunSpaceShip* gun = guns[i].Get()) gun->Shoot();
        // The pause follows each slot, even an empty one: three guns fire at about 0, 0.5 and 1
        // second.
        co_await WaitForSeconds(kBetweenGuns);
    }
}

void GunButtonSpaceShip::Describe(TypeBuilder<GunButtonSpaceShip>& t)
{
    t.Field("guns", &GunButtonSpaceShip::guns);
    t.Field("cursorPointer", &GunButtonSpaceShip::cursorPointer);
    t.Operation("Salvo", &GunButtonSpaceShip::Salvo);
}

void BulletSpaceShip::Start()
{
    if (!rb) rb = GetComponent<Rigidbody2D>();
    const Vector2 right = transform().right();
    // The bullet flies against its own right axis: unrotated, with right (1, 0) and speed 40, it
    // gets velocity (-40, 0).
    if (Rigidbody2D* body = rb.Get()) body->SetVelocity({-right.x * speed, -right.y * speed});
    // Bounds the number of live bullets, since hitting something does not remove one.
    Destroy(&gameObject(), kLifeSeconds);
}

void BulletSpaceShip::OnTriggerEnter2D(Collider2D& other)
{
    Rigidbody2D* body = other.attachedRigidbody();
    // Checks both the collider's object and the object holding its body, as the collider may sit
    // on a child. Colliders without a body cannot be pushed.
    if (!body || other.gameObject().name == kGunName || body->gameObject().name == kGunName) return;
    if (body == rb.Get()) return;
    // The push uses fixed axes and ignores the bullet's direction; the random vertical part
    // scatters the bodies.
    body->AddForce({-30, float(Random::RangeExclusive(-25, 25))}, ForceMode2D::Impulse);
}

void BulletSpaceShip::Describe(TypeBuilder<BulletSpaceShip>& t)
{
    t.Field("speed", &BulletSpaceShip::speed);
    t.Field("rb", &BulletSpaceShip::rb);
}

void RegisterLevelPropTypes()
{
    Registry::Register<BTV_TV>("BTV_TV");
    Registry::Register<RoomObject>("RoomObject");
    Registry::Register<RoomCollider>("RoomCollider");
    Registry::Register<SecretRoom>("SecretRoom");
    Registry::Register<GravityButton_SpaceShip>("GravityButton_SpaceShip");
    Registry::Register<GunSpaceShip>("GunSpaceShip");
    Registry::Register<GunButtonSpaceShip>("GunButtonSpaceShip");
    Registry::Register<BulletSpaceShip>("BulletSpaceShip");
    Registry::Register<StrangeStar>("StrangeStar");
}

}  // namespace plinthar
