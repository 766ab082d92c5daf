/*
 * Runs bombs, fireworks and the cannon, from being activated to going off. A bomb counts down in
 * Update, or a mine is touched, and both end in Explosive, which makes the effect, calls Blast
 * once and destroys the bomb. Blast handles each body in the radius and schedules other bombs
 * through the same Explosive, so explosions spread in delayed steps instead of by recursion. Flags
 * such as explosived, burst_ and canShoot keep an action from running twice. Effects and sounds
 * are separate objects placed at the saved position, because the device itself is destroyed.
 */
#include "devices/explosives/explosives.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "core/world/audio_manager.h"
#include "core/world/game_hooks.h"
#include "damage/destruction_behaviour.h"
#include "damage/zone_util.h"
#include "living/living_behaviour.h"
#include "living/ragdoll_part.h"
#include "living/robot_helper.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/code_names.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"

namespace plinthar {

namespace {

// Leaves a drag of any other object alone. Explosive and Burst call it before destroying their
// object, so that the player's drag does not go on with something that is gone.
void EndDragOf(GameObject& go)
{
    if (DragHost* drag = DragHost::dragTool; drag && drag->isDrag && drag->draggedObject == &go) drag->EndDrag();
}

/// What a person's main part wears (a limb is protected by the main part's clothes).
int PersonCloth(GameObject& part)
{
    const RobotHelper* helper = part.GetComponent<RobotHelper>();
    if (helper && helper->mainBrain) return zone_util::WornClothType(helper->mainBrain->gameObject());
    return zone_util::WornClothType(part);
}

/// Keeps an explosion's flames above the ground it bursts on, for the picture
/// only (the blast itself is untouched). A burst lying on the ground fans its
/// flames away from it from at least half a flame above it; one higher up but
/// within the flames' reach lets them slide along the ground instead of
/// sinking into it.
void KeepFlamesAboveGround(GameObject& effect)
{
    auto* flames = effect.GetComponent<ParticleSystem>();
    if (!flames) return;
    const int ground = LayerMask::GetMask({"Ground"});
    const float half = flames->startSize / 2;
    // Farthest a flame can get: top speed times lifetime, plus half its size. With speed 5, random
    // part 1, lifetime 0.5 and size 0.5 that is 6 * 0.5 + 0.25 = 3.25. Ground farther below than
    // this leaves the effect as it is.
    const float reach = (flames->startSpeed + std::abs(flames->startSpeedRandom)) * flames->startLifetime + half;
    const Vector2 at(effect.transform().position());
    const RaycastHit2D hit = Physics2D::Raycast(at, Vector2(0, -1), reach, ground);
    if (!hit) return;
    constexpr float kLyingOn = 1.f;  // a bomb this close above the ground bursts on it
    if (hit.distance <= kLyingOn) {
        const Vector2 n = hit.normal.sqrMagnitude() > 0 ? hit.normal.normalized() : Vector2(0, 1);
        // With half = 0.5, a burst 0.2 above the ground is moved to 0.5 off the surface, while one
        // at 0.8 stays where it is.
        const Vector2 origin = hit.distance < half ? hit.point + n * half : at;
        // The effect's up axis is turned onto the ground normal, hence the -90: flat ground with
        // normal (0, 1) gives 90 - 90 = 0, and a normal of (1, 0) gives -90.
        effect.transform().SetPositionAndRotation(Vector3(origin.x, origin.y, 0), std::atan2(n.y, n.x) * Mathf::Rad2Deg - 90);
        flames->shapeAngle = std::min(flames->shapeAngle, 90.f);
    } else {
        flames->collision = true;
        flames->collidesWith = ground;
        // No bounce and no lifetime loss make a flame slide on along the ground for its full life
        // after touching it.
        flames->bounce = 0;
        flames->lifetimeLoss = 0;
        flames->sendCollisionMessages = false;
    }
}

}  // namespace

// ---- BombBehaviour -----------------------------------------------------------------

void BombBehaviour::Activate()
{
    if (isEnabled || explosived) return;
    isEnabled = true;
    armedAt_ = Time::time();
    // The first count falls one second after arming, not at once.
    nextTick_ = armedAt_ + 1;
    if (bombType == BombType::dynamite)
        if (ParticleSystem* fuse = fire.Get()) {
            fuse->gameObject().SetActive(true);
            fuse->Play();
        }
    // A pin that already has a body counts as thrown, so it is not thrown again.
    if (bombType == BombType::grenade)
        if (GameObject* pin = cotter.Get(); pin && !pin->GetComponent<Rigidbody2D>()) StartRoutine(ThrowPin());
}

Routine BombBehaviour::ThrowPin()
{
    GameObject* pin = cotter.Get();
    auto* body = pin->AddComponent<Rigidbody2D>();
    body->SetMass(0.02f);
    // The pin starts inside the grenade's outline, and without this the two would shove each other
    // apart. The pin is still parented at this point, so the second list can hold its own
    // colliders too, which is why a is compared with b.
    for (Collider2D* a : pin->GetComponentsInChildren<Collider2D>(true))
        for (Collider2D* b : gameObject().GetComponentsInChildren<Collider2D>(true))
            if (a != b) Physics2D::IgnoreCollision(a, b);
    const float sx = transform().localScale().x;
    // A grenade mirrored by a negative x scale throws its pin the other way.
    const float side = sx > 0 ? 1.f : (sx < 0 ? -1.f : 0.f);
    pin->transform().SetParent(nullptr, true);
    Destroy(pin, 5);
    // Destroying the pin after 5 s empties this reference and so ends the loop. Past the first
    // wait only locals and the static kPinForce may be used, because the grenade may no longer
    // exist.
    Ref<Rigidbody2D> pinBody(body);
    Ref<Transform> pinTransform(&pin->transform());
    // The pushing goes on while the pin lives (the grenade itself may be gone by then).
    while (Rigidbody2D* b = pinBody.Get()) {
        b->AddForce(pinTransform->right() * (kPinForce * side));
        co_await NextFrame();
    }
}

void BombBehaviour::ShowTime()
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(time));
    // Update calls this every frame, so the field lookup below runs only when the text changes.
    // The %g format writes 3 as "3" and 2.5 as "2.5".
    if (shownTime == text) return;
    shownTime = text;
    // The display can be any component type, so its text field is found by registered name. The
    // check for a string field is what makes the cast below valid.
    if (Component* display = timerText.Get(); display && display->type())
        if (const FieldInfo* f = display->type()->FindField("Text.text"_field); f && f->codec->kind == FieldKind::String)
            *static_cast<std::string*>(f->address(display)) = shownTime;
}

void BombBehaviour::Update()
{
    // Also runs before arming, so an idle timer bomb already shows its count.
    if (bombType == BombType::timer) ShowTime();
    if (!isEnabled || explosived) return;
    const float now = Time::time();
    if (bombType == BombType::timer) {
        // A long frame can owe several counts. With time 3, nextTick_ 11 and now 12.3, the counts
        // of 11 and 12 are both taken, leaving time 1 and nextTick_ 13. Adding 1 to nextTick_, not
        // to now, keeps the count from drifting.
        while (time > 0 && now >= nextTick_) {
            time -= 1;
            nextTick_ += 1;
        }
        if (time < 0) time = 0;
        ShowTime();
    } else if (now - armedAt_ >= time) {
        // For the other types time stays the whole fuse length until it has run out; zero then
        // triggers the shared check below. An activated mine follows this path too.
        time = 0;
    }
    if (time <= 0) {
        time = 0;
        Explosive();
    }
}

void BombBehaviour::OnTriggerEnter2D(Collider2D& other)
{
    // A mine needs no arming, as isEnabled is not looked at. Trigger colliders are only areas and
    // do not set it off.
    if (bombType != BombType::mine || explosived || other.isTrigger) return;
    Explosive();
}

void BombBehaviour::Explosive()
{
    // Bullets, fire, a chained blast and the bomb's own countdown can all arrive here; the first
    // one wins.
    if (explosived || gameObject().IsDestroying()) return;
    onExplosive.Invoke();
    explosived = true;
    ++explosions;
    ReportMission(MissionEvent::Exploded, gameObject().name);
    const Vector3 at = transform().position();
    if (GameObject* effect = particle.Get()) {
        _particle = Instantiate(effect, Vector3(at.x, at.y, 0), 0);
        _particle->name = effect->name;
        if (bombType != BombType::blackHole) KeepFlamesAboveGround(*_particle);
    }
    if (bombType == BombType::blackHole) {
        // The attractor is an object of its own because it has to outlast the bomb, which is
        // destroyed at the end of this call.
        GameObject* h = GameObject::Create("hole radius");
        h->layer = 2;
        h->transform().SetPosition(Vector3(at.x, at.y, 0));
        auto* pull = h->AddComponent<PointEffector2D>();
        // A negative magnitude makes the effector pull towards its centre.
        pull->forceMagnitude = -force;
        auto* area = h->AddComponent<CircleCollider2D>();
        area->isTrigger = true;
        area->usedByEffector = true;
        area->radius = radius;
        hole = h;
        pointEffector = pull;
        Destroy(h, kHoleSeconds);
        if (_particle) Destroy(_particle.Get(), kHoleSeconds);
    } else if (GameObject* effect = _particle.Get()) {
        // Power charges and mines get 0 here, which means their effect keeps its own scale.
        const float scale = bombType == BombType::dynamite ? 2.f : bombType == BombType::grenade ? 1.f : bombType == BombType::timer ? 3.5f : 0.f;
        if (scale > 0) effect->transform().SetLocalScale(Vector3(scale, scale, scale));
    }
    // Every type gets this single outward push, the black hole included.
    Blast(Vector2(at.x, at.y));
    EndDragOf(gameObject());
    Destroy(&gameObject());
    if (sound) AudioManager::SpawnSource(at, sound);
}

void BombBehaviour::Blast(Vector2 at)
{
    // Scales the damage to breakables below. With dt 0.02, force 100, radius 4 and a horizontal
    // distance of 1, health drops by 0.02 * 100 * 3 * 1.5 = 9. A body whose centre lies beyond the
    // radius gets 0 through the max, not a gain in health.
    const float dt = Time::deltaTime();
    std::unordered_set<const Rigidbody2D*> pushed;
    for (Collider2D* c : Physics2D::OverlapCircleAll(at, radius)) {
        Rigidbody2D* body = c ? c->attachedRigidbody() : nullptr;
        // A body with several colliders turns up once per collider; the set makes sure it is
        // pushed and damaged once.
        if (!body || !pushed.insert(body).second) continue;
        GameObject& go = body->gameObject();
        if (&go == &gameObject() || go.IsDestroying()) continue;
        const Vector2 p = body->position();
        // The push grows with the distance inside the radius; what one blast gives a
        // light body is held to kMaxBlastSpeed, so hands and shards do not turn into bullets.
        Vector2 push = (p - at) * (force * 1.5f);
        if (body->bodyType == RigidbodyType2D::Dynamic && body->mass > 0) {
            // A force held for one physics step changes speed by force * step / mass, solved here
            // for kMaxBlastSpeed. For mass 1 and a 0.02 s step the limit is 500, so a push of 600
            // is cut to 500 with its direction kept.
            const float most = body->mass * kMaxBlastSpeed / Time::fixedDeltaTime();
            if (push.magnitude() > most) push = push.normalized() * most;
        }
        body->AddForce(push);

        // Protective clothing spares a person the damage and tearing below but not the push above.
        // The timer bomb ignores it.
        if (bombType != BombType::timer && go.GetComponent<RagdollPart>() && PersonCloth(go) == zone_util::kBlastClothType) continue;
        // Closer is harder on both sides of the bomb (the horizontal distance counts).
        if (auto* breakable = go.GetComponent<DestructionBehaviour>())
            breakable->health -= dt * force * std::max(0.f, radius - std::fabs(p.x - at.x)) * 1.5f;
        if ((p - at).magnitude() < kTearDistance) {
            // Only joints that have a finite break force are removed.
            if (auto* joint = go.GetComponent<Joint2D>(); joint && joint->breakForce < Joint2D::kUnbreakable) Destroy(joint);
            if (auto* part = go.GetComponent<RagdollPart>(); part && part->enabled()) {
                if (auto* living = go.GetComponent<LivingBehaviour>()) living->health = -1;
                if (part->haveJoint) {
                    // Ten bombs among people tear hundreds of limbs in one frame: only the first
                    // few tears of a frame spray, the rest tear without their effect.
                    if (Time::frameCount() != tearFrame_) {
                        // The counter is static, so all bombs exploding in the same frame share
                        // one allowance.
                        tearFrame_ = Time::frameCount();
                        tearsThisFrame_ = 0;
                    }
                    // From the 17th tear of a frame on, the effect is dropped, and this has to
                    // happen before BreakJoint.
                    if (++tearsThisFrame_ > kTearSpraysPerFrame) part->tearParticle.Reset();
                    part->BreakJoint();
                }
                part->DisablePart();
            }
        }
        if (auto* other = go.GetComponent<BombBehaviour>(); other && other != this && !other->explosived && !other->chained_) {
            // Marks the bomb so that a second blast within the delay does not schedule it again.
            // Bombs that were never armed are set off as well.
            other->chained_ = true;
            other->Invoke("BombBehaviour.Explosive"_op, kChainDelay);
        }
    }
}

void BombBehaviour::Describe(TypeBuilder<BombBehaviour>& t)
{
    t.Field("isEnabled", &BombBehaviour::isEnabled);
    t.Field("bombType", &BombBehaviour::bombType);
    t.Field("force", &BombBehaviour::force);
    t.Field("time", &BombBehaviour::time);
    t.Field("radius", &BombBehaviour::radius);
    t.Field("particle", &BombBehaviour::particle);
    t.Field("sound", &BombBehaviour::sound);
    t.Field("debug", &BombBehaviour::debug);
    t.Field("fire", &BombBehaviour::fire);
    t.Field("cotter", &BombBehaviour::cotter);
    t.Field("timerText", &BombBehaviour::timerText);
    t.Field("shownTime", &BombBehaviour::shownTime);
    t.Field("pointEffector", &BombBehaviour::pointEffector);
    t.Field("onExplosive", &BombBehaviour::onExplosive);
    t.Operation("Activate", &BombBehaviour::Activate);
    // Blast schedules this operation as "BombBehaviour.Explosive", so a new name here has to be
    // changed there too.
    t.Operation("Explosive", &BombBehaviour::Explosive);
}

// ---- FireworkBehaviour -------------------------------------------------------------

void FireworkBehaviour::Activate()
{
    if (isEnabled) return;
    isEnabled = true;
    litAt_ = Time::time();
    if (start) AudioManager::SpawnSource(transform().position(), start);
}

void FireworkBehaviour::Update()
{
    // Without the time-scale check, every frame of a pause would add thrust while no flight time
    // passes.
    if (!isEnabled || burst_ || Time::timeScale() == 0) return;
    if (!rb) rb = gameObject().GetComponent<Rigidbody2D>();
    if (Rigidbody2D* body = rb.Get()) {
        // Thrust follows the current up axis, so a firework that tips over flies sideways. Without
        // a body it stays put but still bursts on time.
        body->AddForce(transform().up() * force);
    }
    if (GameObject* trail = particles.Get(); trail && !trail->activeSelf()) trail->SetActive(true);
    if (Time::time() - litAt_ >= explosiveTime) Burst();
}

void FireworkBehaviour::Burst()
{
    // Keeps Update from thrusting or bursting again. Nothing here pushes or damages other objects.
    burst_ = true;
    ReportMission(MissionEvent::Value, "Firework");
    EndDragOf(gameObject());
    const Vector3 at = transform().position();
    if (GameObject* effect = explosiveParticle.Get()) {
        GameObject* e = Instantiate(effect, Vector3(at.x, at.y, 0), 0);
        e->name = effect->name;
        KeepFlamesAboveGround(*e);
    }
    if (explosive) AudioManager::SpawnSource(at, explosive);
    Destroy(&gameObject());
}

void FireworkBehaviour::Describe(TypeBuilder<FireworkBehaviour>& t)
{
    t.Field("isEnabled", &FireworkBehaviour::isEnabled);
    t.Field("force", &FireworkBehaviour::force);
    t.Field("explosiveTime", &FireworkBehaviour::explosiveTime);
    t.Field("particles", &FireworkBehaviour::particles);
    t.Field("explosiveParticle", &FireworkBehaviour::explosiveParticle);
    t.Field("start", &FireworkBehaviour::start);
    t.Field("explosive", &FireworkBehaviour::explosive);
    t.Field("rb", &FireworkBehaviour::rb);
    t.Operation("Activate", &FireworkBehaviour::Activate);
}

// ---- CannonBehaviour -------------------------------------------------------------------

void CannonBehaviour::Awake() { canShoot = true; }

void CannonBehaviour::Activate()
{
    // Shots are refused until Retract sets canShoot again, kPushSeconds later.
    if (!canShoot) return;
    canShoot = false;
    if (ParticleSystem* smoke = particles.Get()) smoke->Play();
    if (GameObject* p = pusher.Get()) {
        p->SetActive(true);
        // The ball in the barrel is shot out along the barrel.
        if (auto* box = p->GetComponent<BoxCollider2D>(); box && shotImpulse > 0) {
            const Vector3 c = p->transform().position();
            const Vector3 s = p->transform().lossyScale();
            const Vector2 right = transform().right();
            // Scale does not turn the right axis, so a mirrored cannon needs its direction
            // reversed by hand.
            const float side = transform().localScale().x < 0 ? -1.f : 1.f;
            std::unordered_set<const Rigidbody2D*> shot;
            Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
            // The area is twice the pusher's width, to catch a ball just in front of it: size 1 at
            // scale 0.5 gives a width of 1, reaching 0.25 past each end. Taking absolute scales
            // keeps a mirrored cannon's box positive.
            for (Collider2D* hit : Physics2D::OverlapBoxAll(Vector2(c.x, c.y), Vector2(box->size.x * std::fabs(s.x) * 2, box->size.y * std::fabs(s.y)),
                                                            transform().eulerAngles().z)) {
                Rigidbody2D* body = hit ? hit->attachedRigidbody() : nullptr;
                if (!body || body == own || hit->isTrigger || !shot.insert(body).second) continue;
                // An impulse divides by mass: 10 N·s sends a 2 kg ball off 5 m/s faster.
                body->AddForce(right * (shotImpulse * side), ForceMode2D::Impulse);
            }
        }
    }
    // Started even when there is no pusher, as nothing else here makes the cannon ready again
    // after a shot.
    StartRoutine(Retract());
}

Routine CannonBehaviour::Retract()
{
    co_await WaitForSeconds(kPushSeconds);
    // Looked up again because the pusher may have been destroyed during the wait.
    if (GameObject* p = pusher.Get()) p->SetActive(false);
    canShoot = true;
}

void CannonBehaviour::Describe(TypeBuilder<CannonBehaviour>& t)
{
    t.Field("particles", &CannonBehaviour::particles);
    t.Field("pusher", &CannonBehaviour::pusher);
    t.Field("canShoot", &CannonBehaviour::canShoot);
    t.Field("shotImpulse", &CannonBehaviour::shotImpulse);
    t.Operation("Activate", &CannonBehaviour::Activate);
}

void RegisterExplosivesTypes()
{
    // The registered name starts with a small letter, unlike the C++ type.
    Registry::RegisterEnum<BombType>("bombType", {{"dynamite", BombType::dynamite}, {"grenade", BombType::grenade}, {"timer", BombType::timer},
                                                  {"blackHole", BombType::blackHole}, {"power", BombType::power}, {"mine", BombType::mine}});
    Registry::Register<BombBehaviour>("BombBehaviour");
    Registry::Register<FireworkBehaviour>("FireworkBehaviour");
    Registry::Register<CannonBehaviour>("CannonBehaviour");
}

}  // namespace plinthar
