/*
 * Fires guns and carries their rounds from launch to removal. WeaponBehaviour::Activate fires one
 * volley, either as rays settled at once by CastRay and ApplyRayHit or as rounds sent off by
 * Launch, which then act on contact through BulletBehaviour. Plain rounds are reused:
 * RoundStore::Take hands one out, Follow notes when its flight ends, GiveBack accepts a spent one,
 * and LateUpdate passes both kinds to Keep. A hit can set off a bomb that removes the target or
 * the gun, so references are tested again after such calls.
 */
#include "devices/weapons/weapon_behaviour.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/menu/device_fields.h"
#include "core/world/audio_manager.h"
#include "core/world/decal_controller.h"
#include "core/world/game_hooks.h"
#include "core/world/global_vars.h"
#include "core/world/physical_object.h"
#include "core/world/utility.h"
#include "core/world/world_state.h"
#include "devices/activate.h"
#include "devices/weapons/sharp_behaviour.h"
#include "living/living_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace plinthar {

namespace weapons {

GameObject* OwnerOf(Collider2D* collider)
{
    if (!collider) return nullptr;
    // A collider on a child counts for the object that carries its body, so a hit on one part
    // reaches the whole thing.
    if (Rigidbody2D* body = collider->attachedRigidbody()) return &body->gameObject();
    return &collider->gameObject();
}

LivingBehaviour* LivingOf(GameObject* go)
{
    if (!go || go->IsDestroying()) return nullptr;
    if (auto* living = go->GetComponent<LivingBehaviour>()) return living;
    // An object that is not living itself can point to the living thing it belongs to. The cast
    // gives null when that reference holds something else.
    if (auto* po = go->GetComponent<PhysicalObject>())
        if (auto* living = dynamic_cast<LivingBehaviour*>(po->living.Get())) return living;
    return nullptr;
}

GameObject* SpawnEffect(const GameObject* effect, Vector2 at, float rotationDegrees, float seconds)
{
    if (!effect) return nullptr;
    GameObject* go = Instantiate(effect, Vector3(at.x, at.y, 0), rotationDegrees);
    go->name = effect->name;
    // With 0 or less no removal is set, and the effect stays until something else ends it.
    if (seconds > 0) Destroy(go, seconds);
    return go;
}

void LeaveHole(const GameObject* pixel, Vector2 at, Transform& target)
{
    if (!pixel || target.gameObject().IsDestroying()) return;
    GameObject* hole = Instantiate(pixel, Vector3(at.x, at.y, 0), 0);
    hole->name = pixel->name;
    // The hole keeps its place in the world while it is attached, then turns to the target's axes.
    // As a child it moves along with the target.
    hole->transform().SetParent(&target, true);
    hole->transform().SetLocalEulerAngles({0, 0, 0});
    if (auto* own = target.gameObject().GetComponent<SpriteRenderer>())
        for (SpriteRenderer* r : hole->GetComponentsInChildren<SpriteRenderer>(true)) {
            r->sortingLayerName = own->sortingLayerName;
            // One step above the target's own sprite on the same layer, or the hole could be drawn
            // behind it. A target without a sprite leaves the template's sorting as it is.
            r->sortingOrder = own->sortingOrder + 1;
        }
    DecalController::Add(hole);
}

bool DamageBreakable(GameObject& go, float damage, float extra)
{
    Component* breakable = go.GetComponent("DestructionBehaviour"_type);
    if (!breakable) return false;
    float* health = FieldOf<float>(breakable, "DestructionBehaviour.health"_field);
    if (!health) return false;
    // A breakable without this field takes the damage unscaled. The extra part is not multiplied:
    // damage 20 with multiplier 1.5 and extra 10 takes 40 off the health.
    float multiplier = 1;
    if (float* m = FieldOf<float>(breakable, "DestructionBehaviour.weaponDamageMultiplier"_field)) multiplier = *m;
    *health -= extra + damage * multiplier;
    return true;
}

bool Detonate(GameObject& go)
{
    Component* bomb = go.GetComponent("BombBehaviour"_type);
    // False when there is no bomb. The explosion may remove `go` itself, so callers have to test
    // their reference before using it again.
    return bomb && Registry::Invoke(bomb, "BombBehaviour.Explosive"_op);
}

bool SetWholeField(Component* c, std::string_view field, int64_t value)
{
    if (!c || !c->type()) return false;
    // The field may be declared in a base type, so the chain is walked upwards. The first match
    // decides, even if its codec cannot take a whole number.
    for (const TypeInfo* t = c->type(); t; t = t->base)
        if (const FieldInfo* f = t->FindField(field)) {
            if (!f->codec || !f->codec->setInt) return false;
            f->codec->setInt(f->address(c), value);
            return true;
        }
    return false;
}

void MakePowerCharge(Component& bomb)
{
    // The bomb is set up through registered names, and a field that is not found is skipped.
    SetWholeField(&bomb, "BombBehaviour.bombType"_field, kPowerBomb);
    if (float* f = FieldOf<float>(&bomb, "BombBehaviour.force"_field)) *f = 500;
    if (float* r = FieldOf<float>(&bomb, "BombBehaviour.radius"_field)) *r = 5;
    // Without the global settings the bomb keeps the particle and sound it already has.
    if (GlobalVars* vars = GlobalVars::Instance) {
        if (auto* p = FieldOf<Ref<GameObject>>(&bomb, "BombBehaviour.particle"_field)) *p = vars->explosiveParticle;
        if (auto* s = FieldOf<std::shared_ptr<AudioClip>>(&bomb, "BombBehaviour.sound"_field)) *s = vars->bombSound;
    }
}

}  // namespace weapons

namespace {

using weapons::LivingOf;
using weapons::OwnerOf;

// Zero counts as positive, so the result is never 0 and can be used as a factor for a direction.
float Sign(float v) { return v < 0 ? -1.f : 1.f; }

/// A contact sound counts as metal by its file name.
bool IsMetalSound(const AudioClip& clip)
{
    const std::string& p = clip.path;
    // The part after the last slash, or the whole path without one: "Sounds/Metal_Hit" gives
    // "Metal_Hit" and counts as metal.
    const std::string file = p.substr(p.find_last_of('/') == std::string::npos ? 0 : p.find_last_of('/') + 1);
    return file == "Metal_Punch_sound" || file.rfind("Metal", 0) == 0;
}

/// Plays a clip on the object's own source, or on a passing one where it is.
void PlayAt(GameObject& go, const std::shared_ptr<AudioClip>& clip)
{
    if (go.GetComponent<AudioSource>()) AudioManager::PlayOnObject(&go, clip);
    else AudioManager::SpawnSource(go.transform().position(), clip);
}

bool Within(const Transform& t, const GameObject& root)
{
    // The walk starts at `t` itself, so the root counts as lying within itself.
    for (const Transform* p = &t; p; p = p->parent())
        if (&p->gameObject() == &root) return true;
    return false;
}

}  // namespace

// ---- gun -----------------------------------------------------------------------

void WeaponBehaviour::Start()
{
    // cooldown is a registered field and could come in set, with no routine running to clear it.
    // The gun would then not fire.
    cooldown = false;
    // On a syringe gun red means empty; OnTriggerEnter2D turns the indicator green when a syringe
    // is loaded.
    if (weaponType == WeaponType::syringe && indicator) indicator->color = Color::red();
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (_light) _light->SetActive(false);
}

bool WeaponBehaviour::SwitchedOn() const
{
    auto* own = GetComponent<plinthar::Activate>();
    // A gun without its own Activate component counts as switched off.
    return own && own->isEnabled;
}

void WeaponBehaviour::Update()
{
    if (cooldown) return;
    if (automatic && SwitchedOn()) {
        Activate();
        return;
    }
    // Two fingers on the screen while this gun is dragged: fire (the cooldown sets the rate).
    if (Input::touchCount() >= 2)
        if (DragHost* drag = DragHost::dragTool; drag && drag->draggedObject.Get() == &gameObject()) Activate();
}

void WeaponBehaviour::Activate()
{
    // A ray gun needs a bullet set too, although it never launches it. Nothing fires while game
    // time stands still.
    if (cooldown || !bullet || !(Time::timeScale() > 0)) return;
    if (gameObject().IsDestroying()) return;
    // An automatic gun being switched off stops; switched on it fires from Update.
    if (automatic && plinthar::Activate::RunningPropagation() != 0 && GetComponent<plinthar::Activate>() && !SwitchedOn()) return;
    ++shots;
    if (indicator) indicator->color = Color::red();
    if (shootParticle) shootParticle->Play();
    if (_light) {
        _light->SetActive(true);
        StartRoutine(LightRoutine());
    }
    if (shoot) PlayAt(gameObject(), shoot);
    // This is the recoil: it pushes the gun itself and does not scatter the shots.
    CreateSpread(2 * spread);

    Transform& muzzle = bulletPos ? *bulletPos : transform();
    // A flipped gun (negative horizontal scale) fires to the left.
    const float facing = Sign(transform().localScale().x);
    // With rays, shots 1 and 2 each cast a side ray on top of the straight one, so a bulletCount
    // of 3 gives five rays: three ahead and one to either side. Shots after the third go straight
    // ahead only.
    for (int i = 0; i < std::max(bulletCount, 0); ++i) {
        if (shotType == ShotType::Raycast) {
            const Vector2 origin = Vector2(muzzle.position());
            const Vector2 ahead = muzzle.right() * distance * facing;
            CastRay(origin, ahead, distance, facing);
            // `ahead` is as long as `distance`, so adding one unit of up tilts the ray by 1 in
            // `distance`: at a distance of 50, just over one degree.
            if (i == 1) CastRay(origin + muzzle.up() * kSideRayOffset, ahead + muzzle.up(), Physics2D::Infinity, facing);
            if (i == 2) CastRay(origin - muzzle.up() * kSideRayOffset, ahead - muzzle.up(), Physics2D::Infinity, facing);
        } else {
            Launch(i, facing);
        }
        if (gameObject().IsDestroying()) break;  // a bomb the volley set off took the gun
    }
    cooldown = true;
    StartRoutine(CooldownRoutine());
    if (weaponType == WeaponType::syringe) {
        // The syringe is used up. Without a bullet Activate refuses to fire, and with objectInside
        // empty OnTriggerEnter2D can load the next one.
        bullet = nullptr;
        if (objectInside) Destroy(objectInside.Get());
        objectInside = nullptr;
    }
}

void WeaponBehaviour::CreateSpread(float amount)
{
    const bool dragged = DragHost::dragTool && DragHost::dragTool->draggedObject.Get() == &gameObject();
    // A gun that has a grabbing hand and is being dragged gets no recoil.
    if (grabbingHand && dragged) return;
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (!rb) return;
    // Backwards is to the left for an unflipped gun and to the right for a flipped one.
    const Vector2 back = transform().localScale().x > 0 ? -transform().right() : transform().right();
    rb->AddForce(back * (amount * Time::deltaTime()));
}

void WeaponBehaviour::CastRay(Vector2 origin, Vector2 direction, float length, float facing)
{
    // A distance of 0 gives a zero vector, which has no direction. There is then neither a hit nor
    // a tracer.
    if (direction.sqrMagnitude() <= 0) return;
    const Vector2 dir = direction.normalized();
    // The gun's own colliders (and whatever it holds) never stop its rays.
    auto stops = [this](const RaycastHit2D& hit) {
        // Triggers let the ray through as well.
        return hit.collider && !hit.collider->isTrigger && !Within(hit.collider->transform(), gameObject());
    };
    // Most rays stop at the first thing they meet: ask for that alone, and for
    // everything along the ray only when the first is passed over. The first
    // thing is looked for near the muzzle first, where most shots meet it: a
    // short ray has far fewer shapes to try than one across the whole world.
    RaycastHit2D nearest = Physics2D::Raycast(origin, dir, std::min(length, kFirstLook));
    // The second look starts where the first ended, which leaves no gap. If kFirstLook were 10, a
    // ray of 100 would be tried from 0 to 10 and then from 10 to 100.
    if (!nearest.collider && length > kFirstLook) nearest = Physics2D::Raycast(origin + dir * kFirstLook, dir, length - kFirstLook);
    if (!nearest.collider || stops(nearest)) {
        if (nearest.collider) {
            ShowTracer(origin, nearest.point);
            ApplyRayHit(nearest, facing);
        } else {
            // Side rays are infinitely long, so the drawn line is cut at `distance`; its end point
            // would otherwise lie at infinity.
            ShowTracer(origin, origin + dir * std::min(length, distance));
        }
        return;
    }
    // The loop ends at the first hit that stops the ray, so it relies on the hits coming nearest
    // first.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, dir, length)) {
        if (!stops(hit)) continue;
        ShowTracer(origin, hit.point);
        ApplyRayHit(hit, facing);
        return;
    }
    ShowTracer(origin, origin + dir * std::min(length, distance));
}

namespace {

/// The world's tracer lines and the template each came from.
struct Tracers {
    // The two lists run in parallel: the same index means the same tracer, so both must grow and
    // shrink together.
    std::vector<Ref<TracerLine>> lines;
    std::vector<const GameObject*> from;
};

}  // namespace

void TracerLine::Update()
{
    // Unscaled time lets a tracer vanish on schedule in slow motion too. It is switched off rather
    // than destroyed, and being inactive is what marks it as free for ShowTracer.
    if (Time::unscaledTimeAsDouble() >= hideAt) gameObject().SetActive(false);
}

void TracerLine::Describe(TypeBuilder<TracerLine>& t) { t.Field("hideAt", &TracerLine::hideAt); }

void WeaponBehaviour::ShowTracer(Vector2 from, Vector2 to)
{
    if (!tracer) return;
    Tracers& pool = WorldState::Current().Part<Tracers>();
    TracerLine* line = nullptr;
    // The index moves on only when nothing was erased. The sweep continues after a free line is
    // found, so dead entries are cleared from the whole pool.
    for (size_t i = 0; i < pool.lines.size();) {
        TracerLine* l = pool.lines[i].Get();
        if (!l || l->IsDestroying() || l->gameObject().IsDestroying()) {  // gone with the debris, or the scene
            pool.lines.erase(pool.lines.begin() + long(i));
            pool.from.erase(pool.from.begin() + long(i));
            continue;
        }
        // A free line is reused only for the template it was made from, since guns can have
        // different tracers.
        if (!line && pool.from[i] == tracer.Get() && !l->gameObject().activeSelf()) line = l;
        ++i;
    }
    if (!line) {
        GameObject* made = Instantiate(tracer.Get(), Vector3(from.x, from.y, 0), 0);
        made->name = tracer->name;
        line = made->AddComponent<TracerLine>();
        pool.lines.emplace_back(line);
        pool.from.push_back(tracer.Get());
    }
    // The line is drawn in world space: moving its object would only make the
    // next ray query bring every body up to date again.
    GameObject& go = line->gameObject();
    go.SetActive(true);
    // A reused line still carries its old time, and its next Update would hide it again at once.
    line->hideAt = Time::unscaledTimeAsDouble() + kTracerSeconds;
    if (auto* r = go.GetComponent<LineRenderer>()) {
        r->useWorldSpace = true;
        r->SetPositions({Vector3(from.x, from.y, 0), Vector3(to.x, to.y, 0)});
    }
}

void WeaponBehaviour::ApplyRayHit(const RaycastHit2D& hit, float facing)
{
    GameObject* target = OwnerOf(hit.collider);
    if (!target || target->IsDestroying()) return;
    // The calls below can destroy the target, so `keep` is tested again before the target is used
    // further.
    Ref<GameObject> keep(target);
    Transform& muzzle = bulletPos ? *bulletPos : transform();
    const Vector2 push = muzzle.right() * facing;
    LivingBehaviour* living = LivingOf(target);
    if (living) {
        // Only the wound is scaled by the target's multiplier. With damage 30 and a multiplier of
        // 0.5 a wound does 15, while the plain loss below takes the full 30.
        if (leaveWound) living->CreateWound(hit.point, damage * living->damageMultiplier, true);
        else living->health -= damage;
        if (!livingBehaviourMethod.empty()) living->Invoke(livingBehaviourMethod, 0);
        if (weaponType == WeaponType::shock) living->ElectricShock(shockType);
        if (hitParticle && keep) {
            GameObject* fx = weapons::SpawnEffect(hitParticle.Get(), Vector2(target->transform().position()), 0, kHitParticleSeconds);
            // Attached so that the effect follows the target. SpawnEffect returns null only for a
            // null effect, which was ruled out above.
            fx->transform().SetParent(&target->transform(), true);
        }
    }
    if (!keep) return;
    // Effects spray along their up axis: turned so that it points out of the surface.
    const float facingDegrees = std::atan2(hit.normal.y, hit.normal.x) * 57.29578f - 90;
    if (auto* po = target->GetComponent<PhysicalObject>()) {
        if (!living && po->kickSound) {
            // A wall whose normal is (1, 0) gives 0 - 90 = -90 degrees, which turns the up axis to
            // the right, away from the wall. A floor with normal (0, 1) gives 0.
            weapons::SpawnEffect(IsMetalSound(*po->kickSound) ? sparksParticle.Get() : smokeParticle.Get(), hit.point, facingDegrees);
            AudioManager::PlayOnObject(target, po->kickSound);
        }
        // The hole goes on the touched collider's object, not on the owner, so it stays with the
        // part that was hit.
        if (!living && pixel) weapons::LeaveHole(pixel.Get(), hit.point, hit.collider->transform());
        // Heavier bodies get a smaller force: a throwForce of 100 on a mass of 4 gives 25. The
        // mass test also rules out dividing by 0.
        if (auto* body = target->GetComponent<Rigidbody2D>(); body && body->mass > 0)
            body->AddForce(push * (throwForce / body->mass));
    } else {
        weapons::SpawnEffect(smokeParticle.Get(), hit.point, facingDegrees);
    }
    if (!keep) return;
    // Done before the breakable is damaged, since a bomb may take the target with it.
    weapons::Detonate(*target);
    if (!keep) return;
    // Breakable bodies of living things only break under a fractioning gun.
    if (!living || isFraction) {
        // Measured from the muzzle to the target's origin, not to the point of the hit. The bonus
        // is for living targets only and is passed as `extra`, so the breakable's multiplier does
        // not scale it.
        const bool pointBlank =
            living && Vector2::Distance(Vector2(muzzle.position()), Vector2(target->transform().position())) < kPointBlank;
        weapons::DamageBreakable(*target, damage, pointBlank ? kPointBlankDamage : 0);
    }
}

void WeaponBehaviour::Launch(int index, float facing)
{
    Transform& muzzle = bulletPos ? *bulletPos : transform();
    const float rotation = transform().eulerAngles().z;
    // Plain rounds come back to the store when spent; burning and explosive
    // ones change on the way and are made afresh.
    const bool plain = ammoType == AmmoType::Standart && bullet->GetComponent<BulletBehaviour>();
    // Take gives null when no kept round of this template is at hand, and a new one is made below.
    GameObject* round = plain ? RoundStore::Take(*bullet, muzzle.position(), rotation) : nullptr;
    if (!round) {
        round = Instantiate(bullet.Get(), muzzle.position(), rotation);
        // The copy bears the template's name, because OnTriggerEnter2D finds the template of an
        // item by that name.
        round->name = bullet->name;
    }
    auto* b = round->GetComponent<BulletBehaviour>();
    const std::vector<Collider2D*> roundColliders = round->GetComponentsInChildren<Collider2D>(true);
    // A kept round passes the gun that fired it last; from now on it meets that one again.
    if (GameObject* before = b ? b->launcher.Get() : nullptr; before && before != &gameObject())
        for (Collider2D* own : before->GetComponentsInChildren<Collider2D>(true))
            for (Collider2D* other : roundColliders) Physics2D::IgnoreCollision(own, other, false);
    // The round starts at the muzzle and would otherwise strike the gun that fires it.
    for (Collider2D* own : gameObject().GetComponentsInChildren<Collider2D>(true))
        for (Collider2D* other : roundColliders) Physics2D::IgnoreCollision(own, other);
    if (b) {
        // Remembered so that a later launch from another gun can undo the ignored pairs.
        b->launcher = &gameObject();
        b->weaponType = weaponType;
        b->damage = damage;
        b->throwForce = throwForce;
    }
    if (ammoType == AmmoType::Fire) Utility::CreateFire(round->transform());
    if (ammoType == AmmoType::Explosive) StartRoutine(ExplosiveRound(Ref<GameObject>(round)));
    // A kept round must not get a timed Destroy: the timer of an earlier shot could remove it
    // while it flies again for a later one. The store ends its flight instead.
    if (plain && b) RoundStore::Follow(*b, *bullet, kBulletLifetime);
    else Destroy(round, kBulletLifetime);
    auto* body = round->GetComponent<Rigidbody2D>();
    if (!body) return;
    // The second and third rounds of a volley get a small push up and down, so that the three
    // spread apart.
    if (index == 1) body->AddForce(transform().up() * 0.1f, ForceMode2D::Impulse);
    if (index == 2) body->AddForce(transform().up() * -0.1f, ForceMode2D::Impulse);
    if (facing < 0) {
        const Vector3 s = round->transform().localScale();
        // The negative horizontal scale is also how BulletBehaviour knows that the round flies to
        // the left when it pushes what it hits.
        round->transform().SetLocalScale({-s.x, -s.y, -s.z});
    }
    body->AddForce(transform().right() * (force * facing), ForceMode2D::Impulse);
    body->SetVelocity(body->velocity() * 0.5f);
}

Routine WeaponBehaviour::CooldownRoutine()
{
    co_await WaitForSeconds(cooldownTime);
    cooldown = false;
}

Routine WeaponBehaviour::LightRoutine()
{
    // Real time, so slow motion does not stretch the flash.
    co_await WaitForSecondsRealtime(kFlashSeconds);
    if (_light) _light->SetActive(false);
}

Routine WeaponBehaviour::ExplosiveRound(Ref<GameObject> round)
{
    co_await WaitForSeconds(kExplosiveDelay);
    // The round may have been removed during the delay. Until the bomb is added, a contact is
    // treated like that of any other round.
    if (!round || round->IsDestroying()) co_return;
    Component* bomb = round->AddComponent("BombBehaviour"_type);
    if (!bomb) {
        Log::Once(LogLevel::Warning, "explosive rounds need the bombs, which this build has none of");
        co_return;
    }
    weapons::MakePowerCharge(*bomb);
    // From here on the next contact sets the bomb off.
    if (auto* b = round->GetComponent<BulletBehaviour>()) b->bomb = bomb;
}

void WeaponBehaviour::OnTriggerEnter2D(Collider2D& other)
{
    // One syringe at a time, and none while the gun cools down.
    if (weaponType != WeaponType::syringe || cooldown || objectInside) return;
    GameObject* item = OwnerOf(&other);
    if (!item || item->IsDestroying() || Within(item->transform(), gameObject())) return;
    auto* sharp = item->GetComponentInChildren<SharpBehaviour>(true);
    if (!sharp || sharp->sharpType != SharpType::Syringe) return;
    // The bullet has to be a template and not the item itself, because Activate destroys the
    // loaded item after the shot. The global items are searched first, then the templates; an item
    // found in neither is not loaded.
    GameObject* original = GlobalVars::Instance ? GlobalVars::Instance->FindItem(item->name) : nullptr;
    if (!original) original = Templates::Find(item->name);
    if (!original) return;
    bullet = original;
    objectInside = item;
    if (indicator) indicator->color = Color::green();
    item->layer = 2;  // rays pass the loaded syringe
    for (Transform* t : item->GetComponentsInChildren<Transform>(true)) t->gameObject().layer = 2;
    auto* body = item->GetComponent<Rigidbody2D>();
    if (rb && body) {
        // The joint sits on the item, so it goes away together with the item when the gun has
        // fired.
        auto* joint = item->AddComponent<FixedJoint2D>();
        joint->connectedBody = rb.Get();
    }
}

void WeaponBehaviour::Describe(TypeBuilder<WeaponBehaviour>& t)
{
    t.Field("weaponType", &WeaponBehaviour::weaponType);
    t.Field("ammoType", &WeaponBehaviour::ammoType);
    t.Field("shotType", &WeaponBehaviour::shotType);
    t.Field("shockType", &WeaponBehaviour::shockType);
    t.Field("bullet", &WeaponBehaviour::bullet);
    t.Field("bulletPos", &WeaponBehaviour::bulletPos);
    t.Field("_light", &WeaponBehaviour::_light);
    t.Field("shootParticle", &WeaponBehaviour::shootParticle);
    t.Field("hitParticle", &WeaponBehaviour::hitParticle);
    t.Field("bulletCount", &WeaponBehaviour::bulletCount);
    t.Field("force", &WeaponBehaviour::force);
    t.Field("damage", &WeaponBehaviour::damage);
    t.Field("spread", &WeaponBehaviour::spread);
    t.Field("cooldownTime", &WeaponBehaviour::cooldownTime);
    t.Field("throwForce", &WeaponBehaviour::throwForce);
    t.Field("leaveWound", &WeaponBehaviour::leaveWound);
    t.Field("changableAmmo", &WeaponBehaviour::changableAmmo);
    t.Field("isFraction", &WeaponBehaviour::isFraction);
    t.Field("distance", &WeaponBehaviour::distance);
    t.Field("livingBehaviourMethod", &WeaponBehaviour::livingBehaviourMethod);
    t.Field("cooldown", &WeaponBehaviour::cooldown);
    t.Field("shoot", &WeaponBehaviour::shoot);
    t.Field("indicator", &WeaponBehaviour::indicator);
    t.Field("objectInside", &WeaponBehaviour::objectInside);
    t.Field("smokeParticle", &WeaponBehaviour::smokeParticle);
    t.Field("sparksParticle", &WeaponBehaviour::sparksParticle);
    t.Field("grabbingHand", &WeaponBehaviour::grabbingHand);
    t.Field("rb", &WeaponBehaviour::rb);
    t.Field("automatic", &WeaponBehaviour::automatic);
    t.Field("tracer", &WeaponBehaviour::tracer);
    t.Field("pixel", &WeaponBehaviour::pixel);
    t.Field("shots", &WeaponBehaviour::shots);
    t.Operation("Activate", &WeaponBehaviour::Activate);
}

// ---- launched bullet -----------------------------------------------------------

void BulletBehaviour::ImpactEffect()
{
    if (particle) weapons::SpawnEffect(particle.Get(), Vector2(transform().position()), 0);
    Done();
}

void BulletBehaviour::Done()
{
    // Set first, so that further contacts in the same step are ignored. A round accepted by the
    // store stays in the world until LateUpdate.
    spent_ = true;
    if (!RoundStore::GiveBack(*this)) Destroy(&gameObject());
}

void BulletBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    if (spent_ || gameObject().IsDestroying()) return;
    GameObject* other = OwnerOf(collision.collider);
    if (!other || other->IsDestroying()) return;  // gone in the same step
    // Another bullet carries its behaviour on the object its body moves (or on the touched collider's).
    if (other->GetComponent<BulletBehaviour>() || collision.collider->gameObject().GetComponent<BulletBehaviour>()) return;
    Ref<GameObject> keep(other);
    const Vector2 here = Vector2(transform().position());
    if (impactSound) PlayAt(*other, impactSound);
    if (bomb) {
        // The explosion comes first. The round's own kind of effect follows only if both the round
        // and the target are still there.
        Registry::Invoke(bomb.Get(), "BombBehaviour.Explosive"_op);
        if (gameObject().IsDestroying() || !keep) return;
    }
    LivingBehaviour* living = LivingOf(other);
    // Every round wounds what lives; a firearm's own damage comes on top as a second wound.
    if (living) living->CreateWound(here, kContactWound, true);
    if (!keep) return;
    auto* body = other->GetComponent<Rigidbody2D>();
    switch (weaponType) {
    case WeaponType::gravity:
        if (body) {
            // Works as a toggle: the first hit sets the scale to 0, the next restores the object's
            // starting gravity, or 1 if it has no PhysicalObject.
            if (body->gravityScale > 0) body->SetGravityScale(0);
            else if (auto* po = other->GetComponent<PhysicalObject>()) body->SetGravityScale(po->startGravity);
            else body->SetGravityScale(1);
        }
        ImpactEffect();
        break;
    case WeaponType::impulse:
        // The offset is not normalised, so the push grows with the distance: a body 2 units away
        // gets twice the force of one at 1 unit. A body with several colliders in the circle is
        // pushed once for each.
        for (Collider2D* c : Physics2D::OverlapCircleAll(here, kImpulseRadius))
            if (Rigidbody2D* pushed = c->attachedRigidbody(); pushed && !pushed->gameObject().IsDestroying())
                pushed->AddForce((Vector2(pushed->transform().position()) - here) * kImpulseStrength);
        ImpactEffect();
        break;
    case WeaponType::activate:
        if (auto* device = other->GetComponent<plinthar::Activate>()) {
            device->CallActivate();
            ReportMission(MissionEvent::Value, "Activation gun");
        }
        ImpactEffect();
        break;
    case WeaponType::firearm: {
        if (living) living->CreateWound(here, damage, true);
        if (!keep) return;
        const std::string& n = other->name;
        // The test goes by name: "Robot Head" qualifies for a hole, while "Robot Arm" and "Robot
        // Hand" do not.
        const bool robot = n.find("Robot") != std::string::npos && n.find("Arm") == std::string::npos &&
                           n.find("Hand") == std::string::npos;
        if ((robot || n.find("German") != std::string::npos) && pixel) {
            const Vector2 at = woundPos ? Vector2(woundPos->position()) : here;
            weapons::LeaveHole(pixel.Get(), at, collision.collider->transform());
        }
        if (body) body->AddForce(transform().right() * (throwForce * (transform().localScale().x > 0 ? 1.f : -1.f)));
        // A round with a bomb is not handed back here; Launch has given it a timed removal.
        if (!bomb) Done();
        break;
    }
    default:
        break;  // flies on until its lifetime ends
    }
}

void BulletBehaviour::Describe(TypeBuilder<BulletBehaviour>& t)
{
    t.Field("weaponType", &BulletBehaviour::weaponType);
    t.Field("particle", &BulletBehaviour::particle);
    t.Field("damage", &BulletBehaviour::damage);
    t.Field("throwForce", &BulletBehaviour::throwForce);
    t.Field("pixel", &BulletBehaviour::pixel);
    t.Field("woundPos", &BulletBehaviour::woundPos);
    t.Field("bomb", &BulletBehaviour::bomb);
    t.Field("impactSound", &BulletBehaviour::impactSound);
}

// ---- kept rounds ---------------------------------------------------------------

namespace {

struct RoundStores {
    Ref<RoundStore> store;
};

// The slot belongs to the current world, so rounds are not carried over from one world's store to
// another's.
Ref<RoundStore>& StoreSlot() { return WorldState::Current().Part<RoundStores>().store; }

bool Standing(const Ref<RoundStore>& store) { return store && !store->IsDestroying() && !store->gameObject().IsDestroying(); }

/// Nothing was added to the round on its way (a fire, a charge, a stuck blade): it can fly again as it is.
bool AsMade(const GameObject& round, const GameObject& from)
{
    // Compares the numbers only: a round with one component or one child more than its template
    // has been changed on the way.
    return round.components().size() == from.components().size() &&
           round.transform().childCount() == from.transform().childCount();
}

}  // namespace

RoundStore& RoundStore::Current()
{
    Ref<RoundStore>& store = StoreSlot();
    // `store` refers to the world's slot, so the new store is entered there as well. Only this
    // method creates one; GiveBack does without.
    if (!Standing(store)) store = GameObject::Create("Kept rounds")->AddComponent<RoundStore>();
    return *store;
}

GameObject* RoundStore::Take(const GameObject& from, Vector3 at, float rotationDegrees)
{
    std::vector<Ref<BulletBehaviour>>& kept = Current().kept_;
    // Walked from the back, so that erasing an entry does not shift those still to be looked at.
    for (size_t i = kept.size(); i-- > 0;) {
        BulletBehaviour* b = kept[i].Get();
        if (!b || b->IsDestroying() || b->gameObject().IsDestroying()) {
            kept.erase(kept.begin() + long(i));
            continue;
        }
        if (b->keptFrom != &from) continue;
        // Taken off the list before it flies, so that it cannot be handed out twice.
        kept.erase(kept.begin() + long(i));
        GameObject& round = b->gameObject();
        Transform& t = round.transform();
        t.SetParent(nullptr, false);
        t.SetPositionAndRotation(at, rotationDegrees);
        // Undoes the negated scale that Launch gives a round fired to the left.
        t.SetLocalScale(from.transform().localScale());
        // At rest and as the template made it, before its body is made again.
        if (auto* body = round.GetComponent<Rigidbody2D>()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
            if (const auto* made = from.GetComponent<Rigidbody2D>()) {
                body->gravityScale = made->gravityScale;
                body->drag = made->drag;
                body->angularDrag = made->angularDrag;
            }
        }
        // Switched on last, when place, scale and body are already reset.
        round.SetActive(true);
        return &round;
    }
    return nullptr;
}

void RoundStore::Follow(BulletBehaviour& round, const GameObject& from, float lifetimeSeconds)
{
    RoundStore& store = Current();
    round.keptFrom = &from;
    round.retireAt = Time::timeAsDouble() + lifetimeSeconds;
    // LateUpdate stops at the first flight that is not due yet, so this list has to stay ordered
    // by retireAt. It does as long as every call passes the same lifetime, as Launch does.
    store.flying_.push_back({Ref<BulletBehaviour>(&round), round.retireAt});
}

bool RoundStore::GiveBack(BulletBehaviour& round)
{
    // A round that is not followed by a store is refused, and Done then destroys it.
    if (!round.keptFrom) return false;
    Ref<RoundStore>& store = StoreSlot();
    if (!Standing(store)) return false;
    // Only noted here, because this runs inside a collision callback. Keep switches the round off
    // later in the frame.
    store->spent_.emplace_back(&round);
    return true;
}

void RoundStore::Keep(BulletBehaviour& b)
{
    GameObject& round = b.gameObject();
    if (b.IsDestroying() || round.IsDestroying() || round.transform().parent() == &transform()) return;  // gone, or kept already
    // References to destroyed rounds are swept out only when the list is full, to make room before
    // a good round is turned away.
    if (kept_.size() >= kKeptRounds)
        kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [](const Ref<BulletBehaviour>& k) { return !k || k->IsDestroying(); }),
                    kept_.end());
    // A round is destroyed instead of kept when the store is full, when its template is unknown,
    // or when something was added to it.
    if (kept_.size() >= kKeptRounds || !b.keptFrom || !AsMade(round, *b.keptFrom)) {
        Destroy(&round);
        return;
    }
    // A round can be dragged when its flight ends; the drag must let go before the object is
    // switched off.
    if (DragHost* drag = DragHost::dragTool; drag && drag->draggedObject.Get() == &round) drag->EndDrag();
    round.SetActive(false);
    round.transform().SetParent(&transform(), false);
    kept_.emplace_back(&b);
}

// Late in the frame, where a destroyed round would go: a spent round never
// meets anything in a later step.
void RoundStore::LateUpdate()
{
    // Walked by index, because an entry added while Keep runs could move the list's storage and
    // would break an iterator.
    for (size_t i = 0; i < spent_.size(); ++i)
        if (BulletBehaviour* b = spent_[i].Get()) Keep(*b);
    spent_.clear();
    const double now = Time::timeAsDouble();
    // landed_ marks the first flight not yet dealt with. The small tolerance lets a flight due at
    // this very moment pass despite rounding.
    for (; landed_ < flying_.size() && flying_[landed_].retireAt <= now + 1e-9; ++landed_) {
        const Flight& flight = flying_[landed_];
        // The time tells two flights of one round apart. With a lifetime of 5, a round fired at
        // 10, spent at 11 and fired again at 12 has entries for 15 and 17; at 15 its retireAt is
        // 17, so the old entry is passed over.
        if (BulletBehaviour* b = flight.round.Get(); b && b->retireAt == flight.retireAt) Keep(*b);
    }
    // Finished entries are cut off in one go, once there are more than 64 and they fill more than
    // half of the list: 65 of 129 are cut, 65 of 130 are not.
    if (landed_ > 64 && landed_ * 2 > flying_.size()) {
        flying_.erase(flying_.begin(), flying_.begin() + long(landed_));
        landed_ = 0;
    }
}

void RoundStore::OnDestroy()
{
    // The rounds it follows end as rounds without a store do: removed when their
    // flight ends, or (spent ones) at once. Only timed removals here, which hold
    // their rounds by reference: the store may be going with its whole scene.
    const double now = Time::timeAsDouble();
    auto release = [](BulletBehaviour& b, double seconds) {
        // With no template noted, GiveBack refuses the round from now on, and a later hit destroys
        // it directly.
        b.keptFrom = nullptr;
        // At least a millisecond, so that the removal stays a timed one even when the flight is
        // already overdue.
        if (!b.gameObject().IsDestroying()) Destroy(&b.gameObject(), float(std::max(seconds, 1e-3)));
    };
    for (size_t i = landed_; i < flying_.size(); ++i)
        if (BulletBehaviour* b = flying_[i].round.Get(); b && b->keptFrom && b->retireAt == flying_[i].retireAt)
            release(*b, flying_[i].retireAt - now);
    // A spent round can still have an entry in flying_. It then got the rest of its flight time
    // above and gets the shorter time here.
    for (const Ref<BulletBehaviour>& r : spent_)
        if (BulletBehaviour* b = r.Get()) release(*b, 0);
    flying_.clear();
    landed_ = 0;
    spent_.clear();
}

// ---- ammunition box ------------------------------------------------------------

void AmmoBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    if (used_ || gameObject().IsDestroying()) return;
    GameObject* other = OwnerOf(collision.collider);
    if (!other || other->IsDestroying()) return;
    auto* gun = other->GetComponent<WeaponBehaviour>();
    if (!gun || !gun->changableAmmo) return;
    // A ray gun is switched to launched rounds as well, because ammoType has an effect in Launch
    // and none in CastRay.
    gun->shotType = ShotType::Bullet;
    gun->ammoType = ammoType;
    if (reloadSound) PlayAt(*other, reloadSound);
    // The box may be in the player's grip; the drag has to end before the object goes.
    if (DragHost* drag = DragHost::dragTool; drag && drag->draggedObject.Get() == &gameObject()) drag->EndDrag();
    // One box loads one gun, even if it touches two in the same step.
    used_ = true;
    Destroy(&gameObject());
}

void AmmoBehaviour::Describe(TypeBuilder<AmmoBehaviour>& t)
{
    t.Field("ammoType", &AmmoBehaviour::ammoType);
    t.Field("reloadSound", &AmmoBehaviour::reloadSound);
}

}  // namespace plinthar
