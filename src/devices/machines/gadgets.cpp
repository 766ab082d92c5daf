/*
 * Runs the behaviour of a set of small items that share little beyond the helpers at the top,
 * which cover facing, dragging, showing objects and finding living things. Switched devices keep
 * an on flag that Activate flips; some apply it at once, others leave that to Update. The spray
 * devices pass their switching through the virtual Apply, so a subclass can add its own effects. A
 * dragolite crystal that hits a living thing leaves a portal, which spawns creatures for a while,
 * then shrinks and destroys itself. The Describe functions register fields and operations by name.
 */
#include "devices/machines/gadgets.h"

#include <algorithm>
#include <cmath>

#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "damage/water_behaviour.h"
#include "devices/cables.h"
#include "living/animals.h"
#include "living/living_behaviour.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/light2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

namespace {

// The sign of the horizontal scale tells whether an object is mirrored. A null transform counts as
// unmirrored, so callers need no check of their own.
float Facing(const Transform* t) { return t && t->localScale().x < 0 ? -1.f : 1.f; }

// Compares addresses, so dragging a parent or a child of the object does not count.
bool BeingDragged(const GameObject& go)
{
    DragHost* drag = DragHost::dragTool;
    return drag && drag->draggedObject.Get() == &go;
}

// Leaves the drag tool alone when it holds some other object. The pointer needs no second check
// here, since BeingDragged is true only when dragTool is set.
void EndDragOf(const GameObject& go)
{
    if (BeingDragged(go)) DragHost::dragTool->EndDrag();
}

// Calls SetActive only on a real change, which lets callers such as the stove run this every
// frame. A null object is ignored.
void Show(GameObject* go, bool on)
{
    if (go && go->activeSelf() != on) go->SetActive(on);
}

/// The living thing a collider belongs to (its own object or one above it).
LivingBehaviour* LivingOf(GameObject& go)
{
    // The collider's own object wins over its parents, so the nearest living thing is the one
    // returned.
    if (auto* l = go.GetComponent<LivingBehaviour>()) return l;
    return go.GetComponentInParent<LivingBehaviour>();
}

}  // namespace

// ---- stove ---------------------------------------------------------------------

void StoveBehaviour::Activate() { isEnabled = !isEnabled; }
// Applies the state the stove begins with, so the flame is already right before the first Update.
void StoveBehaviour::Start() { Show(particles.Get(), isEnabled); }
// Activate only flips the flag; this is where the flame follows it, whoever changed it.
void StoveBehaviour::Update() { Show(particles.Get(), isEnabled); }

// The strings are the names the members are registered under, so renaming one changes what outside
// users of that name find.
void StoveBehaviour::Describe(TypeBuilder<StoveBehaviour>& t)
{
    t.Field("isEnabled", &StoveBehaviour::isEnabled);
    t.Field("particles", &StoveBehaviour::particles);
    t.Operation("Activate", &StoveBehaviour::Activate);
}

// ---- radio ---------------------------------------------------------------------

void RadioBehaviour::Activate()
{
    // The source is made on the first activation and reused after that, so a radio that was never
    // switched on has none.
    if (!aud_) {
        // A source of its own: the switch sound's source is stopped and cleared on every switch-off.
        aud_ = gameObject().AddComponent<AudioSource>();
        // Playback is started by the code below, not by the source coming to life.
        aud_->playOnAwake = false;
        aud_->outputAudioMixerGroup = musicGroup;
        aud_->clip = sound;
        aud_->loop = true;  // the tune plays on until switched off
    }
    // The source itself is the on/off state; there is no separate flag to keep in step with it.
    if (aud_->isPlaying()) aud_->Stop();
    else aud_->Play();
    // The light is flipped from its own state, not set from the source, so it has to begin dark to
    // shine while the tune plays.
    if (GameObject* light = indicator.Get()) light->SetActive(!light->activeSelf());
}

// Gives false before the first activation, when the source does not exist yet.
bool RadioBehaviour::playing() const { return aud_ && aud_->isPlaying(); }

void RadioBehaviour::Describe(TypeBuilder<RadioBehaviour>& t)
{
    t.Field("sound", &RadioBehaviour::sound);
    t.Field("indicator", &RadioBehaviour::indicator);
    t.Field("musicGroup", &RadioBehaviour::musicGroup);
    t.Operation("Activate", &RadioBehaviour::Activate);
}

// ---- laser pointer -------------------------------------------------------------

void LaserPointerBehaviour::Activate()
{
    isEnabled = !isEnabled;
    ShowBeam();
}

void LaserPointerBehaviour::ShowBeam()
{
    // Switches the beam's whole object, so the box collider on it comes and goes with the picture.
    if (laser) Show(&laser->gameObject(), isEnabled);
}

void LaserPointerBehaviour::Start()
{
    // Done before the sendData test because a pointer that sends no data still needs its beam to
    // match isEnabled.
    ShowBeam();
    if (!sendData) return;
    // A data component already on the object is reused; one is added only if there is none.
    data_ = GetComponent<DataBehaviour>();
    if (!data_) data_ = gameObject().AddComponent<DataBehaviour>();
    // The pointer offers text only, so the string channel is on and both number channels are off.
    data_->checkString = true;
    data_->checkInt = data_->checkFloat = false;
}

void LaserPointerBehaviour::Update()
{
    // Written again each frame, whether or not the beam is on: the text says what the device is,
    // not its state.
    if (sendData && data_) data_->stringValue = "laser";
}

void LaserPointerBehaviour::Describe(TypeBuilder<LaserPointerBehaviour>& t)
{
    t.Field("laser", &LaserPointerBehaviour::laser);
    t.Field("isEnabled", &LaserPointerBehaviour::isEnabled);
    t.Field("sendData", &LaserPointerBehaviour::sendData);
    t.Operation("Activate", &LaserPointerBehaviour::Activate);
}

// ---- joint door ----------------------------------------------------------------

void JointDoor::Activate()
{
    if (HingeJoint2D* hinge = joint.Get()) {
        // isEnabled still holds the state before this activation, so an open door gets closeAngle
        // here; the flip must stay below. A mirrored parent reverses the angle: with openAngle
        // -120 the door opens to 120.
        const float angle = (isEnabled ? closeAngle : openAngle) * Facing(par.Get());
        // Equal lower and upper limits leave the hinge a single allowed angle, which is what moves
        // the door and holds it there.
        hinge->SetLimits({angle, angle});
    }
    // The state flips even when there is no hinge.
    isEnabled = !isEnabled;
    // Lets go of the door if it is the dragged object, so that the drag does not work against the
    // new limits.
    EndDragOf(gameObject());
}

void JointDoor::Describe(TypeBuilder<JointDoor>& t)
{
    t.Field("openAngle", &JointDoor::openAngle);
    t.Field("closeAngle", &JointDoor::closeAngle);
    t.Field("joint", &JointDoor::joint);
    t.Field("isEnabled", &JointDoor::isEnabled);
    t.Field("par", &JointDoor::par);
    t.Operation("Activate", &JointDoor::Activate);
}

// ---- mechanical hatch ----------------------------------------------------------

void MechanicalHatchBehaviour::Activate()
{
    // Only the flag and the lights change here; Update moves the leaves over the following frames.
    isEnabled = !isEnabled;
    for (const Ref<SpriteRenderer>& light : indicator)
        if (light) light->color = isEnabled ? Color::red() : Color::green();
}

void MechanicalHatchBehaviour::Start()
{
    // A missing leaf still gets an entry, which keeps startSizes_ at the same indexes as doors.
    for (const Ref<Transform>& door : doors) startSizes_.push_back(door ? door->localScale().x : 1.f);
}

void MechanicalHatchBehaviour::Update()
{
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < doors.size(); ++i) {
        Transform* door = doors[i].Get();
        if (!door) continue;
        auto* po = door->gameObject().GetComponent<PhysicalObject>();
        // The fully shut width comes from the physical object if the leaf has one, else from the
        // width noted in Start, else 1. The index test covers a doors list that has grown since
        // Start.
        const float full = po ? po->startSize : i < startSizes_.size() ? startSizes_[i] : 1.f;
        Vector3 s = door->localScale();
        float x = s.x;
        // Widths change by one unit per second and are clamped at both ends. A leaf 0.5 wide is
        // drawn in after half a second; with 0.01 left and a frame of 0.02 s it stops at 0, not at
        // -0.01.
        if (isEnabled && x > 0) x = std::max(0.f, x - dt);
        else if (!isEnabled && x < full) x = std::min(full, x + dt);
        // A leaf that has arrived is left alone, so its scale and colliders are touched only while
        // it moves.
        if (x == s.x) continue;
        door->SetLocalScale({x, s.y, s.z});
        // A leaf drawn in flat has nothing to collide with.
        for (Collider2D* c : door->gameObject().GetComponents<Collider2D>())
            if (c->enabled() != (x > 0.01f)) c->SetEnabled(x > 0.01f);
    }
}

void MechanicalHatchBehaviour::Describe(TypeBuilder<MechanicalHatchBehaviour>& t)
{
    t.Field("isEnabled", &MechanicalHatchBehaviour::isEnabled);
    t.Field("doors", &MechanicalHatchBehaviour::doors);
    t.Field("indicator", &MechanicalHatchBehaviour::indicator);
    t.Operation("Activate", &MechanicalHatchBehaviour::Activate);
}

// ---- door button ---------------------------------------------------------------

void DoorButton::Update()
{
    if (Input::GetMouseButtonDown(0)) {
        // The ray has to be cast before hit is read. Only a hit on this very transform counts, not
        // one on a child.
        RaycastController::UseRaycast();
        if (Transform* hit = RaycastController::hit.transform.Get(); hit == &transform()) isTrue = !isTrue;
    }
    // Looked up here rather than once at the start, so a door assigned later is still found; the
    // result is then kept.
    if (!anim_ && door) anim_ = door->GetComponent<Animator>();
    Animator* anim = anim_.Get();
    if (!anim) return;
    anim->SetBool("isOpen", isTrue);
    auto* box = door->GetComponent<BoxCollider2D>();
    if (!box) return;
    if (disableCollider) {
        // Opening frees the way at once, while shutting waits until the closed state is reached,
        // so the door does not block while it is still moving.
        if (isTrue) box->SetEnabled(false);
        else if (anim->IsInState("Small_Door_Close")) box->SetEnabled(true);
    }
    if (bigDoor) {
        // A big door works the other way round: it blocks until an open state is reached, and
        // blocks again as soon as it is told to shut. With both flags set this block runs last, so
        // on shutting its choice stands.
        if (isTrue && (anim->IsInState("Top_Door_Open") || anim->IsInState("Right_Door_Open"))) box->SetEnabled(false);
        else if (!isTrue) box->SetEnabled(true);
    }
}

void DoorButton::Describe(TypeBuilder<DoorButton>& t)
{
    t.Field("isTrue", &DoorButton::isTrue);
    t.Field("door", &DoorButton::door);
    t.Field("disableCollider", &DoorButton::disableCollider);
    t.Field("bigDoor", &DoorButton::bigDoor);
    t.Field("cursorPointer", &DoorButton::cursorPointer);
}

// ---- spray devices -------------------------------------------------------------

void SprayDevice::Start()
{
    if (GameObject* p = particles.Get()) {
        // The object is switched on for good; from here on the spray is started and stopped
        // through the particle system, not by hiding the object.
        p->SetActive(true);
        ps_ = p->GetComponent<ParticleSystem>();
        if (ps_) ps_->Stop(true);
    }
    source_ = gameObject().AddComponent<AudioSource>();
    source_->playOnAwake = false;
    source_->loop = true;
    source_->clip = sound;
    // Apply is virtual, so an extinguisher also hides its spray area here. isEnabled is not
    // touched: if it begins true while toggle_ is false, the next Update clears it unless two
    // fingers hold the device.
    Apply(false);
}

void SprayDevice::Activate()
{
    // toggle_ tells Update that the spray was switched on by an activation and must outlast the
    // touch. Switching off during a two-finger hold lasts only until the next Update, which turns
    // the spray on again until the second finger lifts.
    if (isEnabled) {
        isEnabled = false;
        toggle_ = false;
    } else {
        isEnabled = true;
        toggle_ = true;
    }
    Apply(isEnabled);
}

void SprayDevice::Update()
{
    // The finger that drags the device counts as one touch, so two touches mean that a second
    // finger is down.
    const bool twoFingers = Input::touchCount() >= 2 && BeingDragged(gameObject());
    const bool was = isEnabled;
    // Lifting the second finger stops the spray only if no activation had switched it on. With
    // toggle_ true, the hold changes nothing.
    if (twoFingers) isEnabled = true;
    else if (isEnabled && !toggle_) isEnabled = false;
    // Apply runs only when the state changes, not on each frame of a long spray.
    if (isEnabled != was) Apply(isEnabled);
}

void SprayDevice::Apply(bool on)
{
    // Both parts are optional: without a particle system the sound still works, and the other way
    // round.
    if (ParticleSystem* ps = ps_.Get()) {
        if (on && !ps->isPlaying()) ps->Play();
        if (!on && ps->isPlaying()) ps->Stop();
    }
    if (AudioSource* a = source_.Get()) {
        if (on) {
            // The extinguisher drops the clip when it switches off, so it has to be put back
            // before playing.
            if (!a->clip) a->clip = sound;
            if (!a->isPlaying()) a->Play();
            else a->UnPause();
        } else if (a->isPlaying()) {
            a->Pause();
        }
    }
}

void ExtinguisherBehaviour::Apply(bool on)
{
    // The shared part goes first: it pauses the source while the clip is still set, and only then
    // is the clip cleared below.
    SprayDevice::Apply(on);
    Show(trigger.Get(), on);
    if (!on)
        if (AudioSource* a = source_.Get()) a->clip = nullptr;
}

void ExtinguisherBehaviour::Describe(TypeBuilder<ExtinguisherBehaviour>& t)
{
    // SprayDevice has no Describe of its own, so each subclass registers the inherited members it
    // wants known.
    t.Field("isEnabled", &ExtinguisherBehaviour::isEnabled);
    t.Field("particles", &ExtinguisherBehaviour::particles);
    t.Field("trigger", &ExtinguisherBehaviour::trigger);
    t.Field("sound", &ExtinguisherBehaviour::sound);
    t.Operation("Activate", &ExtinguisherBehaviour::Activate);
}

void FlamethrowerBehaviour::Update()
{
    // The shared update must come first, as it settles isEnabled for this frame; the flame then
    // ignites nothing in the frame it goes out.
    SprayDevice::Update();
    ParticleSystem* ps = ps_.Get();
    if (!isEnabled || !ps) return;
    for (const ParticleCollisionEvent& hit : ps->GetCollisionEvents()) {
        // The event carries a general component, so anything that is not a 2D collider is passed
        // over.
        auto* collider = dynamic_cast<Collider2D*>(hit.colliderComponent);
        if (!collider || collider->gameObject().IsDestroying()) continue;
        auto* po = collider->gameObject().GetComponent<PhysicalObject>();
        // A hit on a part of an item, such as a child collider, counts for the item above it.
        if (!po) po = collider->gameObject().GetComponentInParent<PhysicalObject>();
        // Items already alight are skipped, so a flame resting on one does not spawn fire again
        // each frame. Fully disabled items and the flamethrower itself are left out too.
        if (po && !po->fireSpawned && !po->isFullyDisabled && &po->gameObject() != &gameObject()) po->SpawnFire();
    }
}

void FlamethrowerBehaviour::Describe(TypeBuilder<FlamethrowerBehaviour>& t)
{
    t.Field("particles", &FlamethrowerBehaviour::particles);
    t.Field("isEnabled", &FlamethrowerBehaviour::isEnabled);
    t.Field("soundPath", &FlamethrowerBehaviour::soundPath);
    t.Field("sound", &FlamethrowerBehaviour::sound);
    t.Field("zeroVolume", &FlamethrowerBehaviour::zeroVolume);
    t.Operation("Activate", &FlamethrowerBehaviour::Activate);
}

// ---- liquid gun ----------------------------------------------------------------

void LiquidGunBehaviour::Start()
{
    // Both values take the gauge's scale as made: startLineScale stays as the full mark, while
    // lineScale goes down and up with the level.
    if (waterLine) startLineScale = lineScale = waterLine->transform().localScale();
}

void LiquidGunBehaviour::Update()
{
    // Refill can overshoot the full mark by one helping; this brings the level back to it.
    lineScale.x = std::min(lineScale.x, startLineScale.x);
    // Holding the key fires once per frame, and the time scale test stops that while the game is
    // paused.
    if (BeingDragged(gameObject()) && Input::GetKey("f") && Time::timeScale() > 0) Shoot();
    ShowLevel();
}

void LiquidGunBehaviour::Shoot()
{
    // An empty tank fires nothing. With a full level of 1 and a cost of 0.05 a tank gives about 20
    // shots.
    if (lineScale.x <= 0 || !liquidPrefab) return;
    // Without a spawn point the drop starts at the gun's own position.
    Transform* from = spawnPoint ? spawnPoint.Get() : &transform();
    GameObject* drop = Instantiate(liquidPrefab.Get(), from->position(), transform().rotation());
    if (!drop) return;
    if (auto* body = drop->GetComponent<Rigidbody2D>()) {
        const float side = transform().localScale().x == 1 ? 1.f : -1.f;
        // The impulse is scaled by frame time because shots come once per frame: a force of 40 in
        // a 0.02 s frame gives 0.8.
        body->AddForce(drop->transform().right() * (side * shootForce * Time::deltaTime()), ForceMode2D::Impulse);
    }
    // Each drop is set to vanish after its lifetime, or held fire would fill the world with drops.
    Destroy(drop, kDropLife);
    // The last shot may take the level below zero; ShowLevel clamps it before it reaches the
    // gauge.
    lineScale.x -= kShotCost;
    ShowLevel();
}

void LiquidGunBehaviour::ShowLevel()
{
    // The clamp changes the stored level too, so it holds even without a gauge, and a refill
    // starts from zero rather than from a debt.
    lineScale.x = std::max(0.f, lineScale.x);
    if (waterLine) waterLine->transform().SetLocalScale(lineScale);
}

void LiquidGunBehaviour::Refill(GameObject& water)
{
    // Only loose water (drops, puddles) is drunk; a sea or a pool stays where it is.
    if (!water.CompareTag("Water") || water.IsDestroying() || water.GetComponent<WaterBehaviour>()) return;
    // Only a level above full refuses water. At exactly full, 1 becomes 1.02, and the next Update
    // cuts it back to 1.
    if (lineScale.x > startLineScale.x) return;
    lineScale.x += kRefill;
    ShowLevel();
    Destroy(&water, 0.1f);
}

void LiquidGunBehaviour::OnCollisionStay2D(const Collision2D& collision)
{
    // Solid water arrives here and trigger water in the method below; both take the same path, and
    // Refill sorts out what is not water.
    if (collision.gameObject) Refill(*collision.gameObject);
}

void LiquidGunBehaviour::OnTriggerStay2D(Collider2D& other) { Refill(other.gameObject()); }

void LiquidGunBehaviour::Describe(TypeBuilder<LiquidGunBehaviour>& t)
{
    t.Field("spawnPoint", &LiquidGunBehaviour::spawnPoint);
    t.Field("liquidPrefab", &LiquidGunBehaviour::liquidPrefab);
    t.Field("waterLine", &LiquidGunBehaviour::waterLine);
    t.Field("shootForce", &LiquidGunBehaviour::shootForce);
    t.Field("lineScale", &LiquidGunBehaviour::lineScale);
    t.Field("startLineScale", &LiquidGunBehaviour::startLineScale);
    t.Operation("Shoot", &LiquidGunBehaviour::Shoot);
}

// ---- medical scanner -----------------------------------------------------------

void MedicalScannerBehaviour::Show(const std::string& key)
{
    // Kept even if text and screen are missing, because the trigger code compares against it to
    // notice a change.
    status = key;
    if (Text* text = displayText.Get()) {
        if (key.empty()) {
            text->localizationKey.clear();
            text->SetText("");
        } else {
            text->SetKey(key);
        }
    }
    if (SpriteRenderer* s = screen.Get()) {
        // Four tints: dim when nothing is scanned, green for healthy, red for dead, and yellow for
        // any other key, which means a sickness.
        if (key.empty()) s->color = Color::Bytes(40, 60, 50);
        else if (key == "Healthy") s->color = Color::Bytes(90, 200, 110);
        else if (key == "Died") s->color = Color::Bytes(210, 60, 60);
        else s->color = Color::Bytes(230, 190, 60);
    }
}

// Entering takes the same path as staying, so the result shows on first contact.
void MedicalScannerBehaviour::OnTriggerEnter2D(Collider2D& other) { OnTriggerStay2D(other); }

void MedicalScannerBehaviour::OnTriggerStay2D(Collider2D& other)
{
    LivingBehaviour* living = LivingOf(other.gameObject());
    if (!living) return;
    // Death is tested before sickness, so a dead and sick creature shows as dead. If the sickness
    // type is not registered or has no name, the key stays "Healthy".
    std::string key = "Healthy";
    if (living->health <= 0) key = "Died";
    else if (living->sicknessType != SicknessType::None)
        if (const EnumInfo* e = Registry::FindEnum(typeid(SicknessType)))
            if (std::string_view name = e->NameOf(int64_t(living->sicknessType)); !name.empty()) key = std::string(name);
    // Staying in the area calls this again and again; the test limits both the redraw and the
    // mission report to real changes.
    if (key != status) {
        Show(key);
        ReportMission(MissionEvent::Value, "Medical Scanner");
    }
}

void MedicalScannerBehaviour::OnTriggerExit2D(Collider2D& other)
{
    // Blanks the screen even if another living thing is still inside; that one's next stay call
    // finds a different status, shows it and reports again.
    if (LivingOf(other.gameObject())) Show("");
}

void MedicalScannerBehaviour::Describe(TypeBuilder<MedicalScannerBehaviour>& t)
{
    t.Field("displayText", &MedicalScannerBehaviour::displayText);
    t.Field("screen", &MedicalScannerBehaviour::screen);
    t.Field("status", &MedicalScannerBehaviour::status);
}

// ---- purple portal -------------------------------------------------------------

void PurplePortalBehaviour::Start()
{
    // The two routines run side by side and meet only in close_, which CloseLater sets and
    // SpawnLoop reads.
    StartRoutine(SpawnLoop());
    StartRoutine(CloseLater());
}

Routine PurplePortalBehaviour::SpawnLoop()
{
    for (;;) {
        // The wait comes first, so the first creature appears one second after the portal opens.
        co_await WaitForSeconds(kSpawnEvery);
        // Tested after the wait because the portal may have begun to close in the meantime.
        if (close_) co_return;
        SpawnOne();
    }
}

Routine PurplePortalBehaviour::CloseLater()
{
    co_await WaitForSeconds(kOpenSeconds);
    // From here Update shrinks the portal. Clearing zRotate below stops the swirl on its first
    // child, if there is one.
    close_ = true;
    if (transform().childCount() > 0)
        if (auto* spin = transform().GetChild(0)->gameObject().GetComponent<FanRotate>()) spin->zRotate = false;
}

void PurplePortalBehaviour::SpawnOne()
{
    if (entities.empty()) return;
    // The upper bound is excluded, so three entities give an index from 0 to 2. The same index
    // picks the sprite below.
    const size_t i = size_t(Random::RangeExclusive(0, int(entities.size())));
    const GameObject* original = entities[i].Get();
    if (!original) return;
    GameObject* go = Instantiate(original, transform().position(), 0);
    if (!go) return;
    // The copy is given the template's exact name, so code that goes by names sees no difference.
    go->name = original->name;
    // The sprite list may be shorter than entities or have gaps; the creature then keeps its own
    // picture.
    if (i < sprites.size() && sprites[i])
        if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->sprite = sprites[i];
    // What comes out of the portal stays as it landed.
    if (auto* chicken = go->GetComponent<ChickenBehaviour>()) {
        // The chicken is tested first and gets only this flag; the freezing below is for the other
        // living things.
        chicken->changeVariables = false;
    } else if (auto* living = go->GetComponent<LivingBehaviour>()) {
        living->canMove = false;
        living->move = false;
        // Animators and eyes are removed as well as movement, since either could still animate a
        // creature that cannot walk.
        for (Animator* a : go->GetComponentsInChildren<Animator>(true)) Destroy(a);
        for (Transform* t : go->GetComponentsInChildren<Transform>(true))
            if (Component* eyes = t->gameObject().GetComponent("EyeBehaviour"_type)) Destroy(eyes);
    }
    // Pushes along the portal's own right axis, to either side with equal chance, so creatures do
    // not pile up in one place.
    if (auto* body = go->GetComponent<Rigidbody2D>())
        body->AddForce(transform().right() * (Random::Chance(0.5f) ? kPush : -kPush));
}

void PurplePortalBehaviour::Update()
{
    // Does nothing while the portal is open, nor once it is marked for destruction, so the burst
    // is not made twice.
    if (!close_ || gameObject().IsDestroying()) return;
    Vector3 s = transform().localScale();
    const float dt = Time::deltaTime();
    // Shrinks by one unit per second, so a portal of width 1 takes a second to close. The clamp at
    // zero keeps it from turning inside out.
    s.x = std::max(0.f, s.x - dt);
    s.y = std::max(0.f, s.y - dt);
    transform().SetLocalScale(s);
    if (s.x <= 0) {
        if (purpleBoom) Instantiate(purpleBoom.Get(), transform().position(), 0);
        Destroy(&gameObject());
    }
}

void PurplePortalBehaviour::Describe(TypeBuilder<PurplePortalBehaviour>& t)
{
    t.Field("entities", &PurplePortalBehaviour::entities);
    t.Field("sprites", &PurplePortalBehaviour::sprites);
    t.Field("purpleBoom", &PurplePortalBehaviour::purpleBoom);
}

// ---- dragolite crystal ---------------------------------------------------------

void DragoliteBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    // One crystal makes one portal: further contacts after it is marked for destruction are
    // ignored.
    if (gameObject().IsDestroying() || !collision.gameObject) return;
    LivingBehaviour* living = LivingOf(*collision.gameObject);
    if (!living) return;
    EndDragOf(gameObject());
    // The contact may be with a single limb, so the root object goes, and with it everything below
    // it.
    Destroy(&living->transform().root().gameObject());
    const Vector3 at = transform().position();
    if (purplePortal) Instantiate(purplePortal.Get(), at, 0);
    if (purpleBoom) Instantiate(purpleBoom.Get(), at, 0);
    Destroy(&gameObject());
}

void DragoliteBehaviour::Describe(TypeBuilder<DragoliteBehaviour>& t)
{
    t.Field("purplePortal", &DragoliteBehaviour::purplePortal);
    t.Field("purpleBoom", &DragoliteBehaviour::purpleBoom);
}

// ---- balloon -------------------------------------------------------------------

void BallonBehaviour::Awake()
{
    // The six colours are equally likely; the random index below runs from 0 to 5.
    allColors_ = {Color(0, 1, 1, 1), Color::green(), Color(1, 0, 1, 1), Color::red(), Color::white(), Color(1, 0.92f, 0.016f, 1)};
    const Color c = allColors_[size_t(Random::RangeExclusive(0, int(allColors_.size())))];
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->color = c;
    // The physical object keeps a starting colour of its own, which has to match the one drawn.
    if (auto* po = GetComponent<PhysicalObject>()) po->startColor = c;
}

void BallonBehaviour::Describe(TypeBuilder<BallonBehaviour>& t) { (void)t; }

// ---- bottle --------------------------------------------------------------------

void BottleLiquidBehaviour::Update()
{
    zRot = transform().eulerAngles();
    // Brings the angle into 0 to 360 whatever its sign: -215 stays -215 after fmod, becomes 145
    // here and so lies within the range below.
    float a = std::fmod(zRot.z, 360.f);
    if (a < 0) a += 360;
    if (a < 140 || a > 150) return;
    // Nothing here hides the children again, so once spilled the bottle stays so at any angle.
    for (Transform* child : transform().children()) Show(&child->gameObject(), true);
}

void BottleLiquidBehaviour::Describe(TypeBuilder<BottleLiquidBehaviour>& t) { t.Field("zRot", &BottleLiquidBehaviour::zRot); }

// ---- splat object --------------------------------------------------------------

void SpotObject::OnCollisionEnter2D(const Collision2D& collision)
{
    // Several contacts can arrive before the object is gone; done_ lets only the first leave a
    // mark.
    if (done_ || gameObject().IsDestroying()) return;
    done_ = true;
    const Vector3 at = transform().position();
    Transform* onto = collision.transform;
    // The mark becomes a child of what was hit and so moves along with it. If that object is
    // itself on its way out, the mark is made without a parent, or it would vanish with it.
    if (spot)
        if (GameObject* mark = Instantiate(spot.Get(), at, 0, onto && !onto->gameObject().IsDestroying() ? onto : nullptr))
            mark->name = spot->name;
    if (spotParticle) Instantiate(spotParticle.Get(), at, 0);
    Destroy(&gameObject());
}

void SpotObject::Describe(TypeBuilder<SpotObject>& t)
{
    t.Field("spot", &SpotObject::spot);
    t.Field("spotParticle", &SpotObject::spotParticle);
}

// ---- keyboard shortcuts --------------------------------------------------------

void Shortcut::Describe(TypeBuilder<Shortcut>& t)
{
    t.Field("Bttn_0", &Shortcut::Bttn_0);
    t.Field("Bttn_1", &Shortcut::Bttn_1);
    t.Field("Action", &Shortcut::Action);
}

void ShortcutBehaviour::Update()
{
    // The first key must be held and the second go down in this frame, so the action runs once per
    // press and the order of the keys matters. Entries with an unnamed key are skipped.
    for (const Shortcut& s : Shortcuts)
        if (!s.Bttn_0.empty() && !s.Bttn_1.empty() && Input::GetKey(s.Bttn_0) && Input::GetKeyDown(s.Bttn_1)) s.Action.Invoke();
}

void ShortcutBehaviour::Describe(TypeBuilder<ShortcutBehaviour>& t) { t.Field("Shortcuts", &ShortcutBehaviour::Shortcuts); }

// ---- light flicker -------------------------------------------------------------

void OscillateLightBrightness::Start()
{
    light_ = GetComponent<Light2D>();
    if (!light_) return;
    // The limits are fixed from the starting brightness, not from the flickering one, so the light
    // does not drift. An intensity of 1 flickers between 0.8 and 1.1.
    lower_ = light_->intensity * 0.8f;
    upper_ = light_->intensity * 1.1f;
}

void OscillateLightBrightness::Update()
{
    // Without a light Start leaves the reference empty, and nothing happens here.
    if (Light2D* l = light_.Get()) l->intensity = Random::Range(lower_, upper_);
}

void OscillateLightBrightness::Describe(TypeBuilder<OscillateLightBrightness>& t) { (void)t; }

// ---- spinner -------------------------------------------------------------------

void FanRotate::Start()
{
    // Turning the sign round once reverses the spin for the object's whole life; half of the
    // objects do so on average.
    if (randomDirection && Random::Chance(0.5f)) speed = -speed;
}

void FanRotate::Update()
{
    Transform& tr = transform();
    Vector3 e = tr.localEulerAngles();
    // Scaled by frame time to keep the speed steady: 180 degrees per second in a 0.02 s frame is
    // 3.6 degrees.
    const float turn = speed * Time::deltaTime();
    // Only one axis turns, and z goes first if both are set. With both clear the object stands
    // still, which is how the portal stops its swirl. The remainder keeps the angle from growing
    // without end.
    if (zRotate) e.z = std::fmod(e.z + turn, 360.f);
    else if (xRotate) e.x = std::fmod(e.x + turn, 360.f);
    else return;
    tr.SetLocalEulerAngles(e);
}

void FanRotate::Describe(TypeBuilder<FanRotate>& t)
{
    t.Field("speed", &FanRotate::speed);
    t.Field("randomDirection", &FanRotate::randomDirection);
    t.Field("zRotate", &FanRotate::zRotate);
    t.Field("xRotate", &FanRotate::xRotate);
    t.Field("rb", &FanRotate::rb);
}

}  // namespace plinthar
