/*
 * Runs a pin through three states: searching, connected and released. Update calls Connect every
 * frame until it finds a body to hold, then destroyCheck every frame to notice a lost joint or
 * item. Connect records the colliders, joints and collision pairs it touched, and destroy uses the
 * joint and pair lists to undo the work. Release is final: released_ is never cleared, so a
 * released pin does not connect again.
 */
#include "tools/pin.h"

#include <algorithm>

#include "catalogue/spawner.h"
#include "core/world/audio_manager.h"
#include "core/world/global_vars.h"
#include "platform/core/templates.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tools/tools_modes.h"

namespace plinthar {

namespace {

// An object already marked for destruction counts as gone, even though its reference can still be
// read.
bool Gone(const Object* o) { return !o || o->IsDestroying(); }

/// What a pin can hold: a collider on a body that is no ground, no pin and not the pin itself.
bool Pinnable(const Collider2D& c, const GameObject& self)
{
    const GameObject& go = c.gameObject();
    if (&go == &self || go.IsDestroying() || c.isTrigger) return false;
    if (go.CompareTag("Ground") || go.CompareTag("9") || go.GetComponent<Pin>()) return false;
    // A joint needs a body to sit on, so a collider without one cannot be pinned.
    return c.attachedRigidbody() != nullptr;
}

}  // namespace

void Pin::Start()
{
    if (!breakSound_ && !soundPath.empty()) breakSound_ = Resources::Load<AudioClip>(soundPath);
    con = false;
    // Tool bar values other than "fixed" become "default". A maker that wants its own kind must
    // set saveLoaded before Start runs.
    if (!saveLoaded) pinType = Tools::pinType.get() == "fixed" ? "fixed" : "default";
    ShowKind();
}

// A kind without a sprite leaves the present picture in place.
void Pin::ShowKind()
{
    auto* sr = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    if (!sr) return;
    const std::shared_ptr<Sprite>& look = pinType == "fixed" ? fixedPin : defaultPin;
    if (look) sr->sprite = look;
}

void Pin::Update()
{
    if (released_) return;
    if (con) {
        destroyCheck();
        return;
    }
    Connect();
}

// Gathers the bodies under the pin, switches off collisions between them, links them in a chain
// and attaches the pin to the last one. Until a body is found nothing is changed, so it can be
// repeated each frame.
void Pin::Connect()
{
    const Vector2 at = Vector2(transform().position());
    // One collider a body, in the order found: a body with two shapes is one item.
    col_.clear();
    // Runs in step with col_: bodies[i] is the body of col_[i].
    std::vector<Rigidbody2D*> bodies;
    for (Collider2D* c : Physics2D::OverlapCircleAll(at, pinRadius)) {
        if (!c || !Pinnable(*c, gameObject())) continue;
        Rigidbody2D* body = c->attachedRigidbody();
        if (std::find(bodies.begin(), bodies.end(), body) != bodies.end()) continue;
        bodies.push_back(body);
        col_.emplace_back(c);
    }
    if (col_.empty()) return;  // nothing under the pin yet: look again next frame

    // The pinned items never touch each other while the pin holds.
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t k = i + 1; k < bodies.size(); ++k)
            for (Collider2D* a : bodies[i]->gameObject().GetComponentsInChildren<Collider2D>())
                for (Collider2D* b : bodies[k]->gameObject().GetComponentsInChildren<Collider2D>()) {
                    // The search through children can also reach a nested object with a body of
                    // its own; its colliders are left out.
                    if (a->attachedRigidbody() != bodies[i] || b->attachedRigidbody() != bodies[k]) continue;
                    // Such a pair is not recorded either, so destroy does not switch back on a
                    // collision that this pin never switched off.
                    if (Physics2D::GetIgnoreCollision(a, b)) continue;  // someone else keeps them apart
                    Physics2D::IgnoreCollision(a, b, true);
                    disabledCollision_.emplace_back(a, b);
                }

    const bool fixed = pinType == "fixed";
    // Item 1 to item 2, item 2 to item 3, ...; a single item is held to the background.
    const size_t links = bodies.size() == 1 ? 1 : bodies.size() - 1;
    // Three bodies give two links, 0 to 1 and 1 to 2. A single body gives one link whose other end
    // is null, the background.
    for (size_t i = 0; i < links; ++i) {
        GameObject& own = bodies[i]->gameObject();
        Rigidbody2D* other = bodies.size() == 1 ? nullptr : bodies[i + 1];
        AnchoredJoint2D* joint = nullptr;
        if (fixed) {
            auto* weld = own.AddComponent<FixedJoint2D>();
            weld->dampingRatio = 1;
            // The anchor is in the item's local space, so the pin's world position is converted;
            // the joint then sits at the pin however the item is turned or scaled.
            weld->anchor = Vector2(own.transform().InverseTransformPoint({at.x, at.y, 0}));
            joint = weld;
        } else {
            auto* hinge = own.AddComponent<HingeJoint2D>();
            hinge->anchor = Vector2(own.transform().InverseTransformPoint({at.x, at.y, 0}));
            joint = hinge;
        }
        joint->connectedBody = other;
        joint->autoConfigureConnectedAnchor = true;
        joint->breakForce = breakForce;
        joints.emplace_back(joint);
    }
    Transform& rider = bodies.back()->transform();
    // Keeps the world pose, so the pin stays where it was placed and from then on moves with the
    // item.
    transform().SetParent(&rider, true);
    connectedObject = &rider;
    con = true;
    ShowKind();
}

// Tells a snapped joint from a deleted item. A snap loses only a joint, giving broken without
// itemGone; deleting an item also takes its collider, so itemGone is set and no sound plays.
void Pin::destroyCheck()
{
    bool broken = false, itemGone = false;
    for (const Ref<Joint2D>& j : joints)
        if (Gone(j.Get())) broken = true;
    for (const Ref<Collider2D>& c : col_)
        if (Gone(c.Get())) itemGone = true;
    if (!broken && !itemGone) return;
    // A deleted item takes its pin along quietly; a joint the physics broke snaps audibly.
    destroy(broken && !itemGone);
    // The OnDestroy that follows calls destroy again, which returns at once because released_ is
    // set.
    Destroy(&gameObject());
}

void Pin::destroy(bool sound)
{
    if (released_) return;
    // Set before the work, so the joints are released and the sound is played at most once.
    released_ = true;
    if (sound && breakSound_) AudioManager::SpawnSource(transform().position(), breakSound_);
    for (const Ref<Joint2D>& j : joints)
        if (!Gone(j.Get())) Destroy(j.Get());
    joints.clear();
    // Both colliders must still exist; a pair that lost one has no collision to restore.
    for (const auto& [a, b] : disabledCollision_)
        if (!Gone(a.Get()) && !Gone(b.Get())) Physics2D::IgnoreCollision(a.Get(), b.Get(), false);
    disabledCollision_.clear();
    con = false;
}

void Pin::OnDestroy()
{
    destroy(false);
}

// Empty until the pin has connected. Connect keeps one collider a body, so no item is listed
// twice, and items that have gone since are skipped.
std::vector<GameObject*> Pin::PinnedItems() const
{
    std::vector<GameObject*> out;
    for (const Ref<Collider2D>& c : col_)
        if (!Gone(c.Get()))
            if (Rigidbody2D* body = c->attachedRigidbody()) out.push_back(&body->gameObject());
    return out;
}

void Pin::Describe(TypeBuilder<Pin>& t)
{
    t.Field("pinType", &Pin::pinType);
    t.Field("pinRadius", &Pin::pinRadius);
    t.Field("breakForce", &Pin::breakForce);
    t.Field("saveLoaded", &Pin::saveLoaded);
    t.Field("con", &Pin::con);
    t.Field("joints", &Pin::joints);
    t.Field("connectedObject", &Pin::connectedObject);
    t.Field("defaultPin", &Pin::defaultPin);
    t.Field("fixedPin", &Pin::fixedPin);
    t.Field("soundPath", &Pin::soundPath);
}

void InstallPinRedo()
{
    static bool installed = false;
    // A second call would add the maker again.
    if (installed) return;
    installed = true;
    // The values are copied out now, because the returned function runs later, when the entry may
    // no longer exist. An entry without a Pin gives an empty Remake.
    Spawner::redoMakers.push_back([](GameObject& entry) -> Spawner::Remake {
        Pin* pin = entry.GetComponent<Pin>();
        if (!pin) return {};
        const Vector3 at = entry.transform().position();
        const std::string kind = pin->pinType;
        const float force = pin->breakForce;
        return [at, kind, force]() -> GameObject* {
            // The scene's own pin is preferred as the original; the template named "Pin" is the
            // fallback.
            GameObject* original = GlobalVars::Instance && GlobalVars::Instance->pin ? GlobalVars::Instance->pin.Get() : Templates::Find("Pin");
            if (!original || !original->GetComponent<Pin>()) return nullptr;
            GameObject* go = Instantiate(original, at, 0);
            go->name = "Pin";
            Pin* back = go->GetComponent<Pin>();
            back->saveLoaded = true;  // the kind it had, whatever the tool bar says now
            back->pinType = kind;
            back->breakForce = force;
            return go;
        };
    });
}

}  // namespace plinthar
