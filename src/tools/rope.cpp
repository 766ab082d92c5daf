/*
 * Draws a rope from a pressed item to the pointer, then joins two items with a spring when the
 * button is released over the second. The tool owns the rope only while it is being drawn; once
 * tied, the rope goes to the spawner's list and redraws itself each frame from its two items. Tied
 * points are kept in each item's own space, so they follow the item as it moves and turns. A tied
 * rope removes itself when its spring or either item goes. Redo builds a new rope from the same
 * two items and points.
 */
#include "tools/rope.h"

#include <cmath>

#include "catalogue/spawner.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/ui_system.h"
#include "tools/probes/item_links.h"
#include "tools/probes/raycast_controller.h"
#include "tools/tools_modes.h"

namespace plinthar {

namespace {

// An object already marked for destruction counts as gone, although its pointer can still be read.
bool Gone(const Object* o) { return !o || o->IsDestroying(); }

Vector3 Flat(Vector2 v) { return {v.x, v.y, 0}; }

bool PressOnUi()
{
    UISystem* ui = UISystem::Current();
    return ui && (ui->IsPressHeldOnUi() || IsPointOverUi(Input::mousePosition()));
}

// Probes afresh, because the stored hit may date from the last physics step and the pointer may
// have moved since.
GameObject* ItemUnderPointer()
{
    RaycastController::UseRaycast();
    const PointerHit& hit = RaycastController::hit;
    return hit ? DraggableItemAt(hit) : nullptr;
}

/// A fresh rope (a copy of the template, or a plain one) starting on `item` at the world point `at`.
Rope* NewRope(GameObject* original, GameObject& item, Vector2 at)
{
    GameObject* go = original ? Instantiate(original, Flat(at), 0) : GameObject::Create("Rope");
    go->name = "Rope";
    go->transform().SetPosition(Flat(at));
    Rope* r = go->GetComponent<Rope>();
    // The template may lack the component, and a plain object has none.
    if (!r) r = go->AddComponent<Rope>();
    // Replaces whatever list the template copy brought along. Until Tie adds the second item the
    // list holds only the start item, and InstallRopeRedo relies on that by refusing ropes with
    // fewer than two.
    r->bodies = {Ref<GameObject>(&item)};
    // Stored in the item's space, since a world point would be left behind as soon as the item
    // moved.
    r->startAnchor = Vector2(item.transform().InverseTransformPoint(Flat(at)));
    return r;
}

}  // namespace

// ---- the rope ---------------------------------------------------------------------

void Rope::Start()
{
    if (!gameObject().GetComponent<LineRenderer>()) {
        auto* line = gameObject().AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = 0.05f;
        line->startColor = line->endColor = Color::Bytes(138, 100, 52);
        line->sortingLayerName = "Effects";
    }
}

void Rope::SetDrawnEnd(Vector3 world)
{
    GameObject* from = bodies.empty() ? nullptr : bodies[0].Get();
    if (Gone(from)) return;
    Draw(from->transform().TransformPoint(Flat(startAnchor)), world);
}

bool Rope::Tie(GameObject& end, Vector2 at)
{
    GameObject* from = bodies.empty() ? nullptr : bodies[0].Get();
    // All refusals come before anything is changed, so on false the rope is still untied and the
    // caller decides what becomes of it. An item can't be tied to itself, and both ends need a
    // body for the spring to act on.
    if (Gone(from) || &end == from) return false;
    Rigidbody2D* own = RigidbodyOf(*from);
    Rigidbody2D* other = RigidbodyOf(end);
    if (!own || !other) return false;
    endAnchor = Vector2(end.transform().InverseTransformPoint(Flat(at)));
    // The spring sits on the start item's body, not on the rope's own object. Destroying the rope
    // therefore doesn't take it along, which is why OnDestroy removes it.
    auto* spring = own->gameObject().AddComponent<SpringJoint2D>();
    // The body may be on another object than the item, so the point goes from item space to world
    // and from there into the body's space.
    spring->anchor = Vector2(own->transform().InverseTransformPoint(from->transform().TransformPoint(Flat(startAnchor))));
    spring->connectedBody = other;
    // Turned off so that the joint keeps the connected point set on the next line instead of
    // working out its own.
    spring->autoConfigureConnectedAnchor = false;
    spring->connectedAnchor = Vector2(other->transform().InverseTransformPoint(Flat(at)));
    spring->autoConfigureDistance = true;
    spring->frequency = kFrequency;
    // A ratio of 1 is critical damping: the stiff spring settles without bouncing.
    spring->dampingRatio = 1;
    spring->enableCollision = true;
    joint = spring;
    // Once the spring breaks, `joint` reads as none, just as it does before tying. This flag tells
    // the two apart, so LateUpdate removes a broken rope but leaves one still being drawn.
    wasTied_ = true;
    bodies.emplace_back(&end);
    return true;
}

void Rope::LateUpdate()
{
    GameObject* a = bodies.size() > 0 ? bodies[0].Get() : nullptr;
    GameObject* b = bodies.size() > 1 ? bodies[1].Get() : nullptr;
    // Past this check both items are known to exist, so the drawing below can use them without
    // testing again. Late update comes after the frame's updates, so the line meets the items
    // where they ended up.
    if (wasTied_ && (Gone(joint.Get()) || Gone(a) || Gone(b))) {
        Destroy(&gameObject());  // broken, or an end was deleted
        return;
    }
    if (wasTied_) Draw(a->transform().TransformPoint(Flat(startAnchor)), b->transform().TransformPoint(Flat(endAnchor)));
}

void Rope::Draw(Vector3 a, Vector3 b)
{
    zeroPos = a;
    onePos = b;
    auto* line = gameObject().GetComponent<LineRenderer>();
    if (!line) return;
    // The middle hangs a little with gravity and sways slowly; the ends stay put.
    const Vector2 gravity = Physics2D::gravity();
    const float d = Vector2(b - a).magnitude();
    line->useWorldSpace = true;
    line->SetPositionCount(kPoints);
    for (int j = 0; j < kPoints; ++j) {
        const float t = float(j) / float(kPoints - 1);
        // A parabola that is 0 at both ends and 1 in the middle. With 9 points, j = 0 gives t = 0
        // and c = 0, j = 2 gives t = 0.25 and c = 0.75, and j = 4 gives t = 0.5 and c = 1.
        const float c = 4 * (0.25f - (t - 0.5f) * (t - 0.5f));
        Vector3 p = a + (b - a) * t;
        // The sag grows with the rope's length. For d = 10, gravity.y = -10 and stretching 0.5,
        // the middle point drops by 10 / 100 * 10 * 1 * 0.5 = 0.5 units. Sideways gravity pulls
        // the line sideways in the same way.
        p.x += d / 100 * gravity.x * c * stretching;
        p.y += d / 100 * gravity.y * c * stretching;
        // The phase depends on x as well as time, so the points don't all move together. The
        // factor c keeps the ends on their items.
        p.y -= 0.05f * std::sin(Time::time() + p.x / 10) * c;
        line->SetPosition(j, {p.x, p.y, 0});
    }
}

void Rope::OnDestroy()
{
    if (SpringJoint2D* j = joint.Get(); j && !j->IsDestroying()) Destroy(j);
}

void Rope::Describe(TypeBuilder<Rope>& t)
{
    t.Field("bodies", &Rope::bodies);
    t.Field("zeroPos", &Rope::zeroPos);
    t.Field("onePos", &Rope::onePos);
    t.Field("startAnchor", &Rope::startAnchor);
    t.Field("endAnchor", &Rope::endAnchor);
    t.Field("stretching", &Rope::stretching);
    t.Field("joint", &Rope::joint);
}

// ---- the rope tool ----------------------------------------------------------------

void RopeTool::Awake()
{
    instance.Publish(this);
    if (!rope) rope = Templates::Find("Rope");
}

void RopeTool::OnDestroy()
{
    instance.Withdraw(this);
}

void RopeTool::Cancel()
{
    // Only an unfinished rope is destroyed here: Update lets go of `drawing` as soon as a rope is
    // tied.
    if (Rope* r = drawing.Get()) Destroy(&r->gameObject());
    drawing.Reset();
    connectedObj.Reset();
}

void RopeTool::Update()
{
    if (!Tools::ropeTool) {
        // Switching to another tool in the middle of a drag drops the half-drawn rope.
        if (drawing) Cancel();
        return;
    }
    currentPos = Input::mousePosition();
    const Vector2 world = Input::pointerWorldPosition();
    if (Input::GetMouseButtonDown(0) && !PressOnUi()) {
        // Clears a rope left from a press whose release was not seen, so two are never drawn at
        // once.
        Cancel();
        if (GameObject* item = ItemUnderPointer()) {
            startPos = currentPos;
            connectedObj = item;
            drawing = NewRope(rope.Get(), *item, world);
        }
    }
    Rope* r = drawing.Get();
    if (!r) return;
    if (Input::GetMouseButton(0)) r->SetDrawnEnd(Flat(world));
    if (Input::GetMouseButtonUp(0)) {
        endPos = currentPos;
        GameObject* end = ItemUnderPointer();
        if (end && r->Tie(*end, world)) {
            // From here on the spawner's list keeps track of the rope. `drawing` is reset without
            // Cancel, which would destroy it.
            if (Spawner* sp = Spawner::Instance) sp->AddPlaced(&r->gameObject());
            drawing.Reset();
            connectedObj.Reset();
        } else {
            Cancel();
        }
    }
}

void RopeTool::Describe(TypeBuilder<RopeTool>& t)
{
    t.Field("rope", &RopeTool::rope);
    t.Field("startPos", &RopeTool::startPos);
    t.Field("currentPos", &RopeTool::currentPos);
    t.Field("endPos", &RopeTool::endPos);
    t.Field("connectedObj", &RopeTool::connectedObj);
}

void InstallRopeRedo()
{
    static bool installed = false;
    // The list of makers is shared, so a second call must not add the same maker again.
    if (installed) return;
    installed = true;
    Spawner::redoMakers.push_back([](GameObject& entry) -> Spawner::Remake {
        Rope* rope = entry.GetComponent<Rope>();
        if (!rope || rope->bodies.size() < 2) return {};
        // Everything needed is copied out now, because the rope itself may be destroyed by the
        // time the returned function runs. The items are held as references that read as none once
        // they are deleted.
        Ref<GameObject> from = rope->bodies[0], to = rope->bodies[1];
        const Vector2 startAnchor = rope->startAnchor, endAnchor = rope->endAnchor;
        return [from, to, startAnchor, endAnchor]() -> GameObject* {
            GameObject* a = from.Get();
            GameObject* b = to.Get();
            if (Gone(a) || Gone(b)) return nullptr;  // an end is gone: nothing to tie
            RopeTool* tool = RopeTool::instance;
            Rope* r = NewRope(tool ? tool->rope.Get() : Templates::Find("Rope"), *a,
                              Vector2(a->transform().TransformPoint(Flat(startAnchor))));
            // The world points are worked out from the items' present positions, so the rope
            // returns to the same spots on items that have moved meanwhile. If tying fails, the
            // new rope is removed so that no loose line stays behind.
            if (!r->Tie(*b, Vector2(b->transform().TransformPoint(Flat(endAnchor))))) {
                Destroy(&r->gameObject());
                return nullptr;
            }
            return &r->gameObject();
        };
    });
}

}  // namespace plinthar
