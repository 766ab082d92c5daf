/*
 * Builds and edits collision shapes drawn by hand. ColliderManager makes a shape as an object
 * under currentObject, with a trigger collider, a line outline, child handles and a row in the
 * list panel. While a handle is held, its Update feeds the pointer position to DragTo, which
 * changes the collider, the handle or the shape's position. DrawCollider and ColliderEditor then
 * redraw the outline in their own Update. The manager's three lists refer to the colliders, and
 * Collect reads them back as sizes and offsets relative to the parent, so shapes must stay
 * children of currentObject for those numbers to hold.
 */
#include "creator/collider_editor.h"

#include <cmath>

#include "catalogue/spawner.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {
constexpr float kPi = 3.14159265358979f;
// Least box side a drag can give. BoxEditor::DragTo uses half of it, 0.05, as the least distance
// from centre to side, so a box cannot collapse to zero width or height.
constexpr float kMinBoxSide = 0.1f;
const Color kOutline = Color::Bytes(232, 131, 58);

// The manager is held by Ref across the wait, because it may be destroyed before the seconds are
// over; the routine then ends without doing anything. The flag content picks which of the two
// setters receives value.
Routine After(float seconds, Ref<ColliderManager> manager, bool value, bool content)
{
    co_await WaitForSecondsRealtime(seconds);
    if (ColliderManager* m = manager.Get()) {
        if (content) m->ContentActive(value);
        else m->CollidersActive(value);
    }
}

LineRenderer* NewOutline(GameObject& shape, int points)
{
    auto* lr = shape.AddComponent<LineRenderer>();
    // Points are given in the shape's own space, so the outline follows when the shape object is
    // moved and the points need no update for that.
    lr->useWorldSpace = false;
    // The loop joins the last point to the first, so callers pass a box or polygon corner once and
    // do not repeat the first one at the end.
    lr->loop = true;
    lr->startWidth = lr->endWidth = 0.03f;
    lr->startColor = lr->endColor = kOutline;
    // Below the handles' sorting order of 200, so a handle stays visible where the line runs under
    // it.
    lr->sortingOrder = 190;
    lr->SetPositionCount(points);
    return lr;
}
}  // namespace

// ---- outlines ---------------------------------------------------------------------------

void DrawCollider::SetBoxPoints()
{
    BoxCollider2D* b = boxCol.Get();
    if (!b) return;
    const Vector3 p = transform().position();
    const Vector2 h{b->size.x / 2, b->size.y / 2};
    // The slots of points have a fixed meaning: right, left, bottom, top. For a box at (2, 1) of
    // size (4, 2) they are (4, 1), (0, 1), (2, 0) and (2, 2). AddBox fills slots 0 and 3 and
    // leaves the middle two empty, which the loop skips. The half sizes are added in world units,
    // so the places match the collider as long as the shape is neither scaled nor rotated.
    const Vector3 places[4] = {{p.x + h.x, p.y, 0}, {p.x - h.x, p.y, 0}, {p.x, p.y - h.y, 0}, {p.x, p.y + h.y, 0}};
    for (size_t i = 0; i < points.size() && i < 4; ++i)
        if (Transform* t = points[i].Get()) t->SetPosition(places[i]);
}

void DrawCollider::SetCirclePoints()
{
    // Slot 0 is the right rim and slot 1 the left one; AddCircle fills slot 0. The radius used is
    // this component's copy, not the collider's, so set it before calling.
    const Vector3 p = transform().position();
    if (points.size() > 0 && points[0]) points[0]->SetPosition({p.x + radius, p.y, 0});
    if (points.size() > 1 && points[1]) points[1]->SetPosition({p.x - radius, p.y, 0});
}

void DrawCollider::Update()
{
    LineRenderer* lr = LineDrawer.Get();
    if (!lr) return;
    // The box test comes first. The box outline reads the collider's size at each update and needs
    // no notice of a change, while the circle outline uses the radius field here, so code that
    // changes a circle's radius must write both.
    if (box) {
        BoxCollider2D* b = boxCol.Get();
        if (!b) return;
        const Vector2 h{b->size.x / 2, b->size.y / 2};
        lr->SetPositions({{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}});
        return;
    }
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values, before the division below.
    if (!circle || !(ThetaScale > 0)) return;
    // One point per step plus one: a ThetaScale of 0.01 gives 100 + 1 = 101 points, the number
    // AddCircle reserves.
    const int size = int(1.0f / ThetaScale + 1.0f);
    lr->SetPositionCount(size);
    float theta = 0;
    for (int i = 0; i < size; ++i) {
        // The angle advances before it is used, so the first point lies one step past zero. With
        // 101 points of 0.01 turn the last one, at 1.01 turns, falls on the first and the ring is
        // closed.
        theta += 2.0f * kPi * ThetaScale;
        lr->SetPosition(i, {radius * std::cos(theta), radius * std::sin(theta), 0});
    }
}

void DrawCollider::Describe(TypeBuilder<DrawCollider>& t)
{
    t.Field("box", &DrawCollider::box);
    t.Field("circle", &DrawCollider::circle);
    t.Field("offset", &DrawCollider::offset);
    t.Field("ThetaScale", &DrawCollider::ThetaScale);
    t.Field("radius", &DrawCollider::radius);
    t.Field("LineDrawer", &DrawCollider::LineDrawer);
    t.Field("boxCol", &DrawCollider::boxCol);
    t.Field("points", &DrawCollider::points);
    t.Operation("SetBoxPoints", &DrawCollider::SetBoxPoints);
    t.Operation("SetCirclePoints", &DrawCollider::SetCirclePoints);
}

// The handles are the source of truth: their local positions, in the order of buttons, become both
// the collider path and the outline. They are children of the shape, so local positions are
// already in the collider's space.
void ColliderEditor::Update()
{
    std::vector<Vector2> local;
    std::vector<Vector3> line;
    for (const Ref<Transform>& b : buttons) {
        // One lost handle stops the whole update, so the collider and the outline keep their last
        // full shape instead of losing a corner.
        if (!b) return;
        const Vector3 l = b->localPosition();
        local.push_back({l.x, l.y});
        line.push_back({l.x, l.y, 0});
    }
    // The path is compared first, so the collider is written when a corner has moved and not at
    // each update.
    if (PolygonCollider2D* poly = polygonCollider.Get(); poly && poly->GetPath(0) != local) poly->SetPath(0, local);
    if (LineRenderer* l = lr.Get()) l->SetPositions(line);
}

void ColliderEditor::Describe(TypeBuilder<ColliderEditor>& t)
{
    t.Field("polygonCollider", &ColliderEditor::polygonCollider);
    t.Field("buttons", &ColliderEditor::buttons);
    t.Field("lr", &ColliderEditor::lr);
}

// ---- handles ------------------------------------------------------------------------------

void PointMoving::Start()
{
    if (CircleCollider2D* c = circle.Get()) standartPos = c->transform().position();
}

// Starts a drag. The camera is held still until OnMouseUp, as the same pointer movement would
// otherwise be free to move the view, and the handles in xPoints are hidden until then.
void PointMoving::OnMouseDown()
{
    held_ = true;
    Spawner::SetCameraMovement(false);
    // For a handle with a circle this is the circle's centre, from which the rim handle measures
    // the radius in DragTo.
    startPos = circle ? circle->transform().position() : transform().position();
    for (const Ref<Transform>& p : xPoints)
        if (p) p->gameObject().SetActive(false);
}

// The pair of move and circle picks the case: a polygon corner has no circle and moves itself, a
// centre handle moves the circle's object and is carried along as its child, and a rim handle with
// move off sets the radius. With move off and no circle nothing happens.
void PointMoving::DragTo(Vector2 w)
{
    CircleCollider2D* c = circle.Get();
    if (move && !c) {
        // World z of -2 is where a handle at local z -1 sits under a shape made at z -1 by
        // NewShape.
        transform().SetPosition({w.x, w.y, -2});
    } else if (move && c) {
        c->transform().SetPosition({w.x, w.y, 0});
        if (DrawCollider* d = drawCircle.Get()) {
            const Vector3 p = c->transform().localPosition();
            d->offset = {p.x, p.y};
        }
    } else if (c) {
        // Signed distance along x from the centre. With the centre at x = 2 and the pointer at x =
        // 3.5 it is -1.5 and the radius becomes 1.5; the absolute value lets the handle pass to
        // the other side. The handle keeps its height, so vertical pointer movement has no effect,
        // and the radius never falls below 0.01.
        distance = startPos.x - w.x;
        const Vector3 here = transform().position();
        transform().SetPosition({w.x, here.y, -2});
        c->radius = std::max(0.01f, std::fabs(distance));
        // The outline has its own radius and would keep the old size without this.
        if (DrawCollider* d = drawCircle.Get()) d->radius = c->radius;
    }
}

void PointMoving::Update()
{
    if (!held_) return;
    // The release is polled here, so a drag also ends when the button goes up while the pointer is
    // away from the handle.
    if (!Input::GetMouseButton(0)) return OnMouseUp();
    DragTo(Input::pointerWorldPosition());
}

void PointMoving::OnMouseUp()
{
    // Update and the input callback can both report the same release; the flag lets the first one
    // through and makes the second do nothing.
    if (!held_) return;
    held_ = false;
    Spawner::SetCameraMovement(true);
    const Vector3 l = transform().localPosition();
    for (size_t i = 0; i < xPoints.size(); ++i) {
        Transform* p = xPoints[i].Get();
        if (!p) continue;
        // Mirrors left to right: a release at (0.5, 0.2) puts the flagged handle at (-0.5, 0.2).
        // An index beyond movePoints counts as not flagged, so with an empty movePoints the
        // handles just reappear where they were.
        if (i < movePoints.size() && movePoints[i]) p->SetLocalPosition({-l.x, l.y, -1});
        p->gameObject().SetActive(true);
    }
    // Needed after a centre drag alone: it puts the rim handle back on the circle's right side. A
    // rim drag has already placed its own handle.
    if (DrawCollider* d = drawCircle.Get(); d && move) d->SetCirclePoints();
}

void PointMoving::Describe(TypeBuilder<PointMoving>& t)
{
    t.Field("move", &PointMoving::move);
    t.Field("circle", &PointMoving::circle);
    t.Field("drawCircle", &PointMoving::drawCircle);
    t.Field("xPoints", &PointMoving::xPoints);
    t.Field("distance", &PointMoving::distance);
}

void BoxEditor::Start()
{
    if (BoxCollider2D* b = box.Get()) {
        const Vector3 p = b->transform().position();
        standartPos = {p.x, p.y};
    }
}

// Same hold cycle as PointMoving: the camera stops, the other handles of the box are hidden, and
// OnMouseUp undoes both.
void BoxEditor::OnMouseDown()
{
    held_ = true;
    Spawner::SetCameraMovement(false);
    if (BoxCollider2D* b = box.Get()) startPos = b->transform().position();
    for (const Ref<Transform>& p : points)
        if (p) p->gameObject().SetActive(false);
}

void BoxEditor::DragTo(Vector2 w)
{
    BoxCollider2D* b = box.Get();
    if (!b) return;
    Transform& bt = b->transform();
    if (move) {
        bt.SetPosition({w.x, w.y, 0});
        if (DrawCollider* d = drawCollider.Get()) {
            // The offset is taken in the parent's space, so it is relative to the preview object
            // and not to the world.
            const Vector3 p = bt.localPosition();
            d->offset = {p.x, p.y};
        }
        return;
    }
    // The side follows the pointer: the box grows or shrinks about its centre.
    const Vector3 c = bt.position();
    // Distance from the centre along one axis. With the centre at x = 2 and the pointer at x =
    // 0.5, d is -1.5, multiplier -1 and half 1.5, so the width becomes 3 and the handle goes to
    // local x -1.5.
    const float d = yAxis ? w.y - c.y : w.x - c.x;
    multiplier = d < 0 ? -1 : 1;
    // With the pointer on the centre, half is 0.05 and the side 0.1; multiplier is then 1, so the
    // handle goes to the right or top side.
    const float half = std::max(kMinBoxSide / 2, std::fabs(d));
    if (yAxis) b->size.y = 2 * half;
    else b->size.x = 2 * half;
    // Only the dragged axis is replaced, so the handle stays on its side's middle line whatever
    // the pointer does along the other axis.
    const Vector3 l = transform().localPosition();
    if (yAxis) transform().SetLocalPosition({l.x, half * float(multiplier), -1});
    else transform().SetLocalPosition({half * float(multiplier), l.y, -1});
}

void BoxEditor::Update()
{
    if (!held_) return;
    // As in PointMoving, the release is polled, and no drag step is made for the frame in which
    // the button is found up.
    if (!Input::GetMouseButton(0)) return OnMouseUp();
    DragTo(Input::pointerWorldPosition());
}

void BoxEditor::OnMouseUp()
{
    if (!held_) return;
    held_ = false;
    Spawner::SetCameraMovement(true);
    const Vector3 l = transform().localPosition();
    for (size_t i = 0; i < points.size(); ++i) {
        Transform* p = points[i].Get();
        if (!p) continue;
        // Both coordinates change sign here, unlike in PointMoving, which mirrors x alone.
        if (i < movePoints.size() && movePoints[i]) p->SetLocalPosition({-l.x, -l.y, -1});
        p->gameObject().SetActive(true);
    }
    // After a move the side handles return to the right and top sides, even when an earlier drag
    // had left one on the left or bottom side.
    if (DrawCollider* d = drawCollider.Get(); d && move) d->SetBoxPoints();
}

void BoxEditor::Describe(TypeBuilder<BoxEditor>& t)
{
    t.Field("box", &BoxEditor::box);
    t.Field("drawCollider", &BoxEditor::drawCollider);
    t.Field("move", &BoxEditor::move);
    t.Field("yAxis", &BoxEditor::yAxis);
    t.Field("multiplier", &BoxEditor::multiplier);
    t.Field("points", &BoxEditor::points);
}

// ---- the list ---------------------------------------------------------------------------

void ColliderCell::SetCollider(const std::string& name, GameObject* shape)
{
    if (Text* t = colliderName.Get()) t->SetText(name);
    colliderObject = shape;
    // With no shape the entry keeps its former colliderType.
    if (!shape) return;
    // The kind is told from the components present; a shape with neither a polygon nor a box
    // collider counts as a circle.
    if (shape->GetComponent<PolygonCollider2D>()) colliderType = ColliderType::Polygon;
    else if (shape->GetComponent<BoxCollider2D>()) colliderType = ColliderType::Box;
    else colliderType = ColliderType::Circle;
}

void ColliderCell::DeleteCollider()
{
    if (GameObject* shape = colliderObject.Get()) {
        // Forgotten before it is destroyed, while the collider pointer can still be looked up, so
        // the manager's lists do not keep a reference to a shape that is going away.
        if (ColliderManager* m = ColliderManager::Instance)
            if (auto* c = shape->GetComponent<Collider2D>()) m->Forget(c);
        Destroy(shape);
    }
    // Runs even when the shape is already gone, so a leftover row can still be removed with its
    // button.
    Destroy(&gameObject());
}

void ColliderCell::Describe(TypeBuilder<ColliderCell>& t)
{
    t.Field("colliderName", &ColliderCell::colliderName);
    t.Field("colliderObject", &ColliderCell::colliderObject);
    t.Operation("DeleteCollider", &ColliderCell::DeleteCollider);
}

// ---- the editor ---------------------------------------------------------------------------

GameObject* ColliderManager::lastShape() const { return last_.Get(); }
void ColliderManager::Awake() { Instance.Publish(this); }
void ColliderManager::OnDestroy() { Instance.Withdraw(this); }

GameObject* ColliderManager::NewShape(const std::string& name)
{
    Transform* parent = currentObject.Get();
    GameObject* shape = GameObject::Create(name);
    // The shape starts at the parent's x and y, or at the world origin when no preview object is
    // set; it then has no parent.
    const Vector3 at = parent ? parent->position() : Vector3{};
    shape->transform().SetPosition({at.x, at.y, -1});
    // The world position has just been set, and the flag keeps it through the parenting.
    if (parent) shape->transform().SetParent(parent, true);
    return shape;
}

GameObject* ColliderManager::NewHandle(GameObject& shape, const std::string& name, Vector2 local, Color color)
{
    GameObject* h = GameObject::Create(name);
    // Parented without keeping the world position, since the local position is set straight
    // afterwards.
    h->transform().SetParent(&shape.transform(), false);
    h->transform().SetLocalPosition({local.x, local.y, -1});
    auto* sr = h->AddComponent<SpriteRenderer>();
    // The name is more than a label: a handle called exactly "Move" gets the other picture.
    sr->sprite = Resources::Load<Sprite>(name == "Move" ? "Sprites/creator/MoveHandle" : "Sprites/creator/Handle");
    sr->color = color;
    sr->sortingOrder = 200;
    // This collider gives the pointer something to hit. It is not put in circleColliders, so
    // Collect does not take handles for drawn circles.
    auto* grip = h->AddComponent<CircleCollider2D>();
    grip->radius = 0.14f;
    return h;
}

void ColliderManager::AddPolygon()
{
    GameObject* shape = NewShape("Polygon");
    auto* poly = shape->AddComponent<PolygonCollider2D>();
    // A trigger reports overlaps but does not push other bodies, so a shape being drawn does not
    // disturb the world.
    poly->isTrigger = true;
    auto* editor = shape->AddComponent<ColliderEditor>();
    editor->polygonCollider = poly;
    editor->lr = NewOutline(*shape, 4);
    // Runs round the square from bottom left over top left. The order matters: it becomes the
    // order of buttons, and with it of the path and outline; swapping two corners would make the
    // edges cross.
    const Vector2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* h = NewHandle(*shape, "Corner" + std::to_string(i), corners[i], Color::white());
        // Left without a circle, so dragging it moves the handle alone and ColliderEditor picks up
        // the new place.
        h->AddComponent<PointMoving>();
        editor->buttons.emplace_back(&h->transform());
    }
    // Called by hand so that the path and outline are right at once, before the first regular
    // update.
    editor->Update();
    polygonColliders.emplace_back(poly);
    // lastShape returns this, which lets ItemCreator::LoadItem overwrite the default measures
    // directly after the call.
    last_ = shape;
    AddEntry("Polygon Collider", shape);
}

void ColliderManager::AddCircle()
{
    GameObject* shape = NewShape("Circle");
    auto* circle = shape->AddComponent<CircleCollider2D>();
    circle->isTrigger = true;
    circle->radius = 0.5f;
    auto* draw = shape->AddComponent<DrawCollider>();
    draw->circle = true;
    // Must equal the collider's radius set above, because the outline does not read the collider.
    draw->radius = 0.5f;
    draw->LineDrawer = NewOutline(*shape, 101);
    GameObject* rim = NewHandle(*shape, "Radius", {0.5f, 0}, Color::white());
    auto* rimMove = rim->AddComponent<PointMoving>();
    // Turns this handle into the radius handle; the centre handle below keeps the default and
    // moves the circle.
    rimMove->move = false;
    rimMove->circle = circle;
    rimMove->drawCircle = draw;
    GameObject* centre = NewHandle(*shape, "Move", {0, 0}, Color::white());
    auto* centreMove = centre->AddComponent<PointMoving>();
    centreMove->circle = circle;
    centreMove->drawCircle = draw;
    // The rim handle is hidden while the centre is dragged. The rim itself lists no handles, so
    // the centre stays visible during a radius drag.
    centreMove->xPoints = {Ref<Transform>(&rim->transform())};
    draw->points = {Ref<Transform>(&rim->transform())};
    draw->Update();
    circleColliders.emplace_back(circle);
    last_ = shape;
    AddEntry("Circle Collider", shape);
}

void ColliderManager::AddBox()
{
    GameObject* shape = NewShape("Box");
    auto* box = shape->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1, 1};
    auto* draw = shape->AddComponent<DrawCollider>();
    draw->box = true;
    // The circle flag is on by default and is cleared for a box.
    draw->circle = false;
    draw->boxCol = box;
    draw->LineDrawer = NewOutline(*shape, 4);
    GameObject* width = NewHandle(*shape, "Width", {0.5f, 0}, Color::white());
    GameObject* height = NewHandle(*shape, "Height", {0, 0.5f}, Color::white());
    GameObject* centre = NewHandle(*shape, "Move", {0, 0}, Color::white());
    auto* w = width->AddComponent<BoxEditor>();
    w->box = box;
    w->drawCollider = draw;
    // While one side is stretched the other side's handle is hidden; the centre handle hides both.
    w->points = {Ref<Transform>(&height->transform())};
    auto* h = height->AddComponent<BoxEditor>();
    h->box = box;
    h->drawCollider = draw;
    h->yAxis = true;
    h->points = {Ref<Transform>(&width->transform())};
    auto* m = centre->AddComponent<BoxEditor>();
    m->box = box;
    m->drawCollider = draw;
    m->move = true;
    m->points = {Ref<Transform>(&width->transform()), Ref<Transform>(&height->transform())};
    // Slot order is right, left, bottom, top as in SetBoxPoints, so the empty references hold the
    // places of the two missing handles.
    draw->points = {Ref<Transform>(&width->transform()), Ref<Transform>(), Ref<Transform>(), Ref<Transform>(&height->transform())};
    draw->Update();
    boxColliders.emplace_back(box);
    last_ = shape;
    AddEntry("Box Collider", shape);
}

void ColliderManager::AddEntry(const std::string& name, GameObject* shape)
{
    // Without a list panel no row is made, but the shape is still added and shown by the steps
    // below.
    if (Transform* content = colliderContent.Get()) {
        GameObject* row = UiFactory::Panel(&content->gameObject(), name, {0.5f, 1}, {0, 0}, {300, 44});
        GameObject* label = UiFactory::Label(row, "Name", name, {0, 0.5f}, {16, 0}, {220, 40});
        GameObject* del = UiFactory::Button(row, "Delete", "X", {1, 0.5f}, {-28, 0}, {44, 40});
        auto* cell = row->AddComponent<ColliderCell>();
        cell->colliderName = label->GetComponent<Text>();
        cell->SetCollider(name, shape);
        // The listener holds a Ref, since the row and its cell may be destroyed before the button
        // is pressed.
        Ref<ColliderCell> ref(cell);
        if (auto* b = del->GetComponent<Button>())
            b->onClick.AddListener([ref] {
                if (ref) ref->DeleteCollider();
            });
        row->SetActive(true);
    }
    // Tracing and drawn shapes exclude each other, so adding a shape turns tracing off. This
    // notifies listeners, so it comes before the two calls that make shapes and list visible.
    if (Toggle* t = collisionGeneration.Get()) t->SetIsOn(false);
    CollidersActive(true);
    ContentActive(true);
}

void ColliderManager::Forget(Collider2D* collider)
{
    for (auto* list : {&polygonColliders, &boxColliders, &circleColliders})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].Get() == collider) {
                // Erasing invalidates the positions being walked, hence the break; one match per
                // list is removed.
                list->erase(list->begin() + long(i));
                break;
            }
}

void ColliderManager::ClearColliders()
{
    for (auto* list : {&polygonColliders, &boxColliders, &circleColliders}) {
        for (const Ref<Collider2D>& c : *list)
            if (c) Destroy(&c->gameObject());
        // The references are dropped at once, so a Collect called next finds no shapes.
        list->clear();
    }
    // The list entries of shapes that are gone go with them.
    if (Transform* content = colliderContent.Get())
        for (int i = 0; i < content->childCount(); ++i) Destroy(&content->GetChild(i)->gameObject());
}

// Drops the references and leaves the objects in the world; Collect then no longer returns them.
// ClearColliders is the one that also destroys them.
void ColliderManager::ClearLists()
{
    polygonColliders.clear();
    boxColliders.clear();
    circleColliders.clear();
}

void ColliderManager::CollidersActive(bool value)
{
    for (auto* list : {&polygonColliders, &boxColliders, &circleColliders}) {
        // Shapes destroyed elsewhere are pruned first, which is what allows the next loop to
        // follow the references without a test.
        std::erase_if(*list, [](const Ref<Collider2D>& c) { return !c; });
        for (const Ref<Collider2D>& c : *list) c->gameObject().SetActive(value);
    }
    // Static, so it holds the last value asked for even when the lists were empty.
    collidersActive = value;
}

void ColliderManager::ContentActive(bool value)
{
    if (Transform* content = colliderContent.Get()) {
        // The list is a scroll view; its content's scroll view is what shows.
        Transform* view = content->parent() && content->parent()->parent() ? content->parent()->parent() : content;
        view->gameObject().SetActive(value);
    }
}

// Returns at once and changes the visibility later, so the delayed value wins over direct calls
// made in the meantime.
void ColliderManager::CollidersActive(bool value, float seconds) { StartRoutine(After(seconds, this, value, false)); }
void ColliderManager::ContentActive(bool value, float seconds) { StartRoutine(After(seconds, this, value, true)); }

CollidersData ColliderManager::Collect() const
{
    CollidersData out;
    // Corners of all polygons are pooled here and cut into fours afterwards, so neighbouring
    // polygons stay apart as long as the ones before add a multiple of four.
    std::vector<Vector2> corners;
    for (const Ref<Collider2D>& c : polygonColliders) {
        auto* poly = dynamic_cast<PolygonCollider2D*>(c.Get());
        if (!poly) continue;
        const auto* editor = poly->gameObject().GetComponent<ColliderEditor>();
        if (editor) {
            // The shape's place is folded into each corner: a handle at (0.5, 0.5) in a shape at
            // (1, 0) is stored as (1.5, 0.5). A stored polygon therefore has no offset of its own.
            // Handles are read instead of the path, so a corner moved since the last update
            // counts.
            for (const Ref<Transform>& b : editor->buttons)
                if (b) corners.push_back({b->localPosition().x + poly->transform().localPosition().x, b->localPosition().y + poly->transform().localPosition().y});
        } else {
            for (Vector2 p : poly->GetPath(0)) corners.push_back(p);
        }
    }
    // Corners are cut into groups of four; a short group at the end is dropped.
    for (size_t i = 0; i + 4 <= corners.size(); i += 4) out.polygonCollider.push_back(PolygonData{{corners.begin() + long(i), corners.begin() + long(i) + 4}});
    for (const Ref<Collider2D>& c : circleColliders) {
        // The list holds the base type, and the cast gives null for a lost shape or another kind,
        // which is passed over.
        auto* circle = dynamic_cast<CircleCollider2D*>(c.Get());
        if (!circle) continue;
        // Local position, so the stored offset is relative to the preview object.
        const Vector3 p = circle->transform().localPosition();
        out.circleCollider.push_back({circle->radius, {p.x, p.y}});
    }
    for (const Ref<Collider2D>& c : boxColliders) {
        auto* box = dynamic_cast<BoxCollider2D*>(c.Get());
        if (!box) continue;
        const Vector3 p = box->transform().localPosition();
        out.boxCollider.push_back({box->size, {p.x, p.y}});
    }
    return out;
}

void ColliderManager::Describe(TypeBuilder<ColliderManager>& t)
{
    t.Field("currentObject", &ColliderManager::currentObject);
    t.Field("colliderContent", &ColliderManager::colliderContent);
    t.Field("collisionGeneration", &ColliderManager::collisionGeneration);
    t.Field("polygonColliders", &ColliderManager::polygonColliders);
    t.Field("boxColliders", &ColliderManager::boxColliders);
    t.Field("circleColliders", &ColliderManager::circleColliders);
    t.Operation("AddPolygon", &ColliderManager::AddPolygon);
    t.Operation("AddCircle", &ColliderManager::AddCircle);
    t.Operation("AddBox", &ColliderManager::AddBox);
    t.Operation("ClearColliders", &ColliderManager::ClearColliders);
    t.Operation("ShowColliders", &ColliderManager::ShowColliders);
    t.Operation("HideColliders", &ColliderManager::HideColliders);
}

}  // namespace plinthar
