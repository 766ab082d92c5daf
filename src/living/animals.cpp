/*
 * Moves chickens, pigs and wolves through physics and runs the chicken's cycle of laying, hatching
 * and growing up. Start caches components and launches routines for the slow events, while the
 * per-frame updates probe the surroundings and push the body. Chickens and pigs copy
 * LivingBehaviour's move flag into walk, so that flag decides whether they go. Wolves keep a
 * shared count from Awake to destruction, which lets the others dismiss a bump early when no wolf
 * exists. A wolf's touch, or its bite on a pig, leads to Flee, which raises the speed and
 * schedules BackSpeed.
 */
#include "living/animals.h"

#include <algorithm>
#include <cmath>

#include "core/world/global_vars.h"
#include "core/world/menu_rows.h"
#include "living/living_behaviour.h"
#include "platform/core/code_names.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

float AnimalAngle(float degrees)
{
    // fmod keeps the sign of its input, so negative results are lifted by 360: -30 gives 330 and
    // 725 gives 5. The righting code relies on this to tell a lean one way (below 180) from the
    // other (above it).
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

bool IsChicken(const GameObject& go) { return go.GetComponentInParent<ChickenBehaviour>() != nullptr; }

void TurnAnimal(GameObject& go) { ItemMirrors::Flip(go); }

namespace {

bool Paused() { return Time::timeScale() == 0; }

// An animal without a LivingBehaviour counts as alive, so it can still grow, lay and flee.
bool Alive(const LivingBehaviour* living) { return !living || !living->isDead(); }

/// Places the grown animal where the young one stands and removes the young one.
void GrowInto(Component& young, const GameObject* adult)
{
    if (!adult) {
        Log::Warning("\"" + young.gameObject().name + "\" has nothing to grow into and stays young");
        return;
    }
    Transform& t = young.transform();
    GameObject* grown = Instantiate(adult, t.position(), t.rotation());
    // The copied scale carries the facing as well as the size, since the sign of its x tells which
    // way an animal looks.
    if (grown) grown->transform().SetLocalScale(t.localScale());
    Destroy(&young.gameObject());
}

/// Wolves awake in the world. Every bump of a chicken or a pig asks whether a
/// wolf did it; with no wolf about, the answer needs no walk up the parts.
int& WolvesAbout()
{
    // Raised in the wolf's Awake and lowered in its destructor. If it fell to zero too early,
    // IsWolf would deny real wolves.
    static int count = 0;
    return count;
}

/// A wolf (or part of one) is behind `other`.
bool IsWolf(const GameObject* other)
{
    return other && WolvesAbout() > 0 && other->GetComponentInParent<WolfBehaviour>();
}

// The ground under an animal's feet and its bite are probed every frame; what
// lies ahead of it and prey around a wolf change slowly and are looked for a few
// times a second, each animal at its own moment so a herd spreads the work.
constexpr float kLookAheadSeconds = 0.1f;
constexpr float kLookAroundSeconds = 0.15f;
// The ground probe's neighbourhood: gathered this often, this much wider than the
// probe, and again at once when the chicken has gone half that far from where it
// was gathered, so only something thrown at it can go unseen for a moment.
constexpr float kNearFeetSeconds = 0.2f;
constexpr float kNearFeetMargin = 0.3f;

/// The first wait of a newly started animal: spread over `period` in eighths.
float FirstLook(float period)
{
    // The counter is shared by all callers, so successive requests get successive eighths: with a
    // period of 0.2 the waits run 0, 0.025, 0.05 and so on up to 0.175, then start again at 0.
    static unsigned next = 0;
    return period * float(next++ % 8) / 8;
}

/// Counts a wait down by this frame's time; true (and the wait starts over) when it is up.
bool LookNow(float& wait, float period)
{
    wait -= Time::deltaTime();
    if (wait > 0) return false;
    // Adding the period keeps the overshoot, so the rate holds: a wait of 0.02 and a frame of 0.03
    // leave -0.01, and with a period of 0.1 the next wait is 0.09. After a very long frame the
    // floor of 0 drops the missed looks instead of running them in a burst.
    wait = std::max(wait + period, 0.f);
    return true;
}

}  // namespace

// ---- chicken ----------------------------------------------------------------------

void ChickenBehaviour::Describe(TypeBuilder<ChickenBehaviour>& t)
{
    t.Field("currentVariable", &ChickenBehaviour::currentVariable);
    t.Field("gender", &ChickenBehaviour::gender);
    t.Field("small", &ChickenBehaviour::small);
    t.Field("maleChicken", &ChickenBehaviour::maleChicken);
    t.Field("femaleChicken", &ChickenBehaviour::femaleChicken);
    t.Field("walk", &ChickenBehaviour::walk);
    t.Field("living", &ChickenBehaviour::living);
    t.Field("overlapRadius", &ChickenBehaviour::overlapRadius);
    t.Field("overlapY", &ChickenBehaviour::overlapY);
    t.Field("checker", &ChickenBehaviour::checker);
    t.Field("canFlip", &ChickenBehaviour::canFlip_);
    t.Field("speed", &ChickenBehaviour::speed);
    t.Field("startSpeed", &ChickenBehaviour::startSpeed);
    t.Field("variables", &ChickenBehaviour::variables);
    t.Field("changeVariables", &ChickenBehaviour::changeVariables);
    t.Field("soundPitch", &ChickenBehaviour::soundPitch);
    t.Field("defaultSounds", &ChickenBehaviour::defaultSounds);
    t.Field("egg", &ChickenBehaviour::egg);
    t.Field("fleeSpeed", &ChickenBehaviour::fleeSpeed);
    t.Field("eggsLaid", &ChickenBehaviour::eggsLaid_);
    t.Operation("NextVariable", &ChickenBehaviour::NextVariable);
    // Flee schedules this operation by name, so the text here and there must match.
    t.Operation("BackSpeed", &ChickenBehaviour::BackSpeed);
}

void ChickenBehaviour::Awake()
{
    if (changeVariables && !variables.empty()) currentVariable = Random::RangeExclusive(0, int(variables.size()));
    ShowVariable();
}

void ChickenBehaviour::ShowVariable()
{
    // Recorded before the range check so that an index without a picture is tried once; otherwise
    // Update would see a difference and retry every frame.
    shownVariable_ = currentVariable;
    if (currentVariable < 0 || size_t(currentVariable) >= variables.size() || !variables[size_t(currentVariable)]) return;
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite = variables[size_t(currentVariable)];
}

void ChickenBehaviour::NextVariable()
{
    if (!changeVariables || variables.empty()) return;
    // The remainder wraps past the end and also pulls in an index that is too large: with 3
    // variants, 2 goes to 0 and 7 goes to 2. A negative index can leave a negative remainder, as
    // -5 leaves -1, and the next line turns that into 0.
    currentVariable = (currentVariable + 1) % int(variables.size());
    if (currentVariable < 0) currentVariable = 0;
    ShowVariable();
}

void ChickenBehaviour::Start()
{
    if (!living) living = GetComponent<LivingBehaviour>();
    aud_ = GetComponent<AudioSource>();
    rb_ = GetComponent<Rigidbody2D>();
    canFlip_ = true;
    // The base that Flee multiplies, taken once so that repeated frights do not build on each
    // other.
    startSpeed = speed;
    obstacleWait_ = FirstLook(kLookAheadSeconds);
    nearFeetWait_ = FirstLook(kNearFeetSeconds);
    // A chick only waits to grow. The egg is tested here, so one assigned after Start begins no
    // laying.
    if (!small) {
        StartRoutine(MakeSound());
        if (egg) StartRoutine(Lay());
    } else {
        StartRoutine(Increase());
    }
}

Routine ChickenBehaviour::MakeSound()
{
    for (;;) {
        co_await WaitForSeconds(Random::Range(8, 14));
        // Being disabled when a wait ends stops this routine for good, as Start alone launches it;
        // Lay instead skips that turn and goes on waiting.
        if (!enabled()) co_return;
        if (aud_ && !defaultSounds.empty() && defaultSounds[0]) {
            aud_->pitch = soundPitch;
            aud_->PlayOneShot(defaultSounds[0]);
        }
    }
}

Routine ChickenBehaviour::Increase()
{
    co_await WaitForSeconds(Random::Range(50, 74));
    if (!Alive(living.Get())) co_return;
    // Only the exact text "Male" picks the male; any other gender grows into the female.
    GrowInto(*this, gender == "Male" ? maleChicken.Get() : femaleChicken.Get());
}

Routine ChickenBehaviour::Lay()
{
    for (;;) {
        co_await WaitForSeconds(Random::Range(40, 80));
        if (!enabled() || !egg || !Alive(living.Get())) continue;
        // The egg drops just behind the hen, clear of her own body.
        const float back = transform().localScale().x >= 0 ? -0.25f : 0.25f;
        Vector3 at = transform().position();
        // A hen at x 2 drops the egg at 1.75 when facing right and at 2.25 when facing left.
        at.x += back;
        at.y -= 0.05f;
        if (Instantiate(egg.Get(), at, 0)) ++eggsLaid_;
    }
}

// Ends the hold that TryMove sets on meeting an obstacle. Without this second, a wall still within
// reach would turn the chicken again at the next look.
Routine ChickenBehaviour::CheckFlip()
{
    co_await WaitForSeconds(1);
    canFlip_ = true;
}

void ChickenBehaviour::Update()
{
    if (shownVariable_ != currentVariable) ShowVariable();  // a loaded save may have set it
    groundSteps_ = 0;
    // The move flag is the master: a change made to walk alone is overwritten here. isGrounded is
    // cleared first and raised below only when a Ground collider is found and the body can be
    // moved.
    if (living) {
        if (living->move != walk) walk = living->move;
        living->isGrounded = false;
    }
    const Vector3 p = transform().position();
    ProbeGround({p.x, p.y - overlapY});
    const std::vector<Collider2D*>& ground = ground_;
    // Counted down here and not in TryMove, which can run several times a frame. It stops once at
    // or below zero, so a chicken in the air has a look ready for its landing.
    if (obstacleWait_ > 0) obstacleWait_ -= Time::deltaTime();
    // The threshold counts every collider the probe found, whatever its tag. Below it the chicken
    // neither walks nor counts as grounded.
    if (ground.size() < 4) {
        // Knocked over, it no longer stands on its feet but still tries to get up.
        if (walk && !Paused() && rb_ && !rb_->isKinematic())
            for (Collider2D* c : ground)
                if (c->CompareTag("Ground")) {
                    RightItself();
                    break;
                }
        return;
    }
    for (Collider2D* c : ground) {
        if (!c->CompareTag("Ground")) continue;
        if (Paused() || !rb_ || rb_->isKinematic()) continue;
        // Runs once for each Ground collider, so two overlapping floor pieces under the feet
        // double the push for that frame.
        TryMove();
        ++groundSteps_;
        if (living) living->isGrounded = true;
    }
}

// Tests the exact circle each frame against a wider set gathered earlier, which spares a full
// physics query. The set is kept as Refs because colliders can vanish between gatherings.
void ChickenBehaviour::ProbeGround(Vector2 at)
{
    const bool due = LookNow(nearFeetWait_, kNearFeetSeconds);
    // The probe may drift 0.15 before a new gathering. Within that, its circle still lies inside
    // the gathered one with 0.15 to spare, so a collider that stayed put cannot be missed.
    const float drift = kNearFeetMargin / 2;
    // An empty set also forces a gathering, so a chicken falling towards the floor keeps looking
    // for it.
    if (due || nearFeet_.empty() || (at - nearFeetAt_).sqrMagnitude() > drift * drift) {
        Physics2D::OverlapCircleAll(at, overlapRadius + kNearFeetMargin, nearFeetLive_);
        nearFeet_.assign(nearFeetLive_.begin(), nearFeetLive_.end());
        nearFeetAt_ = at;
    } else {
        nearFeetLive_.clear();
        for (const Ref<Collider2D>& c : nearFeet_)
            if (Collider2D* live = c.Get()) nearFeetLive_.push_back(live);
    }
    Physics2D::OverlapCircleAmong(at, overlapRadius, nearFeetLive_, ground_);
}

void ChickenBehaviour::TryMove()
{
    const float dt = Time::deltaTime();
    if (walk) {
        Vector2 v = rb_->velocity();
        v.y += 0.5f;
        v.x += transform().localScale().x >= 0 ? speed * dt : -speed * dt;
        rb_->SetVelocity(v);
        RightItself();
    }
    if (!checker || !canFlip_ || obstacleWait_ > 0) return;
    // The wait is at most one frame below zero here, so adding the period keeps the rhythm, and a
    // second call in the same frame normally finds it positive and does not look again. Only a
    // frame longer than the period reaches the clamp.
    obstacleWait_ += kLookAheadSeconds;
    if (obstacleWait_ < 0) obstacleWait_ = 0;
    // The floor it stands on and zones it stands in are no obstacles; a wall is.
    Physics2D::OverlapCircleAll(checker->position(), 0.8f, ahead_);
    for (Collider2D* c : ahead_) {
        // IsChicken covers the animal's own body as well as the rest of the flock.
        if (c->isTrigger || c->gameObject().IsDestroying() || IsChicken(c->gameObject())) continue;
        if (std::find(ground_.begin(), ground_.end(), c) != ground_.end()) continue;
        if (rb_->isKinematic()) continue;
        // A standing chicken does not turn, yet the hold begins all the same.
        if (walk) TurnAnimal(gameObject());
        canFlip_ = false;
        StartRoutine(CheckFlip());
    }
}

void ChickenBehaviour::RightItself()
{
    const float a = AnimalAngle(rb_->rotation());
    // Leans of up to 10 degrees are left alone. At 30 the torque below is negative and at 300
    // positive, each turning the short way back to upright.
    if (!(a > 10 && a < 180) && !(a > 180 && a < 350)) return;
    const float dt = Time::deltaTime();
    rb_->SetVelocity(rb_->velocity() + Vector2(0, 5 * dt));
    rb_->AddTorque((a < 180 ? -200 : 200) * Time::fixedDeltaTime());
}

void ChickenBehaviour::Flee(const GameObject& threat)
{
    if (!Alive(living.Get())) return;
    const bool threatOnRight = threat.transform().position().x > transform().position().x;
    const bool facingRight = transform().localScale().x >= 0;
    // Equal values mean it faces the threat: with the wolf at x 5 and the chicken at x 3 looking
    // right, it turns; looking left, it already has its back to the wolf.
    if (threatOnRight == facingRight) TurnAnimal(gameObject());
    // Both flags are set because Update copies move over walk.
    if (living) living->move = true;
    walk = true;
    speed = startSpeed * fleeSpeed;
    // Dropping the pending call first gives a second bump its full three seconds, not cut short by
    // the earlier timer.
    CancelInvoke();
    Invoke("ChickenBehaviour.BackSpeed"_op, 3);
}

void ChickenBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    if (IsWolf(collision.gameObject)) Flee(*collision.gameObject);
}

// ---- pig --------------------------------------------------------------------------

void PigBehaviour::Describe(TypeBuilder<PigBehaviour>& t)
{
    t.Field("gender", &PigBehaviour::gender);
    t.Field("small", &PigBehaviour::small);
    t.Field("pig", &PigBehaviour::pig);
    t.Field("walk", &PigBehaviour::walk);
    t.Field("living", &PigBehaviour::living);
    t.Field("speed", &PigBehaviour::speed);
    t.Field("startSpeed", &PigBehaviour::startSpeed);
    t.Field("defaultSounds", &PigBehaviour::defaultSounds);
    t.Field("makeSound", &PigBehaviour::makeSound);
    t.Field("standMaterial", &PigBehaviour::standMaterial);
    t.Field("walkMaterial", &PigBehaviour::walkMaterial);
    t.Field("anim", &PigBehaviour::anim);
    t.Field("aud", &PigBehaviour::aud);
    t.Field("fleeSpeed", &PigBehaviour::fleeSpeed);
    t.Operation("StopWalk", &PigBehaviour::StopWalk);
    t.Operation("BackSpeed", &PigBehaviour::BackSpeed);
}

void PigBehaviour::SetSurface(const std::shared_ptr<PhysicsMaterial2D>& material)
{
    // Without a material the colliders keep the one they have.
    if (!material) return;
    for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->sharedMaterial = material;
}

// Changes grip and animation but not walk. To halt a pig, clear the move flag of its
// LivingBehaviour; Update then calls this.
void PigBehaviour::StopWalk()
{
    SetSurface(standMaterial);
    if (anim) anim->SetBool("Walk", false);
}

void PigBehaviour::StartWalk()
{
    SetSurface(walkMaterial);
    if (anim) anim->SetBool("Walk", true);
}

void PigBehaviour::Start()
{
    if (!living) living = GetComponent<LivingBehaviour>();
    rb_ = GetComponent<Rigidbody2D>();
    if (!anim) anim = GetComponent<Animator>();
    if (!aud) aud = GetComponent<AudioSource>();
    startSpeed = speed;
    // A piglet stays silent even with makeSound set; the adult that replaces it runs its own Start
    // and decides anew.
    if (small) StartRoutine(Increase());
    else if (makeSound) StartRoutine(MakeSound());
    // Update reacts only to changes, so a pig that begins by walking needs its surface and
    // animation set here.
    if (walk) StartWalk();
}

Routine PigBehaviour::MakeSound()
{
    for (;;) {
        co_await WaitForSeconds(Random::Range(8, 14));
        if (!enabled()) co_return;
        if (aud && !defaultSounds.empty() && defaultSounds[0]) aud->PlayOneShot(defaultSounds[0]);
    }
}

Routine PigBehaviour::Increase()
{
    co_await WaitForSeconds(Random::Range(50, 74));
    if (!Alive(living.Get())) co_return;
    GrowInto(*this, pig.Get());
}

void PigBehaviour::Update()
{
    // Acting only on a change avoids rewriting the materials and the animator each frame. Without
    // a LivingBehaviour, walk keeps the value it was given.
    if (!living || walk == living->move) return;
    walk = living->move;
    if (walk) StartWalk();
    else StopWalk();
}

void PigBehaviour::FixedUpdate()
{
    // It trots by pushing off whatever it touches, once for each thing touched.
    const int touching = rb_ ? rb_->TouchingPairCount() : 0;
    // Any contact counts, a wall or another animal as much as the floor.
    if (living) living->isGrounded = touching > 0;
    // Without a body, touching is 0, so the first test also guards the use of rb_ at the end of
    // the line.
    if (!touching || !walk || Paused() || rb_->isKinematic()) return;
    // Rounding leaves a whole factor with the sign of the facing: 0.9 gives 1 and -1.2 gives -1.
    const float side = float(Mathf::RoundToInt(transform().localScale().x));
    // With speed 100, facing left, a step of 0.02 and three contacts, the force is 100 * -1 * 0.02
    // * 3 = -6 along the body's own right axis, so a tilted pig pushes along its tilt.
    rb_->AddForce(transform().right() * (speed * side * Time::fixedDeltaTime() * float(touching)));
}

void PigBehaviour::Flee(const GameObject& threat)
{
    if (!Alive(living.Get())) return;
    const bool threatOnRight = threat.transform().position().x > transform().position().x;
    const bool facingRight = transform().localScale().x >= 0;
    if (threatOnRight == facingRight) TurnAnimal(gameObject());
    // walk is left alone on purpose of the order: Update sees it differ from move and calls
    // StartWalk, which sets the walking surface and animation. Setting walk here would hide the
    // change.
    if (living) living->move = true;
    speed = startSpeed * fleeSpeed;
    CancelInvoke();
    Invoke("PigBehaviour.BackSpeed"_op, 4);
}

void PigBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    if (IsWolf(collision.gameObject)) Flee(*collision.gameObject);
}

// ---- wolf -------------------------------------------------------------------------

void WolfBehaviour::Describe(TypeBuilder<WolfBehaviour>& t)
{
    t.Field("grounded", &WolfBehaviour::grounded);
    t.Field("canFlip", &WolfBehaviour::canFlip_);
    t.Field("checker", &WolfBehaviour::checker);
    t.Field("overlapRadius", &WolfBehaviour::overlapRadius);
    t.Field("overlapY", &WolfBehaviour::overlapY);
    t.Field("overlapChecker", &WolfBehaviour::overlapChecker);
    t.Field("mouthTransform", &WolfBehaviour::mouthTransform);
    t.Field("leftLeg", &WolfBehaviour::leftLeg);
    t.Field("rightLeg", &WolfBehaviour::rightLeg);
    t.Field("biteDamage", &WolfBehaviour::biteDamage);
    t.Field("sightRange", &WolfBehaviour::sightRange);
    t.Field("defaultSounds", &WolfBehaviour::defaultSounds);
    t.Field("chickensEaten", &WolfBehaviour::eaten_);
    t.Field("bites", &WolfBehaviour::bites_);
}

WolfBehaviour::~WolfBehaviour()
{
    // Only a wolf that was counted is taken off, so one destroyed before its Awake does not lower
    // the count.
    if (counted_) --WolvesAbout();
}

void WolfBehaviour::Awake()
{
    if (!counted_) ++WolvesAbout();
    counted_ = true;
}

void WolfBehaviour::Start()
{
    rb_ = GetComponent<Rigidbody2D>();
    canFlip_ = true;
    obstacleWait_ = FirstLook(kLookAheadSeconds);
    sightWait_ = FirstLook(kLookAroundSeconds);
    StartRoutine(Move());
}

bool WolfBehaviour::OwnCollider(const Collider2D& c) const
{
    // The climb starts at the collider's own transform, so colliders on the body count as well as
    // those on child parts such as legs.
    const Transform* t = &c.transform();
    for (; t; t = t->parent())
        if (t == &transform()) return true;
    return false;
}

// Turns for obstacles and for prey both come through here, so one shared hold of a second keeps
// the two from swinging the wolf back and forth.
void WolfBehaviour::Turn()
{
    TurnAnimal(gameObject());
    canFlip_ = false;
    StartRoutine(CheckFlip());
}

Routine WolfBehaviour::CheckFlip()
{
    co_await WaitForSeconds(1);
    canFlip_ = true;
}

Routine WolfBehaviour::BiteCooldown()
{
    co_await WaitForSeconds(1);
    canBite_ = true;
}

void WolfBehaviour::Update()
{
    if (!rb_) return;
    // Bite: a chicken in the mouth is eaten at once; anything else living is wounded.
    if (mouthTransform) {
        const Vector2 mouth = mouthTransform->position();
        Physics2D::OverlapCircleAll(mouth, 0.5f, mouth_);
        for (Collider2D* c : mouth_) {
            if (OwnCollider(*c) || c->IsDestroying() || c->gameObject().IsDestroying()) continue;
            GameObject& prey = c->gameObject();
            // Chickens are handled before the cooldown test, so a wolf can eat them while it still
            // has to wait to bite anything else.
            if (auto* chicken = prey.GetComponentInParent<ChickenBehaviour>()) {
                GameObject& body = chicken->gameObject();
                // Several colliders of one chicken can lie in the mouth, so the chicken's root
                // object is tested too, to eat and count it once.
                if (body.IsDestroying()) continue;
                // Type and operation are found by name. If the component is missing or the call
                // returns false, the body is destroyed directly.
                if (Component* breaker = body.GetComponent("DestructionBehaviour"_type); breaker && Registry::Invoke(breaker, "DestructionBehaviour.Destroy"_op)) {
                } else {
                    Destroy(&body);
                }
                ++eaten_;
                continue;
            }
            if (!canBite_) continue;
            auto* living = prey.GetComponentInParent<LivingBehaviour>();
            if (!living || living->isDead()) continue;
            living->CreateWound(mouth, biteDamage, true);
            ++bites_;
            if (!defaultSounds.empty() && defaultSounds[0])
                if (auto* aud = GetComponent<AudioSource>()) aud->PlayOneShot(defaultSounds[0]);
            // The pig is told directly, because the bite is a probe around the mouth and need not
            // come with a collision.
            if (auto* pig = prey.GetComponentInParent<PigBehaviour>()) pig->Flee(gameObject());
            canBite_ = false;
            StartRoutine(BiteCooldown());
        }
    }
    // Ground: keep `grounded` and right the body while it stands on something.
    const Vector3 base = overlapChecker ? overlapChecker->position() : transform().position();
    // Its own legs swinging into the probe are not something to stand on.
    std::vector<Collider2D*>& ground = ground_;
    Physics2D::OverlapCircleAll({base.x, base.y - overlapY}, overlapRadius, ground);
    std::erase_if(ground, [this](Collider2D* c) { return OwnCollider(*c); });
    if (!ground.empty()) {
        // Once set, grounded holds while the probe touches anything foreign, tagged or not:
        // stepping from the floor onto an untagged crate keeps it true, and only an empty probe
        // clears it.
        for (Collider2D* c : ground)
            if (c->CompareTag("Ground")) grounded = true;
        if (grounded) {
            const float a = AnimalAngle(rb_->rotation());
            const float step = Time::fixedDeltaTime();
            // At a fixed step of 0.02 the lift is 35 * 0.02 = 0.7 and the torque 1, signed to turn
            // back the shorter way.
            if (a > 10 && a < 180) {
                rb_->SetVelocity(rb_->velocity() + Vector2(0, 35 * step));
                rb_->AddTorque(-50 * step);
            } else if (a > 180 && a < 350) {
                rb_->SetVelocity(rb_->velocity() + Vector2(0, 35 * step));
                rb_->AddTorque(50 * step);
            }
        }
    } else {
        grounded = false;
    }
    // Obstacles ahead turn it round; its own body, the floor and zones do not.
    const bool lookAhead = LookNow(obstacleWait_, kLookAheadSeconds);
    // The timer has already advanced, so a look that falls due during the hold is dropped, not
    // saved for later.
    if (checker && canFlip_ && lookAhead) {
        // The point test below reaches 1.5 under the foot probe: with base.y 2 and overlapY 0.5 it
        // asks about y 0. A floor deep enough to contain that point is recognised before the wolf
        // lands on it.
        Physics2D::OverlapCircleAll(checker->position(), 0.8f, ahead_);
        for (Collider2D* c : ahead_) {
            if (c->isTrigger || OwnCollider(*c) || c->gameObject().IsDestroying()) continue;
            // The floor it stands on, or lands on after a leap, is no obstacle; a wall is.
            if (c->CompareTag("Ground") && (std::find(ground.begin(), ground.end(), c) != ground.end() ||
                                            c->OverlapPoint({base.x, base.y - overlapY - 1.5f})))
                continue;
            if (c->gameObject().GetComponentInParent<LivingBehaviour>()) continue;  // prey is chased, not avoided
            Turn();
        }
    }
    // LookNow stands first so that its clock also runs during the hold. A turn made just above has
    // cleared canFlip_, so prey cannot reverse it in the same frame.
    if (LookNow(sightWait_, kLookAroundSeconds) && canFlip_) LookForPrey();
}

void WolfBehaviour::LookForPrey()
{
    // Prey behind the wolf and within sight makes it turn round to chase.
    const Vector3 p = transform().position();
    // The comparison is exact, so the wolf's x scale is expected to be 1 or -1.
    const bool facingRight = transform().localScale().x == 1;
    Physics2D::OverlapCircleAll(p, sightRange, sight_);
    for (Collider2D* c : sight_) {
        if (c->isTrigger || OwnCollider(*c) || c->gameObject().IsDestroying()) continue;
        GameObject& go = c->gameObject();
        auto* living = go.GetComponentInParent<LivingBehaviour>();
        if (!living || living->isDead()) continue;
        // Only chickens and pigs are chased, though the bite in Update can wound other living
        // bodies.
        if (!go.GetComponentInParent<ChickenBehaviour>() && !go.GetComponentInParent<PigBehaviour>()) continue;
        const float dx = go.transform().position().x - p.x;
        // Prey almost straight above or below is passed over, since its side would change with the
        // smallest shift.
        if (std::fabs(dx) < 0.3f) continue;
        if ((dx > 0) != facingRight) Turn();
        // The first prey that fits settles the look, even when no turn was needed; distances are
        // not compared.
        return;
    }
}

// Replaces each leg's velocity with the body's plus an offset, so call it after changing the body.
// With the body at (2, 1) and offsets 4 and -4, the legs get 6 and -2 sideways. rb_ must be set,
// which Move checks after its waits.
void WolfBehaviour::SetLegs(float leftAdd, float rightAdd)
{
    const Vector2 v = rb_->velocity();
    if (leftLeg) leftLeg->SetVelocity({v.x + leftAdd, v.y});
    if (rightLeg) rightLeg->SetVelocity({v.x + rightAdd, v.y});
}

// Leaps in three pushes 0.05 seconds apart: up, forward with the legs driven apart, and forward
// again with their offsets swapped. At a fixed step of 0.02 each push adds 200 * 0.02 = 4.
Routine WolfBehaviour::Move()
{
    co_await WaitForSeconds(Random::Range(0.5f, 1.0f));
    for (;;) {
        // Hop.
        while (!grounded || !rb_) co_await WaitForSeconds(Random::Range(0.5f, 1.0f));
        const float step = Time::fixedDeltaTime();
        rb_->SetVelocity(rb_->velocity() + Vector2(0, 200 * step));
        co_await WaitForSeconds(0.05);
        // The body may be gone after any wait, so it is tested again; the top of the loop then
        // waits until there is one.
        if (!rb_) continue;
        // Stride.
        const bool right = transform().localScale().x == 1;
        // The facing is read once for both stride and push, so a turn between them does not split
        // the leap.
        const float s = right ? 1.0f : -1.0f;
        rb_->SetVelocity(rb_->velocity() + Vector2(s * 200 * step, 0));
        SetLegs(s * 200 * step, -s * 200 * step);
        co_await WaitForSeconds(0.05);
        if (!rb_) continue;
        // Push.
        if (right) {
            rb_->SetVelocity(rb_->velocity() + Vector2(200 * step, 0));
            SetLegs(-200 * step, 200 * step);
        } else {
            rb_->SetVelocity(rb_->velocity() + Vector2(-200 * step, 0));
            SetLegs(200 * step, -200 * step);
        }
        co_await WaitForSeconds(Random::Range(0.5f, 1.0f));
    }
}

// ---- egg --------------------------------------------------------------------------

void EggBehaviour::Describe(TypeBuilder<EggBehaviour>& t) { t.Field("hatchSeconds", &EggBehaviour::hatchSeconds_); }

void EggBehaviour::Start() { StartRoutine(Hatch()); }

Routine EggBehaviour::Hatch()
{
    hatchSeconds_ = Random::Range(30, 59);
    co_await WaitForSeconds(hatchSeconds_);
    GlobalVars* vars = GlobalVars::Instance.Get();
    // The GlobalVars item is preferred; the template serves when there is no GlobalVars or it
    // lacks the chick.
    GameObject* chick = vars ? vars->FindItem("SmallChicken") : nullptr;
    if (!chick) chick = Templates::Find("SmallChicken");
    if (!chick) {
        Log::Warning("An egg found no \"SmallChicken\" to hatch and stays an egg");
        co_return;
    }
    // Rotation 0 stands the chick upright however the egg has rolled.
    Instantiate(chick, transform().position(), 0);
    Destroy(&gameObject());
}

void RegisterAnimalTypes()
{
    // These names form the first half of operation names such as "PigBehaviour.BackSpeed" used in
    // Flee, so both must change together.
    Registry::Register<ChickenBehaviour>("ChickenBehaviour");
    Registry::Register<PigBehaviour>("PigBehaviour");
    Registry::Register<WolfBehaviour>("WolfBehaviour");
    Registry::Register<EggBehaviour>("EggBehaviour");
}

}  // namespace plinthar
