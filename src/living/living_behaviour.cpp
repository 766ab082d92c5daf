/*
 * Holds the life of one body or body part: health, oxygen, blood, sickness and the marks left on
 * it. Impacts, shocks, bleeding and sickness mainly lower health, and the next Run sees a value at
 * or below zero and does the work of dying, or of coming back once health is above zero again.
 * Wounds leave times in lists that Run plays out through Bleed, while sickness, blood loss, burns
 * and the shock cooldown are routines that wait on their own. Parts of one person are tied
 * together by mainBrain, whose death or removal kills them, and by humanHelper, which leads to the
 * shared HumanBehaviour.
 */
#include "living/living_behaviour.h"

#include <algorithm>

#include "core/world/game_hooks.h"
#include "core/world/world_state.h"
#include "living/human_behaviour.h"
#include "living/living_util.h"
#include "living/pose_state.h"
#include "living/ragdoll_part.h"
#include "living/robot_helper.h"
#include "living/timed_removal.h"
#include "platform/core/code_names.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/player_prefs.h"

namespace plinthar {

void SickChance::Describe(TypeBuilder<SickChance>& t)
{
    t.Field("sickness", &SickChance::sickness);
    t.Field("minChance", &SickChance::minChance);
    t.Field("maxChance", &SickChance::maxChance);
    // Holds the name of an operation, such as one registered for LivingBehaviour below; Init hands
    // it to Invoke to start the sickness.
    t.OperationNameField("voidName", &SickChance::voidName);
}

void LivingBehaviour::Describe(TypeBuilder<LivingBehaviour>& t)
{
    t.Field("controlIcon", &LivingBehaviour::controlIcon);
    t.Field("health", &LivingBehaviour::health);
    t.Field("oxygen", &LivingBehaviour::oxygen);
    t.Field("brain", &LivingBehaviour::brain);
    t.Field("decaySpeed", &LivingBehaviour::decaySpeed);
    t.Field("isAndroid", &LivingBehaviour::isAndroid);
    t.Field("canSick", &LivingBehaviour::canSick);
    t.Field("canMove", &LivingBehaviour::canMove);
    t.Field("injured", &LivingBehaviour::injured);
    t.Field("move", &LivingBehaviour::move);
    t.Field("head", &LivingBehaviour::head);
    t.Field("checkBloodCount", &LivingBehaviour::checkBloodCount);
    t.Field("antibiotics", &LivingBehaviour::antibiotics);
    t.Field("sicknessType", &LivingBehaviour::sicknessType);
    t.Field("sickChance", &LivingBehaviour::sickChance);
    t.Field("isZombie", &LivingBehaviour::isZombie);
    t.Field("isDissolving", &LivingBehaviour::isDissolving);
    t.Field("deadColor", &LivingBehaviour::deadColor);
    t.Field("zombieColor", &LivingBehaviour::zombieColor);
    t.Field("mouth", &LivingBehaviour::mouth);
    t.Field("blood", &LivingBehaviour::blood);
    t.Field("bruise", &LivingBehaviour::bruise);
    t.Field("burn", &LivingBehaviour::burn);
    t.Field("bloodParticle", &LivingBehaviour::bloodParticle);
    t.Field("electricityParticle", &LivingBehaviour::electricityParticle);
    t.Field("chickenpox", &LivingBehaviour::chickenpox);
    t.Field("rend", &LivingBehaviour::rend);
    t.Field("sneeze", &LivingBehaviour::sneeze);
    t.Field("cough", &LivingBehaviour::cough);
    t.Field("physicHealth", &LivingBehaviour::physicHealth);
    t.Field("damageMultiplier", &LivingBehaviour::damageMultiplier);
    t.Field("oxygenLostSpeed", &LivingBehaviour::oxygenLostSpeed);
    t.Field("oxygenAddSpeed", &LivingBehaviour::oxygenAddSpeed);
    t.Field("boneShowed", &LivingBehaviour::boneShowed);
    t.Field("humanHelper", &LivingBehaviour::humanHelper);
    t.Field("mainBrain", &LivingBehaviour::mainBrain);
    t.Field("parts", &LivingBehaviour::parts);
    t.Field("skeletSprite", &LivingBehaviour::skeletSprite);
    t.Field("eyes", &LivingBehaviour::eyes);
    t.Field("dissolveMaterial", &LivingBehaviour::dissolveMaterial);
    t.Field("dissolvingSpeed", &LivingBehaviour::dissolvingSpeed);
    t.Field("onDie", &LivingBehaviour::onDie);
    t.Field("onAlive", &LivingBehaviour::onAlive);
    t.Field("isGrounded", &LivingBehaviour::isGrounded);
    t.Field("haveBlood", &LivingBehaviour::haveBlood_);
    t.Field("isDead", &LivingBehaviour::isDead_);
    t.Field("isDrowing", &LivingBehaviour::isDrowing);
    t.Field("electricityCooldown", &LivingBehaviour::electricityCooldown_);
    t.Field("chickenpoxCount", &LivingBehaviour::chickenpoxCount_);
    // ShowBone is overloaded, so the cast picks the version without arguments, which opens the
    // hole at the part's own position.
    t.Operation("ShowBone", static_cast<void (LivingBehaviour::*)()>(&LivingBehaviour::ShowBone));
    t.Operation("RipTheSkin", &LivingBehaviour::RipTheSkin);
    t.Operation("StartDissolving", &LivingBehaviour::StartDissolving);
    t.Operation("DeleteSprite", &LivingBehaviour::DeleteSprite);
    t.Operation("StartCold", &LivingBehaviour::StartCold);
    t.Operation("StartChickenpox", &LivingBehaviour::StartChickenpox);
    t.Operation("StartFlu", &LivingBehaviour::StartFlu);
    t.Operation("DeleteSickness", &LivingBehaviour::DeleteSickness);
    t.Operation("Jump", &LivingBehaviour::Jump);
    t.Operation("HumanoidWalk", &LivingBehaviour::HumanoidWalk);
}

void RegisterLivingBehaviourTypes()
{
    Registry::RegisterEnum<SicknessType>("SicknessType", {
        {"None", SicknessType::None}, {"Cold", SicknessType::Cold}, {"Pox", SicknessType::Pox},
        {"Flu", SicknessType::Flu}, {"Zombie", SicknessType::Zombie}});
    Registry::RegisterEnum<ShockType>("ShockType", {
        {"Small", ShockType::Small}, {"Medium", ShockType::Medium}, {"Big", ShockType::Big}});
    Registry::Register<SickChance>("SickChance");
    Registry::Register<SkinLayer>("SkinLayer");
    Registry::Register<LivingBehaviour>("LivingBehaviour");
}

// ---- creation and the frame step ---------------------------------------------------

void LivingBehaviour::Awake()
{
    // A campaign level keeps its creatures where the level put them.
    if (living_util::IsCampaign()) move = false;
    rb_ = GetComponent<Rigidbody2D>();
    if (!rend) rend = GetComponent<SpriteRenderer>();
    if (!humanHelper) humanHelper = GetComponent<RobotHelper>();
    // Data names the brain by its object: take that object's first behaviour.
    if (auto* t = dynamic_cast<Transform*>(brain.Get())) {
        // Transforms are skipped, as the brain must be something Run can switch on and off. If the
        // object holds nothing else, brain ends up null and Run leaves out its brain steps.
        Component* pick = nullptr;
        for (const auto& c : t->gameObject().components())
            if (!dynamic_cast<Transform*>(c.get())) { pick = c.get(); break; }
        brain = pick;
    }
    haveBlood_ = true;
}

void LivingBehaviour::Init()
{
    if (canSick) {
        // One roll is shared by all bands, and both ends of a band count. With n = 40, bands 1 to
        // 50 and 30 to 60 both match: both starters are invoked, but sicknessType is that of the
        // second. The first sickness loop then ends after one round, because it tests the type at
        // the end of each round.
        const int n = Random::Range(0, 99) + 1;
        // Every matching band runs its starter; the last match decides the type.
        for (const SickChance& c : sickChance) {
            if (n < c.minChance || n > c.maxChance) continue;
            sicknessType = c.sickness;
            if (!c.voidName.empty()) {
                sickVoidName_ = c.voidName;
                Invoke(c.voidName);
            }
        }
    }
    // Runs whether or not a band matched, so the whole person gets this part's current type, which
    // may be None.
    if (humanHelper && humanHelper->human) humanHelper->human->SickParts(sicknessType);
}

void LivingBehaviour::Run()
{
    // The order below matters: the main part's death comes first so that a part killed by it goes
    // through the death branch in this same call, and Bleed comes last, so a part that bleeds to
    // death is handled as dead in the next call.
    const float dt = Time::deltaTime();

    // The death of the main part kills every part of the body, and so does its
    // removal (deleted, destroyed, or its living state taken away): a body
    // never lives on without its main part.
    if (health > 0) {
        LivingBehaviour* main = mainBrain.Get();
        // WasSet tells a part whose main part has gone from a creature that never had one; only
        // the first is killed here.
        if ((main && main->health <= 0) || (!main && mainBrain.WasSet())) {
            health = -10;
            if (RobotHelper* helper = humanHelper.Get(); helper && helper->human) helper->human->AddTorn(&gameObject());
        }
    }

    // Looked up only when a fade or a tint needs it, so a null sprite below means either that no
    // picture work is due or that there is no renderer.
    SpriteRenderer* sprite = (isDissolving || isZombie || health <= 0) ? rend.Get() : nullptr;
    if (isDissolving && sprite) {
        Material& m = sprite->GetMaterialInstance();
        // The fade falls by dissolvingSpeed a second: from 1 at a speed of 0.5 the picture takes
        // two seconds to dissolve.
        const float fade = m.GetFloat("_Fade") - dissolvingSpeed * dt;
        m.SetFloat("_Fade", fade);
        if (fade <= 0) isDissolving = false;
    }

    if (isZombie && sprite && sprite->color != zombieColor)
        sprite->color = Color::Lerp(sprite->color, zombieColor, Mathf::Clamp01(dt * 0.2f));

    Component* mind = brain.Get();
    if (health <= 0) {
        // The brain's enabled flag marks the moment of death: it is switched off here, so onDie
        // fires once, and not again until the living branch below has switched the brain back on.
        if (mind && mind->enabled()) {
            mind->SetEnabled(false);
            if (Rigidbody2D* body = rb_.Get()) {
                body->SetDrag(0);
                body->SetAngularDrag(0);
            }
            onDie.Invoke();
            if (Component* audio = gameObject().GetComponent("AudioSource"_type)) Registry::Invoke(audio, "AudioSource.Stop"_op);
        }
        if (sprite && sprite->color != deadColor)
            sprite->color = Color::Lerp(sprite->color, deadColor, Mathf::Clamp01(decaySpeed * dt));
        // isDead_ lets one death start one LostBlood routine, however many steps the part stays
        // dead.
        if (!isDead_) {
            StartRoutine(LostBlood());
            isDead_ = true;
        }
        // Kills elsewhere set health to -10. Bringing it back to 0 means that later healing counts
        // from zero and not from the depth of the damage.
        if (health != 0) health = 0;
    } else {
        // Oxygen runs out first and only then does health fall, by 10 a second, so a part with 100
        // health lasts about ten seconds more. Out of the water oxygen climbs back until it
        // reaches 100.
        if (isDrowing) {
            if (oxygen > 0) oxygen -= oxygenLostSpeed * dt;
            else health -= 10 * dt;
        } else if (oxygen < 100) {
            oxygen += oxygenAddSpeed * dt;
        }
        if (mind) {
            if (!mind->enabled()) mind->SetEnabled(true);
            // Set again on every living step, so a LostBlood wait left over from an earlier death
            // cannot leave a revived part with a brain bloodless for longer than one step.
            haveBlood_ = true;
        }
        // Clearing isDead_ first makes onAlive fire once per revival and lets a later death start
        // LostBlood afresh.
        if (isDead_) {
            isDead_ = false;
            onAlive.Invoke();
        }
    }

    if (antibiotics > 0) {
        // The cure takes effect 3.5 seconds later. The dose is used up at once, even when the part
        // is not sick, so one dose does not ask for a cure on every step.
        if (sicknessType != SicknessType::None) Invoke("LivingBehaviour.DeleteSickness"_op, 3.5f);
        antibiotics = 0;
    }
    if (bleeding_) Bleed();
}

void LivingBehaviour::OnDestroy()
{
    living_util::StopControlOf(this);
}

Routine LivingBehaviour::LostBlood()
{
    // For 16 seconds a dead part can still be wounded and bruised; after that CreateWound and
    // CreateBruise return early.
    co_await WaitForSeconds(16);
    haveBlood_ = false;
}

// ---- impacts, wounds and bruises ---------------------------------------------------

void LivingBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    // With physicHealth at 10, a speed of 5 or less leaves nothing, 7 leaves a bruise and 12
    // leaves a wound mark; exactly 10 still counts as a bruise.
    const float s = collision.relativeVelocity.magnitude();
    // A soft touch leaves no mark: the mark's place is worked out only for a knock.
    if (!collision.collider || s <= physicHealth * 0.5f) return;
    const Vector2 point = collision.collider->ClosestPoint(transform().position());
    if (s > physicHealth) {
        if (!boneShowed) CreateWound(point, float(Random::Range(10, 19)), false);
    } else if (s > physicHealth * 0.5f && !boneShowed && bruise) {
        CreateBruise(point, float(Random::Range(5, 9)), false);
    }
}

GameObject* LivingBehaviour::PlaceMark(const GameObject* mark, Vector3 position, bool attach)
{
    // A missing template gives null, so callers must test the result unless they have already
    // tested the template.
    if (!mark) return nullptr;
    GameObject* go = Instantiate(mark, Vector3(position.x, position.y, 0), 0);
    go->name = mark->name;
    // The mark takes the part's sorting order, on inactive children too, so that it is drawn on
    // the same level as the part it sits on.
    if (rend)
        for (SpriteRenderer* r : go->GetComponentsInChildren<SpriteRenderer>(true)) r->sortingOrder = rend->sortingOrder;
    if (attach) go->transform().SetParent(&transform(), true);
    return go;
}

void LivingBehaviour::AddDecal(GameObject* mark)
{
    living_util::AddDecal(mark);
}

namespace {

/// Wound marks one part keeps before moving its oldest to a new wound.
constexpr size_t kWoundsPerPart = 8;
/// Blood sprays playing at once in a world; a new one restarts the oldest.
constexpr size_t kLiveBloodSprays = 32;

/// The world's blood sprays, oldest first. A spray is kept when its drops are
/// gone, and a new wound restarts the oldest once there are enough of them, so
/// a burst of fire makes and removes no objects and simulates a bounded number
/// of drops.
struct BloodSprays {
    // The two lists run in parallel: entry i of one belongs to entry i of the other, so each
    // insert and erase must be done on both.
    std::vector<Ref<GameObject>> sprays;
    // These pointers are only compared, never followed, so a template that has since been removed
    // does no harm here.
    std::vector<const GameObject*> from;  // the template of each
};

void Restart(GameObject& spray, Vector3 at, float rotation)
{
    spray.transform().SetPositionAndRotation(at, rotation);
    // Stopped first: a spray still in its cycle would otherwise carry on past its burst.
    for (ParticleSystem* ps : spray.GetComponentsInChildren<ParticleSystem>(true)) {
        ps->Stop(true);
        ps->Play();
    }
}

// Gives a spray at the wanted place, either a restarted old one or a new copy. Taking one out of a
// full pool before adding one keeps the pool at 32 or fewer, and adding at the back keeps the
// longest-running spray at the front.
GameObject* SprayBlood(const GameObject& original, Vector3 at, float rotation)
{
    BloodSprays& pool = WorldState::Current().Part<BloodSprays>();
    // The index moves on only when nothing was erased, because an erase slides the next entry into
    // the same place.
    for (size_t i = 0; i < pool.sprays.size();) {
        if (!pool.sprays[i] || pool.sprays[i]->IsDestroying()) {  // removed with the debris, or the scene
            pool.sprays.erase(pool.sprays.begin() + long(i));
            pool.from.erase(pool.from.begin() + long(i));
        } else {
            ++i;
        }
    }
    GameObject* spray = nullptr;
    if (pool.sprays.size() >= kLiveBloodSprays) {
        spray = pool.sprays.front().Get();
        const GameObject* made = pool.from.front();
        pool.sprays.erase(pool.sprays.begin());
        pool.from.erase(pool.from.begin());
        // A spray can be reused only for the template it was copied from. One from another
        // template is destroyed, and a fresh copy takes its place in the pool.
        if (made == &original) Restart(*spray, at, rotation);
        else {
            Destroy(spray);
            spray = nullptr;
        }
    }
    if (!spray) {
        spray = Instantiate(&original, at, rotation);
        spray->name = original.name;
        // The pool decides when it goes, not the clock the template gives it.
        if (auto* clock = spray->GetComponent<TimedRemoval>()) DestroyImmediate(clock);
    }
    pool.sprays.emplace_back(spray);
    pool.from.push_back(&original);
    return spray;
}

}  // namespace

// Returns false only when the part has no wound template; CreateWound then skips the spray and the
// damage as well.
bool LivingBehaviour::MarkWound(Vector2 point)
{
    if (!blood) return false;
    wounds_.erase(std::remove_if(wounds_.begin(), wounds_.end(),
                                 [this](const Ref<GameObject>& w) {
                                     return !w || w->IsDestroying() || w->transform().parent() != &transform();  // trimmed, or taken off
                                 }),
                  wounds_.end());
    if (wounds_.size() >= kWoundsPerPart) {
        // Taken before the erase, which removes the list's reference but not the object. The mark
        // goes back in at the end, so the ninth wound takes over the first one's mark and the
        // tenth the second's.
        GameObject* moved = wounds_.front().Get();
        wounds_.erase(wounds_.begin());
        // Keeps the mark's own depth and changes only x and y.
        moved->transform().SetPosition(Vector3(point.x, point.y, moved->transform().position().z));
        wounds_.emplace_back(moved);
        return true;
    }
    GameObject* mark = PlaceMark(blood.Get(), point, false);
    AddDecal(mark);
    mark->transform().SetParent(&transform(), true);
    wounds_.emplace_back(mark);
    return true;
}

void LivingBehaviour::CreateWound(Vector2 point, float damage, bool particle)
{
    if (boneShowed || !haveBlood_) return;
    if (!particle) {  // a hard knock marks the spot and costs nothing
        // These marks are not put in wounds_, so knocks do not use up the part's limit of eight.
        if (GameObject* mark = PlaceMark(blood.Get(), point, false)) AddDecal(mark);
        return;
    }
    if (!MarkWound(point)) return;

    // The part's own spray comes first, then the one living_util gives for this object. With
    // neither, the wound still costs health and bleeds.
    const GameObject* spray = bloodParticle ? bloodParticle.Get() : living_util::DestructionBloodVfx(gameObject());
    if (spray) {
        GameObject* s = SprayBlood(*spray, transform().position(), transform().rotation());
        if (checkBloodCount) {
            // Applied on every wound, because a reused spray still carries the counts from its
            // last use. Both the particle limit and each burst are set to the same number.
            const int n = PlayerPrefs::GetIntFromFloat("BloodCount", 2, 0, 10000);
            for (ParticleSystem* ps : s->GetComponentsInChildren<ParticleSystem>(true)) {
                ps->maxParticles = n;
                for (ParticleBurst& b : ps->bursts) b.count = n;
            }
        }
    }
    // The multiplier scales this first loss only. With damage 10 and a multiplier of 2 the part
    // loses 20 now and then 10 at each bleeding tick.
    health -= damageMultiplier * damage;
    ReportMission(MissionEvent::PhysicalDamage, transform().root().gameObject().name, damageMultiplier * damage);
    injured = true;
    const float now = Time::time();
    // A lone wound at time 0 with damage 10 ticks at 1 while injured, so it is queued again for 2.
    // At 2 the stop clears injured first, and the tick then costs its 10 and is not queued again.
    // Bleeding has cost 20 in all.
    bleedTicks_.push_back({now + 1, damage});
    bleedStops_.push_back(now + 2);
    bleeding_ = true;
}

void LivingBehaviour::Bleed()
{
    // Each wound costs its damage a second after it and every second after
    // that while the part is injured; two seconds after each wound injured
    // clears, and a clear and a tick due at the same moment clear first. The
    // part keeps the times of every wound, so a burst of fire starts no
    // routine per wound. Both lists stay in time order: a new wound's times,
    // and a tick moved on by a second, are never earlier than any kept.
    constexpr float kNever = 3.0e38f;
    // The small margin counts a tick or stop due at this very moment as due, even if float
    // rounding puts it slightly later.
    const float now = Time::time() + 1e-4f;
    // Handles everything due by now in time order, so a long frame that passes several ticks still
    // charges each of them.
    for (;;) {
        const float tickAt = bleedTick_ < bleedTicks_.size() ? bleedTicks_[bleedTick_].at : kNever;
        const float stopAt = bleedStop_ < bleedStops_.size() ? bleedStops_[bleedStop_] : kNever;
        // Both lists are played out. Clearing them and resetting the indexes lets Run skip Bleed
        // until CreateWound sets bleeding_ again.
        if (tickAt == kNever && stopAt == kNever) {
            bleedTicks_.clear();
            bleedStops_.clear();
            bleedTick_ = bleedStop_ = 0;
            bleeding_ = false;
            return;
        }
        if (std::min(tickAt, stopAt) > now) break;
        if (stopAt <= tickAt) {
            // injured is shared by all wounds of the part. With wounds at 0 and 1.5, the first
            // one's stop at 2 clears it, so the second one's tick at 2.5 is its last.
            injured = false;
            ++bleedStop_;
            continue;
        }
        // Copied by value, because the push_back below may move the list's storage and a reference
        // into it would then dangle.
        BleedTick tick = bleedTicks_[bleedTick_++];
        health -= tick.damage;
        if (injured) {
            tick.at += 1;
            bleedTicks_.push_back(tick);
        }
    }
    // Drop what is done once it is most of the list.
    if (bleedTick_ > 32 && bleedTick_ * 2 > bleedTicks_.size()) {
        // The indexes only move forward, so used entries pile up at the front. With 33 used out of
        // 60, the 33 are erased and 27 stay; the index must go back to 0 with them. Waiting for
        // more than half keeps the erases rare.
        bleedTicks_.erase(bleedTicks_.begin(), bleedTicks_.begin() + long(bleedTick_));
        bleedTick_ = 0;
    }
    if (bleedStop_ > 32 && bleedStop_ * 2 > bleedStops_.size()) {
        bleedStops_.erase(bleedStops_.begin(), bleedStops_.begin() + long(bleedStop_));
        bleedStop_ = 0;
    }
}

void LivingBehaviour::CreateBruise(Vector2 point, float damage, bool)
{
    // A bruise needs blood and skin, like a wound, but it costs its damage once and adds nothing
    // to the bleeding lists.
    if (!haveBlood_ || boneShowed) return;
    GameObject* mark = PlaceMark(bruise.Get(), point, true);
    if (!mark) return;
    if (blood) mark->name = blood->name;
    AddDecal(mark);
    injured = true;
    health -= damageMultiplier * damage;
    ReportMission(MissionEvent::PhysicalDamage, transform().root().gameObject().name, damageMultiplier * damage);
}

// ---- skin and bones ----------------------------------------------------------------

void LivingBehaviour::RemoveSkinLayers()
{
    // The children are gathered first and destroyed afterwards, so the child list is not changed
    // while it is being walked.
    std::vector<GameObject*> doomed;
    for (Transform* child : transform().children())
        if (child->gameObject().GetComponent<SkinLayer>()) doomed.push_back(&child->gameObject());
    for (GameObject* go : doomed) Destroy(go);
}

void LivingBehaviour::ShowBone() { ShowBone(transform().position()); }

// Cuts a hole in the part's picture at the point: the renderer draws only outside masks, and an
// invisible copy of the wound mark becomes a mask in the shape of its sprite.
void LivingBehaviour::ShowBone(Vector3 point)
{
    if (auto* mask = GetComponent<SpriteMask>()) Destroy(mask);
    if (rend) rend->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    RemoveSkinLayers();
    if (!blood) return;
    GameObject* hole = Instantiate(blood.Get(), Vector3(point.x, point.y, 0), 0);
    hole->name = blood->name;
    // Without its SkinLayer the hole is passed over by RemoveSkinLayers, so earlier holes remain
    // when another is opened.
    if (auto* layer = hole->GetComponent<SkinLayer>()) DestroyImmediate(layer);
    auto* sr = hole->GetComponent<SpriteRenderer>();
    // The copy serves only as a mask shape, so its own picture is made fully transparent.
    if (sr) sr->color = Color::clear();
    auto* mask = hole->AddComponent<SpriteMask>();
    if (sr) mask->sprite = sr->sprite;
    hole->transform().SetParent(&transform(), true);
}

void LivingBehaviour::RipTheSkin()
{
    if (eyes) {
        Destroy(eyes.Get());
        if (Component* eye = gameObject().GetComponent("EyeBehaviour"_type)) Destroy(eye);
    }
    // The death itself is left to the next Run, which switches off the brain, starts the blood
    // loss and brings health back to 0.
    health = -10;
    move = false;
    if (skeletSprite) skeletSprite->SetActive(true);
    if (auto* mask = GetComponent<SpriteMask>()) Destroy(mask);
    if (rend) rend->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    std::vector<GameObject*> marks;
    for (Transform* child : transform().children())
        if (child->gameObject().CompareTag("Debris")) marks.push_back(&child->gameObject());
    for (GameObject* go : marks) Destroy(go);
    // From here on CreateWound and CreateBruise do nothing on this part, and knocks leave no mark.
    boneShowed = true;
    // Skinning one part kills the whole body: the other parts see the main part's health below
    // zero in their own Run.
    if (mainBrain) mainBrain->health = -10;
    // A skinned part can no longer break.
    if (Component* destruction = gameObject().GetComponent("DestructionBehaviour"_type)) Destroy(destruction);
}

void LivingBehaviour::StartDissolving()
{
    // isDissolving goes false again when the fade ends, so this separate flag is what stops a
    // second call from starting over.
    if (isDissolved_) return;
    isDissolved_ = true;
    RipTheSkin();
    if (rend) {
        rend->material = dissolveMaterial ? dissolveMaterial : Resources::Load<Material>("Materials/Dissolve");
        Material& m = rend->GetMaterialInstance();
        // Run counts _Fade down from its current value, so a material without one is given the
        // full value of 1 to start from.
        if (!m.HasProperty("_Fade")) m.SetFloat("_Fade", 1);
    }
    isDissolving = true;
}

void LivingBehaviour::DeleteSprite()
{
    if (rend) rend->sprite = nullptr;
    // Takes away the living state, not the object. Parts that have this one as their mainBrain
    // find it gone in their next Run and die.
    Destroy(this);
}

// ---- electricity -------------------------------------------------------------------

void LivingBehaviour::ElectricShock(ShockType type)
{
    // Big kills outright and Medium takes a random amount, so 100 health may or may not survive
    // it. Small costs no health and only breaks the balance of a part still on its body. The
    // health loss is not held back by the cooldown, which covers only the spark and the burn.
    switch (type) {
    case ShockType::Big:
        SpawnElectricity(ShockType::Big);
        health = 0;
        break;
    case ShockType::Medium:
        health -= float(Random::Range(60, 119));
        SpawnElectricity(ShockType::Medium);
        break;
    case ShockType::Small: {
        // Stays null for a creature that has no helper or no person, and the test below then
        // leaves before humanHelper is used again.
        HumanBehaviour* human = humanHelper ? humanHelper->human.Get() : nullptr;
        if (!human || human->IsTorn(&gameObject())) break;
        if (humanHelper->ragdollPart) humanHelper->ragdollPart->isBalanceBreaked = true;
        break;
    }
    }
}

void LivingBehaviour::SpawnElectricity(ShockType type)
{
    if (electricityCooldown_) return;
    electricityCooldown_ = true;
    GameObject* spark = nullptr;
    if (electricityParticle) {
        spark = Instantiate(electricityParticle.Get(), transform().position(), 0);
        spark->name = electricityParticle->name;
        spark->transform().SetParent(&transform(), true);
        living_util::SetShockType(*spark, int(type));
    }
    // The 6 second cooldown outlasts the spark, which goes after 5 seconds at the latest, so
    // sparks do not pile up on one part.
    StartRoutine(ElectricityCooldown());
    StartRoutine(SpawnBurn(burn));
    if (spark) Destroy(spark, float(Random::Range(3, 5)));
}

Routine LivingBehaviour::ElectricityCooldown()
{
    co_await WaitForSeconds(6);
    electricityCooldown_ = false;
}

// Takes its own reference to the template, because the wait outlives the call, and tests it only
// after the wait in case the template has gone by then.
Routine LivingBehaviour::SpawnBurn(Ref<GameObject> burnTemplate)
{
    co_await WaitForSeconds(Random::Range(2, 3));
    if (!burnTemplate) co_return;
    const Vector3 p = transform().position() + Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0);
    PlaceMark(burnTemplate.Get(), p, true);
}

// ---- sickness ----------------------------------------------------------------------

void LivingBehaviour::StartCold() { StartRoutine(Cold()); }
// Registered by name in Describe, so a sickness band can give it as voidName and MakeSymptom can
// start it on another body.
void LivingBehaviour::StartFlu() { StartRoutine(Flu()); }
void LivingBehaviour::StartChickenpox() { StartRoutine(Chickenpox()); }

Routine LivingBehaviour::Cold()
{
    // The test comes at the end, so a started cold always runs at least one round. A medical mask
    // stops the symptom, and with it the spread, but not the loss of 5 health: 20 rounds use up
    // 100.
    do {
        co_await WaitForSeconds(Random::Range(5, 16));
        if (!WearsMedicalMask()) MakeSymptom(Random::Range(1, 2) == 2);
        health -= 5;
    } while (health > 0 && sicknessType == SicknessType::Cold);
}

Routine LivingBehaviour::Flu()
{
    // Works like Cold with shorter waits and a loss of 15 a round, so 100 health is gone in the
    // seventh round.
    do {
        co_await WaitForSeconds(Random::Range(3, 6));
        if (!WearsMedicalMask()) MakeSymptom(Random::Range(1, 2) == 2);
        health -= 15;
    } while (health > 0 && sicknessType == SicknessType::Flu);
}

Routine LivingBehaviour::Chickenpox()
{
    do {
        co_await WaitForSeconds(Random::Range(9, 16));
        // Counting from 0, the spots stop at six, while the symptoms and the health loss go on.
        if (chickenpoxCount_ <= 5 && chickenpox) {
            const Vector3 p = transform().position() + Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0);
            PlaceMark(chickenpox.Get(), p, true);
            ++chickenpoxCount_;
        }
        // A bare part coughs, one wearing something other than a medical mask sneezes, and one
        // with the mask shows nothing.
        if (!WearsAnything()) MakeSymptom(false);
        else if (!WearsMedicalMask()) MakeSymptom(true);
        health -= 2;
    } while (sicknessType == SicknessType::Pox && health > 0);
}

bool LivingBehaviour::WearsMedicalMask() const { return living_util::WearsMedicalMask(gameObject()); }

bool LivingBehaviour::PartOfThisBody(const GameObject& other) const
{
    const RobotHelper* mine = humanHelper.Get();
    const auto* theirs = other.GetComponent<RobotHelper>();
    // Both sides need a helper and the person must be set; two creatures without a person
    // therefore never count as one body.
    return mine && theirs && mine->human && mine->human == theirs->human;
}
bool LivingBehaviour::WearsAnything() const { return living_util::WearsAnything(gameObject()); }

void LivingBehaviour::MakeSymptom(bool sneezeSymptom)
{
    if (health <= 0) return;
    const GameObject* effect = sneezeSymptom ? sneeze.Get() : cough.Get();
    if (effect) {
        const Vector3 at = mouth ? mouth->position() : transform().position();
        GameObject* go = Instantiate(effect, at, transform().rotation());
        go->name = effect->name;
        go->transform().SetParent(&transform(), true);
        go->transform().SetLocalScale(Vector3::one());  // blows the way the body faces
    }

    // The first other living body in range catches it: the floor, things that
    // do not live and this body's own parts (a person's other limbs) are passed over.
    GameObject* target = nullptr;
    LivingBehaviour* living = nullptr;
    // The search ends at the first match. If that body is already sick or wears a medical mask, no
    // one catches anything this time, even if others are in range.
    for (Collider2D* c : Physics2D::OverlapCircleAll(transform().position(), 5)) {
        GameObject& go = c->gameObject();
        if (&go == &gameObject() || PartOfThisBody(go)) continue;
        if (auto* l = go.GetComponent<LivingBehaviour>()) {
            target = &go;
            living = l;
            break;
        }
    }
    if (!living) return;
    if (living->sicknessType != SicknessType::None || living_util::WearsMedicalMask(*target)) return;
    if (living->canSick) {
        // The type is set before the starter runs 2 seconds later, because the sickness loops go
        // on only while the type matches their own.
        living->sicknessType = sicknessType;
        if (!sickVoidName_.empty()) living->Invoke(sickVoidName_, 2);
    }
    // Passes the sickness to the whole person, even when the part that was found cannot sicken by
    // itself.
    if (auto* helper = target->GetComponent<RobotHelper>(); helper && helper->human)
        helper->human->SickParts(sicknessType);
    living_util::ReportChickenSick();
}

void LivingBehaviour::DeleteSickness()
{
    // A running sickness loop is not cancelled; it finds the changed type at the end of its
    // current round and stops there.
    sicknessType = SicknessType::None;
    living_util::ReportHeal();
}

// ---- moving ------------------------------------------------------------------------

void LivingBehaviour::Walk(float side)
{
    if (health <= 0) return;
    // Turns the body by mirroring its x scale, and only when it faces the wrong way: side -1 turns
    // 1.2 into -1.2 and leaves -1.2 alone. A side of 0 changes nothing.
    Vector3 s = transform().localScale();
    if ((side > 0 && s.x < 0) || (side < 0 && s.x > 0)) {
        s.x = -s.x;
        transform().SetLocalScale(s);
    }
}

void LivingBehaviour::Jump()
{
    if (!isGrounded || health <= 0 || !rb_) return;
    Vector2 dir = transform().up();
    // The sign of the x scale gives the direction. An upright body with scale 1 jumps along (0.33,
    // 1), an impulse of about (11.7, 35); with scale -1 it goes the other way. A scale that rounds
    // to 0 gives a straight jump.
    if (move) dir += transform().right() * (float(Mathf::RoundToInt(transform().localScale().x)) / 3.f);
    rb_->AddForce(dir * 35.f, ForceMode2D::Impulse);
}

void LivingBehaviour::HumanoidWalk()
{
    // The walking flag lives on the person, so a call through any limb switches the same walk on
    // or off. The pose is optional: without it the target angles still change.
    if (!humanHelper) return;
    HumanBehaviour* human = humanHelper->human.Get();
    PoseState* pose = humanHelper->poseState.Get();
    if (!human) return;
    if (pose) pose->SetCallType("SetTrigger");
    if (human->isWalkingAnimation) {
        if (pose) pose->SetPose("Idle");
        human->isWalkingAnimation = false;
        human->LoadAnimationParametres();
    } else {
        if (pose) pose->SetPose("Walk");
        human->isWalkingAnimation = true;
        human->SetAnimationParametres();
    }
}

}  // namespace plinthar
