#include "core/world/physical_object.h"

#include <cmath>

#include "core/world/game_hooks.h"
#include "core/world/global_vars.h"
#include "core/world/selecting.h"
#include "core/world/utility.h"
#include "core/world/world_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

void PhysicalObject::Awake()
{
    if (isFullyDisabled) return;
    _renderer = GetComponent<SpriteRenderer>();
    rb = GetComponent<Rigidbody2D>();
    if (Rigidbody2D* body = rb.Get()) {
        body->interpolation = RigidbodyInterpolation2D::Interpolate;
        body->collisionDetectionMode = CollisionDetectionMode2D::Discrete;
        startMass = body->mass;
        startGravity = body->gravityScale;
        startDrag = body->drag;
        startAngularDrag = body->angularDrag;
        startFreezedRotation = body->freezeRotation;
    }
    if (SpriteRenderer* r = _renderer.Get()) {
        r->color = startColor;
        startSprite = r->sprite;
    }
    Transform& t = transform();
    startSize = t.localScale().x;
    startLayer = gameObject().layer;
    if (parentSave) parent = t.parent();
    if (setStartScale.sqrMagnitude() >= 1e-10f) t.SetLocalScale({setStartScale.x, setStartScale.y, 0});
    if (startPosZ != 0) {
        Vector3 p = t.position();
        t.SetPosition({p.x, p.y, startPosZ});
    }
}

void PhysicalObject::Init()
{
    if (isFullyDisabled) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) source = gameObject().AddComponent<AudioSource>();
    source->spatialBlend = 1;
    source->dopplerLevel = 0;
    if (GlobalVars::Instance) source->outputAudioMixerGroup = GlobalVars::Instance->effectsMixerGroup;
    aud = source;
    UpdateManager::runPassStart = &PhysicalObject::WatchHeights;
    if (isEntity) living = gameObject().GetComponent("LivingBehaviour"_type);
    Selecting::units.push_back(this);
    if (kickFromParent) {
        transform().SetParent(nullptr, true);
        parent.Reset();
    }
    if (deleteParent)
        if (Transform* p = transform().parent()) Destroy(&p->gameObject());
    if (CurrentWorldType() == WorldType::Sea) {
        lagMass = 0.1f;
        water = WaterZone::Instance;
    } else {
        LeaveFixedRun();  // only the sea floats things
    }
}

namespace {
// Whether every item was in the Run list at the start of the last pass because a
// mission heard heights. An item that leaves clears it, so the next pass in which
// a mission hears heights brings them all back.
bool allReportHeights = false;

MissionHost* HeightMission()
{
    MissionHost* m = MissionHost::currentMission;
    return m && m->Hears(MissionEvent::Height) ? m : nullptr;
}
}  // namespace

void PhysicalObject::WatchHeights()
{
    if (!HeightMission()) {
        allReportHeights = false;
        return;
    }
    if (allReportHeights) return;
    allReportHeights = true;
    for (PhysicalObject* p : Selecting::units) p->RejoinRun();
}

void PhysicalObject::Run()
{
    // Only a mission waiting for a height hears it (asking costs less than the report).
    // With none, the item has nothing to do each frame and sits out of the Run list
    // until one starts waiting (WatchHeights, at the start of every pass).
    MissionHost* m = HeightMission();
    if (!m) {
        LeaveRun();
        allReportHeights = false;
        return;
    }
    if (isFullyDisabled) return;
    m->Report(MissionEvent::Height, gameObject().name, transform().position().y, {});
}

void PhysicalObject::FixedRun()
{
    if (isFullyDisabled || !sumberged || CurrentWorldType() != WorldType::Sea) return;
    water = WaterZone::Instance;  // the zone may have been replaced since Init
    Rigidbody2D* body = rb.Get();
    if (!water || !body) return;
    const WaterZone& w = *water;
    // The simulated height, not the drawn one: an interpolated transform lags a step
    // behind, and a lift that lags pumps a light item out of the water.
    float y = body->position().y;

    if (body->mass <= lagMass) body->SetMass(1);
    float a = 3.5f;
    if (isFloating && floatage != 0) {
        if (y < w.waterLevel / 1.5f) {
            floatage = 0;  // it sank and stays down
            body->SetFreezeRotation(false);
            a = 7;
        } else if (!body->freezeRotation) {
            body->SetFreezeRotation(true);  // floats upright
        }
    }
    float s = std::clamp((w.waterLevel - y) / w.depthBeforeSubmerged, 0.f, 1.f) * w.displacementAmount * floatage;
    // No lift (sunk, or above the surface) pushes nothing, and a push of nothing would
    // still keep a body resting on the sea floor awake.
    if (s != 0) {
        body->AddForce({0, s * std::fabs(Physics2D::gravity().y)}, ForceMode2D::Impulse);
        body->AddForce(body->velocity() * (-s * w.drag * Time::fixedDeltaTime()), ForceMode2D::Impulse);
    }
    // The lift does not grow with the mass, so a light body let go deep down would
    // leave the water like a shot; the water holds its rise to a swimmer's speed.
    if (Vector2 v = body->velocity(); s > 0 && v.y > kMaxRiseSpeed) body->SetVelocity({v.x, kMaxRiseSpeed});
    float d = y < w.waterLevel * 0.0625f ? 2 * a : a;
    if (y < w.waterLevel / 20.5f) floatage = 0.1f;
    if (body->drag != d) {
        body->SetDrag(d);
        body->SetAngularDrag(d);
    }
}

bool PhysicalObject::WaterSetsDrag() const
{
    return sumberged && !isFullyDisabled && dispatchActive() && rb && WaterZone::Instance && CurrentWorldType() == WorldType::Sea;
}

void PhysicalObject::OnMouseDown()
{
    if (isFullyDisabled) return;
    if (HintHost::s) HintHost::s->CloseHint();
    ContextMenuHost* manager = ContextMenuHost::s;
    if (!manager) return;
    holdRoutine_ = StartRoutine(manager->ContextMenu(transform(), transform().position()));
    manager->hitObject = &gameObject();
    manager->contextClicks += 1;
    if (manager->contextClicks > 1) manager->ShowContextMenu();
    StartRoutine(ResetClicks());
}

Routine PhysicalObject::ResetClicks()
{
    co_await WaitForSecondsRealtime(kDoublePressSeconds);
    if (ContextMenuHost::s) ContextMenuHost::s->contextClicks = 0;
}

void PhysicalObject::OnMouseUp()
{
    if (isFullyDisabled) return;
    if (holdRoutine_) StopRoutine(holdRoutine_);
    holdRoutine_ = {};
}

void PhysicalObject::OnCollisionEnter2D(const Collision2D& collision)
{
    if (isFullyDisabled || isPlayingSound_) return;
    if (collision.relativeVelocity.magnitude() <= kSoundSpeed) return;
    std::shared_ptr<AudioClip> clip = kickSound;
    if (randomSound && !kickSounds.empty()) clip = kickSounds[size_t(Random::RangeExclusive(0, int(kickSounds.size())))];
    AudioSource* source = aud.Get();
    if (!clip || !source) return;
    source->PlayOneShot(clip);
    isPlayingSound_ = true;
    StartRoutine(SoundGap());
}

Routine PhysicalObject::SoundGap()
{
    co_await WaitForSeconds(kSoundGap);
    isPlayingSound_ = false;
}

// Routines stop with the object; a sound gap that was cut short must not mute the item for good.
void PhysicalObject::OnDisable() { isPlayingSound_ = false; }

void PhysicalObject::SpawnFire()
{
    fireSpawned = true;
    Utility::CreateFire(transform());
}

void PhysicalObject::FindNumber()
{
    if (InventoryHost* inv = InventoryHost::inventory)
        if (int n = inv->NumberOf(gameObject().name); n >= 0) number = n;
    numberFinded = true;
}

void PhysicalObject::OnDestroy()
{
    Selecting::Remove(this);
    if (CameraHost* cam = CameraHost::instance; cam && cam->isFollowing && cam->followTarget == &transform()) {
        cam->followTarget.Reset();
        if (ContextMenuHost::s) ContextMenuHost::s->HideFollowButton();
    }
    if (isFullyDisabled) return;
    if (DragHost* drag = DragHost::dragTool; drag && drag->draggedObject == &gameObject()) drag->EndDrag();
    if (SpawnerHost* spawner = SpawnerHost::Instance) spawner->RemoveSpawned(&gameObject());
    if (isEntity && living)
        if (StatsHost* stats = StatsHost::controller; stats && stats->living == living.Get()) stats->HideStats();
}

void PhysicalObject::Describe(TypeBuilder<PhysicalObject>& t)
{
    t.Field("isFullyDisabled", &PhysicalObject::isFullyDisabled);
    t.Field("objectType", &PhysicalObject::objectType);
    t.Field("isEntity", &PhysicalObject::isEntity);
    t.Field("isFloating", &PhysicalObject::isFloating);
    t.Field("parentSave", &PhysicalObject::parentSave);
    t.Field("kickFromParent", &PhysicalObject::kickFromParent);
    t.Field("deleteParent", &PhysicalObject::deleteParent);
    t.Field("sharpExposure", &PhysicalObject::sharpExposure);
    t.Field("startColor", &PhysicalObject::startColor);
    t.Field("kickSound", &PhysicalObject::kickSound);
    t.Field("randomSound", &PhysicalObject::randomSound);
    t.Field("kickSounds", &PhysicalObject::kickSounds);
    t.Field("setStartScale", &PhysicalObject::setStartScale);
    t.Field("startPosZ", &PhysicalObject::startPosZ);
    // State recorded at run time (shown in the dump, kept by saves).
    t.Field("startSize", &PhysicalObject::startSize);
    t.Field("startMass", &PhysicalObject::startMass);
    t.Field("startGravity", &PhysicalObject::startGravity);
    t.Field("startDrag", &PhysicalObject::startDrag);
    t.Field("startAngularDrag", &PhysicalObject::startAngularDrag);
    t.Field("startFreezedRotation", &PhysicalObject::startFreezedRotation);
    t.Field("startLayer", &PhysicalObject::startLayer);
    t.Field("startSprite", &PhysicalObject::startSprite);
    t.Field("parent", &PhysicalObject::parent);
    t.Field("numberFinded", &PhysicalObject::numberFinded);
    t.Field("number", &PhysicalObject::number);
    t.Field("floatage", &PhysicalObject::floatage);
    t.Field("sumberged", &PhysicalObject::sumberged);
    t.Field("lagMass", &PhysicalObject::lagMass);
    t.Field("fireSpawned", &PhysicalObject::fireSpawned);
    t.Operation("SpawnFire", &PhysicalObject::SpawnFire);
    t.Operation("FindNumber", &PhysicalObject::FindNumber);
}

}  // namespace plinthar
