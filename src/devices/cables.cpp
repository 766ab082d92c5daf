/*
 * Runs the cables that join two items, from the pointer press that starts one to its removal.
 * CableTool copies a template, hangs an end object under the pressed item and, on release over a
 * different item, hangs a second one there. The update shared by the cable kinds then sees both
 * ends, calls OnConnected once, makes the cutting handle and calls Step on every frame. The ends
 * are children of the items, so the line follows them, and a connected cable that loses an end
 * destroys itself, undoing what it set up on the way out.
 */
#include "devices/cables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "catalogue/spawner.h"
#include "core/camera/camera_move.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "core/world/world_controller.h"
#include "devices/logic/logic_devices.h"
#include "living/living_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/input/input.h"
#include "platform/physics/joint2d.h"
#include "platform/render/camera.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/ui_system.h"
#include "tools/probes/raycast_controller.h"
#include "tools/tools_modes.h"

namespace plinthar {

namespace {

// The clamp matters because PingPong can return more than 1: with t = 2.5 the result is plain `b`,
// not a colour beyond it.
Color Blend(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

// An end counts as gone as soon as its object is marked for destruction, even while the reference
// still resolves.
bool Gone(const Ref<Transform>& t) { return !t || t->gameObject().IsDestroying(); }

// Gives the direct parent of the end, the very object it was hung on; ItemOfEnd climbs on to the
// rigid body instead.
GameObject* AttachedObject(const Ref<Transform>& end)
{
    if (Gone(end) || !end->parent()) return nullptr;
    return &end->parent()->gameObject();
}

LivingBehaviour* LivingAt(GameObject* go)
{
    if (!go) return nullptr;
    // The part's own link to its living thing is tried first; the parents are searched only when
    // that link is empty or holds another type.
    if (auto* p = go->GetComponent<PhysicalObject>())
        if (auto* l = dynamic_cast<LivingBehaviour*>(p->living.Get())) return l;
    return go->GetComponentInParent<LivingBehaviour>();
}

BloodBagBehaviour* BagAt(GameObject* go) { return go ? go->GetComponentInParent<BloodBagBehaviour>() : nullptr; }

/// The number's ordinary text: up to seven significant digits, no trailing zeros.
std::string NumberText(double v)
{
    char buf[64];
    // 1234567.8 gives "1234568", while 12345678 needs an eighth digit and gives "1.234568e+07".
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

/// Rounded to the nearest whole number, halves to the even neighbour.
std::string RoundedText(double v)
{
    // 2.5 gives 2 and 3.5 gives 4. -0.4 gives negative zero, which compares equal to 0 and is
    // replaced below.
    double r = std::nearbyint(v);  // the default rounding mode rounds halves to even
    if (r == 0) r = 0;             // no "-0"
    return NumberText(r);
}

}  // namespace

// Two colliders of one rigid body resolve to the same item, which is how CableTool::Update notices
// a cable drawn from an item back to itself. Without a body the end's parent is the item.
GameObject* ItemOfEnd(const Transform* end)
{
    if (!end || !end->parent()) return nullptr;
    GameObject& on = end->parent()->gameObject();
    if (auto* body = on.GetComponentInParent<Rigidbody2D>()) return &body->gameObject();
    return &on;
}

// ---- every cable ---------------------------------------------------------------

CableEnds* CableEnds::Of(GameObject& go)
{
    if (auto* c = go.GetComponent<CableEnds>()) return c;
    return go.GetComponentInParent<CableEnds>();
}

void CableEnds::Awake()
{
    if (!lr) lr = GetComponent<LineRenderer>();
    if (!lr) return;
    // The rest of the class writes points 0 and 1, so the line must have exactly two.
    if (lr->positionCount() != 2) lr->SetPositionCount(2);
    // A cable being drawn starts at the pointer; a loaded one is given its ends at once.
    Vector2 at = Input::pointerWorldPosition();
    lr->SetPosition(0, {at.x, at.y, 0});
    lr->SetPosition(1, {at.x, at.y, 0});
}

// Puts a new end object where the line's point `index` is, or at the target when there is no line,
// so that point must be set beforehand. The end becomes a child of the target and shares its fate.
// Index 0 fills `first` and is named "1 cable connection"; another index fills `second`.
Transform* CableEnds::AttachEnd(int index, Transform& target)
{
    Vector3 at = lr ? lr->GetPosition(index) : target.position();
    GameObject* end = GameObject::Create(std::to_string(index + 1) + " cable connection");
    end->transform().SetPosition({at.x, at.y, 0});
    end->transform().SetParent(&target, true);
    end->tag = EndTag();
    if (index == 0) first = &end->transform();
    else second = &end->transform();
    return &end->transform();
}

bool CableEnds::Connected() const { return AttachedObject(first) && AttachedObject(second); }

// A missing second end is normal while the cable is being drawn. Once it has been seen, `check`
// stays true, and from then on a missing end means the cable has lost an item and must go.
void CableEnds::Update()
{
    if (!Gone(second)) check = true;
    if (check && (Gone(first) || Gone(second))) {
        Destroy(&gameObject());
        return;
    }
    if (!check || Gone(first)) return;
    if (!madeDeleter_) {
        // Set before OnConnected, so a cable that is refused does not try to connect again on a
        // later update.
        madeDeleter_ = true;
        if (!OnConnected()) {
            Destroy(&gameObject());
            return;
        }
        MakeDeleter();
    }
    // Also reached on the frame that connects the cable, right after the handle is made.
    Step();
}

// Runs after the frame's updates, so the line is drawn to where the items ended up. While the
// cable is being drawn only point 0 is set here, and CableTool moves point 1.
void CableEnds::LateUpdate()
{
    if (!lr) return;
    if (!Gone(first)) lr->SetPosition(0, first->position());
    if (!Gone(second)) lr->SetPosition(1, second->position());
}

void CableEnds::MakeDeleter()
{
    // A cable that already refers to a handle keeps it, so no second one is made.
    if (!deleterPrefab || deleter) return;
    Vector3 a = first->position(), b = second->position();
    // The handle sits midway between the ends: x positions 2 and 6 put it at 4.
    // WireDeleter::Update keeps it there, at the same depth of -5.
    GameObject* d = Instantiate(deleterPrefab.Get(), Vector3{(a.x + b.x) / 2, (a.y + b.y) / 2, -5}, 0, &transform());
    if (!d) return;
    deleter = d;
    if (auto* w = d->GetComponent<WireDeleter>()) {
        w->firstPoint = first;
        w->secondPoint = second;
        w->currentCable = &gameObject();
        w->pointTransform = &d->transform();
        // Until this is true WireDeleter::Update returns at once and the handle does not follow
        // the cable.
        w->isWorking = true;
    }
    Tools* tools = Tools::instance.Get();
    if (tools) tools->wireDeleters.emplace_back(d);
    // Hidden unless the wire remover is the current tool.
    d->SetActive(tools && tools->isWireRemover);
}

// Cut may already have marked the handle for destruction, hence the test. OnCableDestroyed is the
// hook in which a cable kind undoes what it set up on other objects.
void CableEnds::OnDestroy()
{
    if (GameObject* d = deleter.Get(); d && !d->IsDestroying()) Destroy(d);
    OnCableDestroyed();
}

// A template because each cable kind has a TypeBuilder of its own type, while the fields belong to
// the shared base.
template <class T> void CableEnds::DescribeEnds(TypeBuilder<T>& t)
{
    t.Field("lr", &CableEnds::lr);
    t.Field("startLayer", &CableEnds::startLayer);
    t.Field("first", &CableEnds::first);
    t.Field("second", &CableEnds::second);
    t.Field("check", &CableEnds::check);
    t.Field("deleterPrefab", &CableEnds::deleterPrefab);
    t.Field("deleter", &CableEnds::deleter);
}

// ---- fixed cable ---------------------------------------------------------------

void FixedCable::Awake()
{
    // The base call comes first because it may fill `lr`, which the next line reads.
    CableEnds::Awake();
    if (lr) activateColor = lr->startColor;
}

// The joint goes on the body of the first item and is tied to the body found at the second.
// Returning false makes CableEnds::Update destroy the cable before a handle exists.
bool FixedCable::OnConnected()
{
    GameObject* from = ItemOfEnd(first.Get());
    GameObject* to = AttachedObject(second);
    if (!from || !to) return false;
    if (to->name == "Screw") {  // a fixed cable cannot end on a screw
        // The ends are children of the two items, not of the cable, so they are destroyed by hand.
        Destroy(&first->gameObject());
        Destroy(&second->gameObject());
        return false;
    }
    auto* j = from->AddComponent<FixedJoint2D>();
    j->connectedBody = to->GetComponentInParent<Rigidbody2D>();
    j->anchor = {0, 0};
    j->autoConfigureConnectedAnchor = true;
    j->Refresh();
    joint = j;
    ReportMission(MissionEvent::Value, "Fixed cable");
    return true;
}

// The joint lives on the first item and would hold the two together after the cable is gone. If
// that item went first, the joint is gone or going and nothing is left to do.
void FixedCable::OnCableDestroyed()
{
    if (FixedJoint2D* j = joint.Get(); j && !j->IsDestroying()) Destroy(j);
}

void FixedCable::Describe(TypeBuilder<FixedCable>& t)
{
    DescribeEnds(t);
    t.Field("activateColor", &FixedCable::activateColor);
    t.Field("joint", &FixedCable::joint);
    t.Field("meshCollider", &FixedCable::meshCollider);
    t.Field("isCharged", &FixedCable::isCharged);
}

// ---- signal cable --------------------------------------------------------------

namespace {
// Built on first use, so it does not depend on the order in which statics are initialised. The
// pointers are not owned: Awake adds a cable and the destructor takes it out.
std::vector<SignalCableBehaviour*>& SignalCables()
{
    static std::vector<SignalCableBehaviour*> list;
    return list;
}
}  // namespace

SignalCableBehaviour::SignalCableBehaviour() = default;

// A cable leaves the list only when it is freed, so one that is merely marked for destruction is
// still in it. Loops over All() therefore test IsDestroying. For a cable that never woke, remove
// finds nothing and the erase does nothing.
SignalCableBehaviour::~SignalCableBehaviour()
{
    auto& list = SignalCables();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SignalCableBehaviour::Awake()
{
    CableEnds::Awake();
    if (lr) activateColor = lr->startColor;
    SignalCables().push_back(this);  // templates never wake, so only live cables are listed
}

// This is the live list, not a snapshot: a loop that may create or free cables has to run over a
// copy.
const std::vector<SignalCableBehaviour*>& SignalCableBehaviour::All() { return SignalCables(); }

// A second flash before the deadline moves it: fired at 10.0 s and again at 10.1 s, the cable
// restores at 10.1 s plus kFlashSeconds.
void SignalCableBehaviour::Flash(Color start, Color end)
{
    if (lr) {
        lr->startColor = start;
        lr->endColor = end;
    }
    restoreAt_ = Time::timeAsDouble() + kFlashSeconds;  // one restore per cable, however often it fires
}

void SignalCableBehaviour::Step()
{
    // 0 means that no restore is waiting. CableEnds::Update calls Step only for a connected cable,
    // so the deadline is checked only then.
    if (restoreAt_ > 0 && Time::timeAsDouble() >= restoreAt_) {
        restoreAt_ = 0;
        RestoreColor();
    }
}

void SignalCableBehaviour::RestoreColor()
{
    if (!lr) return;
    lr->startColor = Blend(Color::green(), activateColor, PingPong(Time::time(), 4));
    lr->endColor = Blend(Color::green(), activateColor, PingPong(Time::time(), 3));
}

void SignalCableBehaviour::Describe(TypeBuilder<SignalCableBehaviour>& t)
{
    DescribeEnds(t);
    t.Field("activateColor", &SignalCableBehaviour::activateColor);
    t.Field("isCharged", &SignalCableBehaviour::isCharged);
    t.Field("connected", &SignalCableBehaviour::connected);
    t.Operation("RestoreColor", &SignalCableBehaviour::RestoreColor);
}

// ---- data cable ----------------------------------------------------------------

void DataCableBehaviour::Step()
{
    GameObject* a = AttachedObject(first);
    GameObject* b = AttachedObject(second);
    if (!a || !b) return;
    // The first end is asked first, so when both items carry data the value comes from the first.
    DataBehaviour* source = a->GetComponentInParent<DataBehaviour>();
    const bool fromFirst = source != nullptr;
    if (!source) source = b->GetComponentInParent<DataBehaviour>();
    if (!source) return;
    // Cleared on every step so that at most one flag is true afterwards, even if the source has
    // changed its kind of value.
    checkInt = checkFloat = checkString = false;
    std::string text;
    // The order decides when a source has several flags set: float wins over int, and int over
    // string.
    if (source->checkFloat) {
        floatData = source->floatValue;
        checkFloat = true;
        // The direction changes the text but not the stored value: 2.5 reads "2.5" when its source
        // is at the first end and "2" when it is at the second.
        text = fromFirst ? NumberText(floatData) : RoundedText(floatData);
    } else if (source->checkInt) {
        intData = source->intValue;
        checkInt = true;
        text = fromFirst ? NumberText(intData) : RoundedText(double(intData));
    } else if (source->checkString) {
        stringData = source->stringValue;
        checkString = true;
        text = stringData;
    } else {
        // A source without a value leaves both ends with the names they had.
        return;
    }
    // The ends hang under the connected items, so the value is put on both items as the name of a
    // child object.
    first->gameObject().name = text;
    second->gameObject().name = text;
}

void DataCableBehaviour::OnCableDestroyed()
{
    // A display at either end loses the entries this cable brought it.
    for (const Ref<Transform>* end : {&first, &second})
        if (GameObject* on = AttachedObject(*end))
            if (auto* display = on->GetComponent<Display>()) display->RemoveEntries(&(*end)->gameObject());
    // The ends go only after the displays have been cleared: RemoveEntries needs the end object,
    // and AttachedObject answers null for an end already being destroyed.
    if (!Gone(first)) Destroy(&first->gameObject());
    if (!Gone(second)) Destroy(&second->gameObject());
}

void DataCableBehaviour::Describe(TypeBuilder<DataCableBehaviour>& t)
{
    DescribeEnds(t);
    t.Field("connected", &DataCableBehaviour::connected);
    t.Field("intData", &DataCableBehaviour::intData);
    t.Field("floatData", &DataCableBehaviour::floatData);
    t.Field("stringData", &DataCableBehaviour::stringData);
    t.Field("checkInt", &DataCableBehaviour::checkInt);
    t.Field("checkFloat", &DataCableBehaviour::checkFloat);
    t.Field("checkString", &DataCableBehaviour::checkString);
}

void DataBehaviour::Describe(TypeBuilder<DataBehaviour>& t)
{
    t.Field("intValue", &DataBehaviour::intValue);
    t.Field("floatValue", &DataBehaviour::floatValue);
    t.Field("stringValue", &DataBehaviour::stringValue);
    t.Field("checkInt", &DataBehaviour::checkInt);
    t.Field("checkFloat", &DataBehaviour::checkFloat);
    t.Field("checkString", &DataBehaviour::checkString);
}

// ---- blood cable ---------------------------------------------------------------

bool BloodCable::OnConnected()
{
    GameObject* a = AttachedObject(first);
    GameObject* b = AttachedObject(second);
    BloodBagBehaviour* bag = nullptr;
    Transform* onLiving = nullptr;
    // The cable may be drawn either way round. What gets registered as the pipe is the end on the
    // living thing, not the one on the bag.
    if (LivingAt(a) && (bag = BagAt(b))) onLiving = first.Get();
    else if (LivingAt(b) && (bag = BagAt(a))) onLiving = second.Get();
    if (bag && onLiving) {
        bag->UpdatePipe(onLiving);
        // Remembered so that OnCableDestroyed takes back this very pipe from this very bag.
        registeredEnd_ = onLiving;
        registeredBag_ = bag;
    }
    // A cable without a living thing and a bag is accepted too; it stays in place but moves no
    // blood.
    return true;
}

void BloodCable::Step()
{
    GameObject* a = AttachedObject(first);
    GameObject* b = AttachedObject(second);
    if (!a || !b) return;
    connected = true;
    // Looked up on each step until found, then kept. The living thing must come before the bag,
    // because the bag is handed it in the step that finds the bag.
    if (!currentLiving) {
        LivingBehaviour* l = LivingAt(a);
        currentLiving = l ? l : LivingAt(b);
    }
    if (!currentBag) {
        BloodBagBehaviour* bag = BagAt(a);
        currentBag = bag ? bag : BagAt(b);
        if (currentBag) {
            currentBag->connected = true;
            if (currentLiving) currentBag->living = currentLiving;
        }
    }
    LivingBehaviour* living = currentLiving.Get();
    BloodBagBehaviour* bag = currentBag.Get();
    if (!living || !bag) return;
    // This is the share of one cable. With n pipes each cable moves n times lostSpeed per second,
    // so n cables together move n * n times lostSpeed, the amount BloodBagBehaviour::Update books
    // on the bag.
    const float amount = Time::deltaTime() * bag->lostSpeed * float(bag->pipes.size());
    Color colour = Color::white();
    // Pushing is tested before pulling, as in the bag's own update, so both sides agree if both
    // flags are set. An android's health is left alone and the line stays white.
    if (bag->isPushing && !living->isAndroid) {
        living->health += amount;
        colour = activateColor;
    } else if (bag->isPulling && !living->isAndroid) {
        living->health -= amount;
        colour = activateColor;
    }
    if (lr) lr->startColor = lr->endColor = colour;
}

void BloodCable::OnCableDestroyed()
{
    // RemovePipe finds the pipe by its end, so it is called before the ends are destroyed.
    if (BloodBagBehaviour* bag = registeredBag_.Get()) bag->RemovePipe(registeredEnd_.Get());
    if (!Gone(first)) Destroy(&first->gameObject());
    if (!Gone(second)) Destroy(&second->gameObject());
}

void BloodCable::Describe(TypeBuilder<BloodCable>& t)
{
    DescribeEnds(t);
    t.Field("bloodAmount", &BloodCable::bloodAmount);
    t.Field("activateColor", &BloodCable::activateColor);
    t.Field("connected", &BloodCable::connected);
    t.Field("currentLiving", &BloodCable::currentLiving);
    t.Field("currentBag", &BloodCable::currentBag);
    t.Field("lostSpeed", &BloodCable::lostSpeed);
}

// ---- blood bag -----------------------------------------------------------------

void BloodBagBehaviour::UpdatePipe(Transform* end)
{
    // There is no test for duplicates: each entry counts as a pipe and raises the flow.
    if (end) pipes.emplace_back(end);
}

void BloodBagBehaviour::RemovePipe(Transform* end)
{
    // Removes the first match only, and does nothing when the end is not registered.
    auto it = std::find_if(pipes.begin(), pipes.end(), [end](const Ref<Transform>& p) { return p.Get() == end; });
    if (it != pipes.end()) pipes.erase(it);
}

void BloodBagBehaviour::Update()
{
    // An end that went with its living thing no longer carries blood.
    std::erase_if(pipes, [](const Ref<Transform>& p) { return !p || p->gameObject().IsDestroying(); });
    // The flow grows with the square of the pipe count: lostSpeed 0.5 with 3 pipes moves 0.5 * 9 =
    // 4.5 per second. Dead ends are erased first so that they do not count.
    const float n = float(pipes.size());
    bloodCount = Time::deltaTime() * lostSpeed * n * n;
    b = lostSpeed * n * n;
    LivingBehaviour* l = living.Get();
    if (connected && l && !l->isAndroid) {
        if (isPushing) {
            // Pushing ends by itself when the bag is down to minBlood or the living thing has
            // reached 100 health. The flag is cleared, so the flow does not resume until something
            // sets it again.
            if (blood > minBlood && l->health < 100) {
                blood -= bloodCount;
                ReportMission(MissionEvent::Value, "Blood push", bloodCount);
            } else {
                isPushing = false;
            }
        } else if (isPulling) {
            // The mirror case: pulling ends when the bag reaches maxBlood or no health is left.
            if (blood < maxBlood && l->health > 0) blood += bloodCount;
            else isPulling = false;
        }
    }
    // A frame's step can carry the amount past a limit. Clamping before the level is drawn keeps
    // its height between 0 and 1: 25 blood gives a y scale of 0.25.
    blood = std::clamp(blood, 0.f, 100.f);
    if (Transform* t = level.Get()) {
        Vector3 s = t->localScale();
        t->SetLocalScale({s.x, blood / 100.f, s.z});
    }
}

void BloodBagBehaviour::Describe(TypeBuilder<BloodBagBehaviour>& t)
{
    t.Field("blood", &BloodBagBehaviour::blood);
    t.Field("isPushing", &BloodBagBehaviour::isPushing);
    t.Field("isPulling", &BloodBagBehaviour::isPulling);
    t.Field("minBlood", &BloodBagBehaviour::minBlood);
    t.Field("maxBlood", &BloodBagBehaviour::maxBlood);
    t.Field("lostSpeed", &BloodBagBehaviour::lostSpeed);
    t.Field("connected", &BloodBagBehaviour::connected);
    t.Field("living", &BloodBagBehaviour::living);
    t.Field("pipes", &BloodBagBehaviour::pipes);
    t.Field("bloodCount", &BloodBagBehaviour::bloodCount);
    t.Field("b", &BloodBagBehaviour::b);
    t.Field("level", &BloodBagBehaviour::level);
    // Registered by name, so an Activate whose script is this bag can run one of them through its
    // voidName.
    t.Operation("Push", &BloodBagBehaviour::Push);
    t.Operation("Pull", &BloodBagBehaviour::Pull);
    t.Operation("StopFlow", &BloodBagBehaviour::StopFlow);
}

// ---- wire remover --------------------------------------------------------------

void WireDeleter::Cut()
{
    // Destroying the cable also makes its OnDestroy go for this handle, so both steps first test
    // whether the object is already going.
    if (GameObject* c = currentCable.Get(); c && !c->IsDestroying()) Destroy(c);
    if (!gameObject().IsDestroying()) Destroy(&gameObject());
}

void WireDeleter::Update()
{
    if (!isWorking) return;
    // Without both ends there is no middle to follow. Only the handle is removed here; the cable
    // notices the lost end in its own update.
    if (Gone(secondPoint) || Gone(firstPoint)) {
        Destroy(&gameObject());
        return;
    }
    Vector3 a = firstPoint->position(), b = secondPoint->position();
    transform().SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, -5});
}

void WireDeleter::OnMouseDown() { Cut(); }

void WireDeleter::OnDestroy()
{
    // Entries whose handle has already vanished are swept out along with this one.
    if (Tools* tools = Tools::instance.Get())
        std::erase_if(tools->wireDeleters, [this](const Ref<GameObject>& d) { return !d || d.Get() == &gameObject(); });
}

void WireDeleter::Describe(TypeBuilder<WireDeleter>& t)
{
    t.Field("firstPoint", &WireDeleter::firstPoint);
    t.Field("secondPoint", &WireDeleter::secondPoint);
    t.Field("currentCable", &WireDeleter::currentCable);
    t.Field("pointTransform", &WireDeleter::pointTransform);
    t.Field("isWorking", &WireDeleter::isWorking);
    t.Operation("Cut", &WireDeleter::Cut);
}

// ---- the cable tool ------------------------------------------------------------

namespace {

// Without a UI system no press counts as being on the UI, so drawing stays possible.
bool PressOnUi()
{
    UISystem* ui = UISystem::Current();
    return ui && (ui->IsPressHeldOnUi() || IsPointOverUi(Input::mousePosition()));
}

/// The item transform under the pointer that a cable may end on, or nullptr.
Transform* CableTarget()
{
    RaycastController::UseRaycast();
    // `hit` is shared static state, so it is read straight after the raycast, before other code
    // can cast again.
    const PointerHit& hit = RaycastController::hit;
    if (!hit) return nullptr;
    Transform* t = hit.transform.Get();
    if (!t || t->gameObject().IsDestroying()) return nullptr;
    if (!t->gameObject().GetComponentInParent<PhysicalObject>()) return nullptr;
    return t;
}

// Switching off applies in every game type, but switching on is ignored in a campaign, where the
// camera keeps the state it has.
void CameraMovement(bool on)
{
    if (on) {
        WorldController* world = WorldController::Instance;
        if (world && world->gameType == GameType::Campaign) return;
    }
    if (CameraHost* cam = CameraHost::instance.Get()) cam->SetMovementEnabled(on);
}

}  // namespace

// The stages run in order within one call: begin, drag, release. A press and a release that fall
// in the same frame are therefore both handled.
void CableTool::Update()
{
    if (Input::GetMouseButtonDown(0) && !currentCable && !PressOnUi())
        if (Transform* target = CableTarget()) Begin(*target, Input::pointerWorldPosition());
    // Looked up after the press is handled, so a cable begun in this frame is already included.
    CableEnds* cable = currentCable ? CableEnds::Of(*currentCable) : nullptr;
    if (currentCable && (!cable || Gone(cable->first))) {
        Discard();  // the first item went while the cable was drawn
        return;
    }
    if (cable && Input::GetMouseButton(0) && curLr) {
        Vector2 at = Input::pointerWorldPosition();
        curLr->SetPosition(1, {at.x, at.y, 0});
    }
    if (cable && Input::GetMouseButtonUp(0)) {
        Transform* target = CableTarget();
        GameObject* firstItem = ItemOfEnd(cable->first.Get());
        GameObject* targetItem = nullptr;
        if (target) {
            // Climbs to the rigid body just as ItemOfEnd does, so the comparison below sets item
            // against item and not one collider's object against another's.
            auto* body = target->gameObject().GetComponentInParent<Rigidbody2D>();
            targetItem = body ? &body->gameObject() : &target->gameObject();
        }
        // Releasing over empty space or over the item the cable started from throws the cable
        // away.
        if (target && targetItem != firstItem) Finish(target);
        else Discard();
        CameraMovement(true);
    }
}

CableTool* CableTool::AddTo(Tools& tools)
{
    // One tool per Tools object: a repeated call returns the one already there.
    if (auto* existing = dynamic_cast<CableTool*>(tools.cableTool.Get())) return existing;
    // The kinds by the HUD's cable ids: fixed, signal, data, blood.
    static constexpr const char* kTemplates[] = {"FixedCable", "SignalCable", "DataCable", "BloodCable"};
    auto* tool = tools.gameObject().AddComponent<CableTool>();
    // The index serves as HUD id, template and CableType at once: id 2 picks "DataCable" and
    // CableType(2). The order of the names must therefore match the enum.
    for (int i = 0; i < 4; ++i) {
        Cable kind;
        kind.cablePrefab = Templates::Find(kTemplates[i]);
        kind.cableType = CableType(i);
        tool->cables.push_back(kind);
    }
    tool->SetEnabled(false);  // the HUD's cable buttons switch it on
    tools.cableTool = tool;
    return tool;
}

void CableTool::Begin(Transform& target, Vector2 at)
{
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    if (currentCableId < 0 || size_t(currentCableId) >= cables.size()) return;
    GameObject* prefab = cables[size_t(currentCableId)].cablePrefab.Get();
    if (!prefab) return;
    // The camera is held only once a template is known to exist, and released again below if the
    // copy turns out not to be a cable.
    CameraMovement(false);
    GameObject* copy = Instantiate(prefab, Vector3{0, 0, 0}, 0);
    CableEnds* cable = copy ? CableEnds::Of(*copy) : nullptr;
    if (!cable) {
        if (copy) Destroy(copy);
        CameraMovement(true);
        return;
    }
    currentCable = copy;
    curLr = cable->lr;
    // Both points are set before AttachEnd, which places the first end at point 0 of the line.
    if (curLr) {
        curLr->SetPosition(0, {at.x, at.y, 0});
        curLr->SetPosition(1, {at.x, at.y, 0});
    }
    cable->AttachEnd(0, target);
}

// Needs a current cable that carries CableEnds, which Update has checked before calling. The
// second end lands on point 1, where the drag last left it, and the cable's next update connects
// it.
void CableTool::Finish(Transform* target)
{
    CableEnds* cable = CableEnds::Of(*currentCable);
    cable->AttachEnd(1, *target);
    if (Spawner* sp = Spawner::Instance) sp->spawned.emplace_back(currentCable.Get());
    if (curLr) curLr->sortingOrder = 0;
    // The tool lets go without destroying anything, so the next press can begin another cable.
    currentCable.Reset();
    curLr.Reset();
}

void CableTool::Discard()
{
    if (GameObject* c = currentCable.Get()) {
        // The first end is a child of the item it was drawn from, so destroying the cable copy
        // would not remove it.
        if (CableEnds* cable = CableEnds::Of(*c); cable && !Gone(cable->first)) Destroy(&cable->first->gameObject());
        Destroy(c);
    }
    currentCable.Reset();
    curLr.Reset();
}

void CableTool::OnEnable()
{
    // Drawing presses on items: holding the press must not open the item's menu.
    if (ToolsHost* tools = ToolsHost::instance.Get()) tools->isRopeLike = true;
}

void CableTool::OnDisable()
{
    if (ToolsHost* tools = ToolsHost::instance.Get()) tools->isRopeLike = false;
    // A disabled tool would not see the button being released, so a half-drawn cable is dropped
    // now and the camera is given back.
    if (currentCable) {
        Discard();
        CameraMovement(true);
    }
}

void CableTool::Describe(TypeBuilder<CableTool>& t)
{
    t.Field("cables", &CableTool::cables);
    t.Field("currentCableId", &CableTool::currentCableId);
    t.Field("currentCable", &CableTool::currentCable);
    t.Field("curLr", &CableTool::curLr);
    t.Field("cam", &CableTool::cam);
}

void Cable::Describe(TypeBuilder<Cable>& t)
{
    t.Field("cablePrefab", &Cable::cablePrefab);
    t.Field("cableType", &Cable::cableType);
}

}  // namespace plinthar
