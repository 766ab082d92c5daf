#include "core/menu/manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <typeindex>

#include "catalogue/spawner.h"
#include "core/camera/camera_move.h"
#include "core/world/context_menu_hooks.h"
#include "core/dialogs/dialogue_system.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/robot_helper.h"
#include "platform/audio/audio_source.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_factory.h"
#include "tools/probes/item_links.h"
#include "tools/probes/pointer_effects.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

namespace {

// Devices reached by type name: the timers, generators, containers, displays,
// wheels, conveyors and blood bags are read and written through their
// registered fields, so the menu works with whichever of them a scene has.
Component* ComponentNamed(GameObject* go, std::string_view typeName)
{
    return go ? go->GetComponent(typeName) : nullptr;
}

template <class V> V* FieldOf(Component* c, std::string_view name)
{
    if (!c || !c->type()) return nullptr;
    for (const TypeInfo* t = c->type(); t; t = t->base)
        if (const FieldInfo* f = t->FindField(name)) {
            if (!f->codec || f->codec->type != std::type_index(typeid(V))) return nullptr;
            return static_cast<V*>(f->address(c));
        }
    return nullptr;
}

/// Number of elements of a list field, or -1 when it has none by that name.
long ListSize(Component* c, std::string_view name)
{
    if (!c || !c->type()) return -1;
    for (const TypeInfo* t = c->type(); t; t = t->base)
        if (const FieldInfo* f = t->FindField(name)) {
            if (!f->codec || f->codec->kind != FieldKind::List || !f->codec->listSize) return -1;
            return long(f->codec->listSize(f->address(c)));
        }
    return -1;
}

bool ParseInt(const std::string& s, int& out)
{
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

bool ParseDecimal(const std::string& s, float& out)
{
    if (s.empty()) return false;
    std::string t = s;
    std::replace(t.begin(), t.end(), ',', '.');
    char* end = nullptr;
    out = std::strtof(t.c_str(), &end);
    return end == t.c_str() + t.size() && std::isfinite(out);
}

LivingBehaviour* LivingOf(GameObject* go)
{
    if (!go) return nullptr;
    if (auto* p = go->GetComponent<PhysicalObject>())
        if (auto* l = dynamic_cast<LivingBehaviour*>(p->living.Get())) return l;
    return go->GetComponent<LivingBehaviour>();
}

HumanBehaviour* PersonOf(LivingBehaviour* living)
{
    if (!living || !living->humanHelper) return nullptr;
    return living->humanHelper->human.Get();
}

Text* LabelText(GameObject* entry)
{
    if (!entry) return nullptr;
    if (Transform* label = entry->transform().Find("Label"))
        if (auto* t = label->gameObject().GetComponent<Text>()) return t;
    if (entry->transform().childCount() > 0) return entry->transform().GetChild(0)->gameObject().GetComponentInChildren<Text>(true);
    return nullptr;
}

struct EntryDef {
    int slot;
    const char* key;   // label key
};

// The always-shown entries and their labels; slot 10 is left free.
constexpr EntryDef kEntries[] = {
    {Manager::kDelete, "Delete"},
    {Manager::kFreeze, "Freeze"},
    {Manager::kActivate, "Activate"},
    {Manager::kFollow, "Follow"},
    {Manager::kGravity, "Gravity"},
    {Manager::kResize, "Resize"},
    {Manager::kFlip, "Flip"},
    {Manager::kSetAngle, "Set angle"},
    {Manager::kClose, "Close"},
    {Manager::kCollision, "Disable collision"},
    {Manager::kValue, "Change value"},
    {Manager::kReverse, "Reverse"},
    {Manager::kNextDisplay, "Next page"},
    {Manager::kNextVariant, "Next variant"},
    {Manager::kComparatorMode, "Change mode"},
    {Manager::kWalk, "Walk"},
    {Manager::kBloodPush, "Push blood"},
    {Manager::kBloodPull, "Pull blood"},
    {Manager::kBloodStop, "Stop blood"},
    {Manager::kInspect, "Inspect"},
    {Manager::kGraphicTimer, "Change time"},
    {Manager::kPoses, "Poses"},
    {Manager::kControlHuman, "Control"},
    {Manager::kControlAnimal, "Control"},
};

constexpr float kRowHeight = 52;
constexpr float kMenuWidth = 260;
constexpr float kMenuHeight = 420;

}  // namespace

// ---- start-up ----------------------------------------------------------------

void Manager::Awake()
{
    ContextMenuHost::s.Publish(this);
    contextMenuOpened = false;
    if (!advancedPanel) BuildMenu();
    if (!followButton) BuildFollowButton();
    buttons.resize(kEntryCount);
    translator.assign(kEntryCount, Ref<Text>());
    for (int i = 0; i < kEntryCount; ++i) translator[size_t(i)] = LabelText(buttons[size_t(i)].Get());
    StartRoutine(ShowCashButtons());
}

Routine Manager::ShowCashButtons()
{
    // Drawn once so that their first real showing does not stall; meanwhile
    // they let presses through to what lies below (the catalogue).
    std::vector<Ref<GameObject>> shown = cashButtons;
    shown.push_back(advancedPanel);
    std::vector<Ref<Graphic>> passed;
    for (auto& b : shown) {
        if (!b) continue;
        b->SetActive(true);
        for (Graphic* g : b->GetComponentsInChildren<Graphic>(true))
            if (g->raycastTarget) {
                g->raycastTarget = false;
                passed.emplace_back(g);
            }
    }
    co_await WaitForSecondsRealtime(0.1f);
    for (auto& g : passed)
        if (g) g->raycastTarget = true;
    if (advancedPanel && !contextMenuOpened) advancedPanel->SetActive(false);
    for (auto& b : cashButtons)
        if (b) b->SetActive(false);
}

void Manager::Start()
{
    // The slider window: the scene's own, the dialogue canvas's, or one built here.
    if (!sliderChangePanel)
        if (DialogueSystem* d = DialogueSystem::controller.Get()) sliderChangePanel = d->sizeWindow;
    if (!sliderChangePanel) BuildSliderWindow();
    BindSliderWindow();
    if (!cam) cam = Camera::main();
    if (!spawner) spawner = Spawner::Instance.Get();
    Application::SetTargetFrameRate(kFrameCap);
    StartRoutine(StartSounds());
}

Routine Manager::StartSounds()
{
    co_await WaitForSeconds(kSoundDelaySeconds);
    for (AudioSource* a : FindObjectsOfType<AudioSource>(true))
        if (a->gameObject().name != "BackgroundMusic") a->SetEnabled(true);
}

void Manager::OnDestroy()
{
    ContextMenuHost::s.Withdraw(this);
    contextMenuOpened = false;
}

void Manager::Update()
{
    // Panning the view closes the menu (a camera that follows an item is no pan).
    if (contextMenuOpened && cam) {
        CameraMove* move = CameraMove::instance.Get();
        const bool following = move && move->followCamera && move->followCamera->isFollowing;
        Vector3 d = cam->transform().position() - menuCameraAt;
        if (!following && std::fabs(d.x) + std::fabs(d.y) > 1e-3f) HideContextMenu();
    }
    if (!Input::GetKeyDown("F")) return;
    if (UISystem* ui = UISystem::Current(); ui && ui->selected()) return;  // typing into a field
    RaycastController::UseRaycast();
    const PointerHit& hit = RaycastController::hit;
    if (!hit) return;
    GameObject* item = hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.transform->gameObject();
    if (Component* activation = ActivationOf(*item)) Registry::Invoke(activation, "Activate.CallActivate"_op);
}

// ---- the menu ------------------------------------------------------------------

void Manager::BuildMenu()
{
    GameObject* canvas = UiFactory::Canvas("Context Menu Canvas", 20);
    canvas->transform().SetParent(&transform(), false);
    GameObject* panel = UiFactory::Panel(canvas, "Context Menu", {0, 1}, {0, 0}, {kMenuWidth, kMenuHeight});
    if (auto* rt = panel->GetComponent<RectTransform>()) rt->pivot = {0, 1};
    GameObject* view = UiFactory::ScrollView(panel, "Entries", {0.5f, 0.5f}, {0, 0}, {kMenuWidth - 16, kMenuHeight - 16});
    contextScrollRect = view->GetComponent<ScrollRect>();
    if (contextScrollRect) contextScrollbar = contextScrollRect->verticalScrollbar;
    GameObject* content = UiFactory::ScrollContent(view);
    buttons.assign(kEntryCount, Ref<GameObject>());
    Ref<Manager> self(this);
    for (const EntryDef& d : kEntries) {
        GameObject* entry = nullptr;
        if (d.slot == kPoses) {
            // One button per pose, stacked in the entry's own panel.
            const float h = kRowHeight - 6;
            const float rowsHeight = float(poseNames.size()) * (h + 4) + 4;
            entry = UiFactory::Panel(content, "Poses", {0, 1}, {0, 0}, {kMenuWidth - 40, rowsHeight});
            float y = -4;
            for (const std::string& pose : poseNames) {
                GameObject* b = UiFactory::Button(entry, pose, pose, {0.5f, 1}, {0, y}, {kMenuWidth - 56, h});
                if (Text* t = LabelText(b)) t->SetKey(pose);
                b->GetComponent<Button>()->onClick.AddListener([self, pose] {
                    if (!self) return;
                    self->SetPose(pose);
                    self->HideContextMenu();
                });
                y -= h + 4;
            }
        } else {
            entry = UiFactory::Button(content, d.key, d.key, {0, 1}, {0, 0}, {kMenuWidth - 40, kRowHeight});
            if (Text* t = LabelText(entry)) t->SetKey(d.key);
            const int slot = d.slot;
            entry->GetComponent<Button>()->onClick.AddListener([self, slot] {
                if (!self) return;
                Manager& m = *self;
                switch (slot) {
                case kDelete: m.Delete(); break;
                case kFreeze: m.Freeze(); break;
                case kActivate: m.Activate(); break;
                case kFollow: m.Follow(); break;
                case kGravity: m.OffGravity(); break;
                case kResize: m.OpenSliderChange("Resize"); break;
                case kFlip: m.FlipObject(); break;
                case kSetAngle: m.UseDialogue(true); break;
                case kCollision: m.DisableCollision(); break;
                case kValue: m.UseDialogue(false); break;
                case kReverse: m.Reverse(); break;
                case kNextDisplay: m.NextDisplayData(); break;
                case kNextVariant: m.NextVariable(); break;
                case kComparatorMode: m.ChangeMode(); break;
                case kWalk: m.TurnBool(); break;
                case kBloodPush: m.ExportFluid(0); break;
                case kBloodPull: m.ExportFluid(1); break;
                case kBloodStop: m.ExportFluid(2); break;
                case kInspect: m.Inspect(); break;
                case kGraphicTimer: m.OpenSliderChange("Value"); break;
                case kControlHuman: m.ControlHuman(); break;
                case kControlAnimal: m.ControlAnimal(); break;
                default: break;  // Close
                }
                if (self) self->HideContextMenu();
            });
        }
        buttons[size_t(d.slot)] = entry;
    }
    advancedPanel = panel;
    panel->SetActive(false);
    for (int i = kValue; i < kEntryCount; ++i)
        if (buttons[size_t(i)]) buttons[size_t(i)]->SetActive(false);
}

void Manager::BuildSliderWindow()
{
    GameObject* canvas = UiFactory::Canvas("Slider Window Canvas", 30);
    canvas->transform().SetParent(&transform(), false);
    GameObject* panel = UiFactory::Panel(canvas, "Slider Window", {0.5f, 0}, {0, 110}, {560, 170});
    UiFactory::Label(panel, "Title", "Size", {0.5f, 1}, {0, -28}, {500, 40}, UiStyle::titleSize);
    if (Transform* t = panel->transform().Find("Title"))
        if (auto* text = t->gameObject().GetComponent<Text>()) text->SetKey("Size");
    UiFactory::Slider(panel, "Slider", {0.5f, 0.5f}, {0, 4}, {500, 48}, 0.5f, 2);
    GameObject* done = UiFactory::Button(panel, "Done", "Done", {0.5f, 0}, {-110, 36}, {200, 52});
    if (Text* t = LabelText(done)) t->SetKey("Done");
    GameObject* cancel = UiFactory::Button(panel, "Cancel", "Cancel", {0.5f, 0}, {110, 36}, {200, 52});
    if (Text* t = LabelText(cancel)) t->SetKey("Cancel");
    sliderChangePanel = panel;
    panel->SetActive(false);
}

void Manager::BindSliderWindow()
{
    GameObject* panel = sliderChangePanel.Get();
    if (!panel) return;
    if (!sizeSlider) sizeSlider = panel->GetComponentInChildren<Slider>(true);
    Ref<Manager> self(this);
    if (sizeSlider)
        sizeSlider->onValueChanged.AddListener([self](float) {
            if (self) self->ChangeSize();
        });
    auto bind = [&](const char* name, void (Manager::*action)()) {
        Transform* t = panel->transform().Find(name);
        Button* b = t ? t->gameObject().GetComponent<Button>() : nullptr;
        if (b)
            b->onClick.AddListener([self, action] {
                if (self) ((*self).*action)();
            });
    };
    bind("Done", &Manager::SliderChangeDone);
    bind("Cancel", &Manager::ResizeCancel);
}

void Manager::BuildFollowButton()
{
    GameObject* canvas = UiFactory::Canvas("Follow Canvas", 15);
    canvas->transform().SetParent(&transform(), false);
    GameObject* b = UiFactory::Button(canvas, "Stop Follow", "Stop Follow", {0.5f, 1}, {0, -40}, {220, 56});
    if (Text* t = LabelText(b)) t->SetKey("Stop Follow");
    Ref<Manager> self(this);
    b->GetComponent<Button>()->onClick.AddListener([self] {
        if (self) self->StopFollow();
    });
    followButton = b->GetComponent<Button>();
    b->SetActive(false);
}

Routine Manager::ContextMenu(Transform& item, Vector3 pressPosition)
{
    // Runs on the pressed item: after the wait only `s` and the Ref are trusted.
    Ref<Transform> held(&item);
    co_await WaitForSecondsRealtime(kHoldSeconds);
    Manager* m = Manager::s;
    if (!m || !held) co_return;
    Vector3 d = held->position() - pressPosition;
    if (std::sqrt(d.x * d.x + d.y * d.y) > kHoldSlack) co_return;
    if (ToolsHost::instance && ToolsHost::instance->isRopeLike) co_return;
    m->ShowContextMenu();
}

void Manager::ShowContextMenu()
{
    if (!CampaignRunning()) {
        RaycastController::UseRaycast();
        const PointerHit& hit = RaycastController::hit;
        GameObject* item = hitObject.Get();
        if (!hit || !item) return;
        GameObject* under = &hit.transform->gameObject();
        GameObject* body = hit.rigidbody ? &hit.rigidbody->gameObject() : nullptr;
        if (under != item && body != item) return;
        if (contextScrollRect) contextScrollRect->SetVerticalNormalizedPosition(1);
        ConfigureEntries(*item);
    }
    if (!advancedPanel) return;
    advancedPanel->SetActive(true);
    if (auto* rt = advancedPanel->GetComponent<RectTransform>()) {
        // Beside the pointer, kept on the screen.
        Vector2 p = Input::mousePosition();
        Vector2 scale = rt->ScreenScale();
        Vector2 size{kMenuWidth * scale.x, kMenuHeight * scale.y};
        Vector2 screen = Canvas::ScreenSize();
        p.x += 12 * scale.x;
        if (screen.x > 0) p.x = std::clamp(p.x, 0.f, std::max(0.f, screen.x - size.x));
        if (screen.y > 0) p.y = std::clamp(p.y, std::min(size.y, screen.y), screen.y);
        rt->SetPivotScreenPosition(p);
    }
    contextMenuOpened = true;
    if (cam) menuCameraAt = cam->transform().position();
}

void Manager::ConfigureEntries(GameObject& item)
{
    auto* p = item.GetComponent<PhysicalObject>();
    const ObjectType type = p ? p->objectType : ObjectType::None;
    auto* rb = item.GetComponent<Rigidbody2D>();
    SetLabel(kFreeze, rb && rb->bodyType == RigidbodyType2D::Static ? "Unfreeze" : "Freeze");
    FollowCamera* follow = CameraMove::instance ? CameraMove::instance->followCamera.Get() : nullptr;
    SetLabel(kFollow, follow && follow->target == &item.transform() ? "Stop Follow" : "Follow");
    ShowEntry(kResize, type != ObjectType::NonScalable);
    SetLabel(kCollision, item.layer == kNoCollisionLayer ? "Enable collision" : "Disable collision");

    const bool value = type == ObjectType::ChangeValue || type == ObjectType::ChangeForce || type == ObjectType::ChangeText;
    if (value)
        SetLabel(kValue, type == ObjectType::ChangeValue ? "Change value"
                         : type == ObjectType::ChangeForce ? "Change force"
                                                            : "Change text");
    ShowEntry(kValue, value);
    ShowEntry(kReverse, type == ObjectType::Reverse);
    ShowEntry(kNextDisplay, ListSize(ComponentNamed(&item, "Display"_type), "Display.datas"_field) > 1);
    ShowEntry(kNextVariant, ListSize(ComponentNamed(&item, "ChickenBehaviour"_type), "ChickenBehaviour.variables"_field) >= 1);
    ShowEntry(kComparatorMode, type == ObjectType::Comparator);

    LivingBehaviour* living = LivingOf(&item);
    HumanBehaviour* person = PersonOf(living);
    const bool walks = living && living->canMove;
    if (walks) SetLabel(kWalk, (person ? person->isWalkingAnimation : living->move) ? "Stop" : "Walk");
    ShowEntry(kWalk, walks);

    Component* bag = ComponentNamed(&item, "BloodBagBehaviour"_type);
    bool* pushing = FieldOf<bool>(bag, "BloodBagBehaviour.isPushing"_field);
    bool* pulling = FieldOf<bool>(bag, "BloodBagBehaviour.isPulling"_field);
    ShowEntry(kBloodPush, bag && !(pushing && *pushing));
    ShowEntry(kBloodPull, bag && !(pulling && *pulling));
    ShowEntry(kBloodStop, bag != nullptr);

    if (living) {
        StatsHost* stats = StatsHost::controller.Get();
        SetLabel(kInspect, stats && stats->living == static_cast<Component*>(living) ? "Stop inspect" : "Inspect");
    }
    ShowEntry(kInspect, living != nullptr);
    ShowEntry(kGraphicTimer, type == ObjectType::GraphicTimer);
    ShowEntry(kPoses, living && item.GetComponent<RobotHelper>());

    ControlHost* control = ControlHost::Instance;
    const bool ofPerson = living && living->humanHelper;
    if (ofPerson) SetLabel(kControlHuman, control && person && control->humanBehaviour == person ? "Stop Control" : "Control");
    ShowEntry(kControlHuman, ofPerson);
    if (living && !ofPerson) SetLabel(kControlAnimal, control && control->livingBehaviour == living ? "Stop Control" : "Control");
    ShowEntry(kControlAnimal, living && !ofPerson);
}

void Manager::SetLabel(int entry, const std::string& key)
{
    if (entry < 0 || size_t(entry) >= translator.size()) return;
    if (Text* t = translator[size_t(entry)].Get()) t->SetKey(key);
}

void Manager::ShowEntry(int entry, bool on)
{
    if (entry < 0 || size_t(entry) >= buttons.size()) return;
    if (GameObject* b = buttons[size_t(entry)].Get()) b->SetActive(on);
}

std::string Manager::LabelOf(int entry) const
{
    if (entry < 0 || size_t(entry) >= translator.size()) return "";
    Text* t = translator[size_t(entry)].Get();
    if (!t) return "";
    return t->localizationKey.empty() ? t->text : t->localizationKey;
}

bool Manager::EntryShown(int entry) const
{
    if (entry < 0 || size_t(entry) >= buttons.size()) return false;
    GameObject* b = buttons[size_t(entry)].Get();
    return b && b->activeSelf() && advancedPanel && advancedPanel->activeSelf();
}

void Manager::HideContextMenu()
{
    if (advancedPanel) advancedPanel->SetActive(false);
    AllowSelectAndDrag();
    contextMenuOpened = false;
    if (!CampaignRunning()) ShowEntry(kResize, true);
    for (int i = kValue; i < kEntryCount; ++i) ShowEntry(i, false);
}

void Manager::HideFollowButton()
{
    if (followButton) followButton->gameObject().SetActive(false);
}

// ---- permissions ---------------------------------------------------------------

void Manager::ClosePermissions() { plinthar::ClosePermissions(); }

void Manager::OpenPermissions() { plinthar::OpenPermissions(); }

void Manager::AllowSelectAndDrag()
{
    PointerSelectBlock::canWork = true;
    DragHost::canDrag = true;
}

std::vector<GameObject*> Manager::Group() const
{
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& r : Selecting::selectedObjects)
        if (GameObject* go = r.Get(); go && !go->IsDestroying()) out.push_back(go);
    if (out.empty() && hitObject) out.push_back(hitObject.Get());
    return out;
}

// ---- object actions --------------------------------------------------------------

void Manager::Delete()
{
    bool any = false;
    for (const Ref<GameObject>& r : Selecting::selectedObjects)
        if (GameObject* go = r.Get(); go && !go->IsDestroying()) {
            Destroy(go);
            any = true;
        }
    if (any) {
        Selecting::selectedObjects->clear();
    } else if (GameObject* item = hitObject.Get()) {
        if (Spawner* sp = spawner ? spawner.Get() : Spawner::Instance) {
            auto& list = sp->spawned;
            list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<GameObject>& r) { return r == item; }),
                       list.end());
        }
        Destroy(item);
    }
    hitObject.Reset();
    AllowSelectAndDrag();
}

void Manager::Freeze()
{
    for (GameObject* go : Group())
        if (auto* rb = go->GetComponent<Rigidbody2D>())
            rb->SetBodyType(rb->bodyType == RigidbodyType2D::Static ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
    hitObject.Reset();
    AllowSelectAndDrag();
}

void Manager::Activate()
{
    for (GameObject* go : Group())
        if (Component* activation = ActivationOf(*go)) Registry::Invoke(activation, "Activate.CallActivate"_op);
    hitObject.Reset();
    AllowSelectAndDrag();
}

void Manager::OffGravity()
{
    for (GameObject* go : Group()) {
        auto* rb = go->GetComponent<Rigidbody2D>();
        if (!rb) continue;
        auto* p = go->GetComponent<PhysicalObject>();
        rb->SetGravityScale(rb->gravityScale == 0 ? (p ? p->startGravity : 1.f) : 0.f);
    }
    AllowSelectAndDrag();
}

void Manager::DisableCollision()
{
    if (!hitObject || !hitObject->GetComponent<PhysicalObject>()) return;
    for (GameObject* go : Group()) {
        auto* p = go->GetComponent<PhysicalObject>();
        go->layer = go->layer == kNoCollisionLayer ? (p ? p->startLayer : 0) : kNoCollisionLayer;
    }
}

void Manager::Follow()
{
    if (ControlHost::Instance && ControlHost::Instance->isFollowing) ControlHost::Instance->StopFollow();
    CameraMove* move = CameraMove::instance.Get();
    FollowCamera* follow = move ? move->followCamera.Get() : nullptr;
    GameObject* item = hitObject.Get();
    if (move && follow && item) {
        if (!(follow->target == &item->transform())) {
            move->canMove = false;
            follow->target = &item->transform();
            follow->SetEnabled(true);
            if (followButton) followButton->gameObject().SetActive(true);
        } else {
            move->canMove = true;
            follow->SetEnabled(false);
            follow->target.Reset();
            follow->isFollowing = false;
            move->isFollowing = false;
            HideFollowButton();
        }
    }
    hitObject.Reset();
    AllowSelectAndDrag();
}

void Manager::StopFollow()
{
    CameraMove* move = CameraMove::instance.Get();
    if (FollowCamera* follow = move ? move->followCamera.Get() : nullptr) {
        follow->target.Reset();
        follow->isFollowing = false;
    }
    if (move) {
        move->canMove = true;
        move->isFollowing = false;
    }
    HideFollowButton();
}

void Manager::SetPose(const std::string& pose)
{
    GameObject* item = hitObject.Get();
    auto* helper = item ? item->GetComponent<RobotHelper>() : nullptr;
    PoseState* state = helper ? helper->poseState.Get() : nullptr;
    if (!state) return;
    state->SetCallType("SetTrigger");
    state->SetPose(state->currentAnimation == pose ? std::string("Idle") : pose);
}

void Manager::Flip(GameObject* obj)
{
    if (!obj) return;
    if (auto* helper = obj->GetComponent<RobotHelper>()) {
        if (HumanBehaviour* human = helper->human.Get()) {
            human->ReverseJoints();
            return;
        }
    }
    if (Component* dummy = obj->GetComponent("Dummy"_type)) {
        Registry::Invoke(dummy, "Dummy.ReverseJoints"_op);
        return;
    }
    Vector3 s = obj->transform().localScale();
    obj->transform().SetLocalScale({-s.x, s.y, s.z});
}

void Manager::FlipObject() { Flip(hitObject.Get()); }

void Manager::Reverse()
{
    GameObject* item = hitObject.Get();
    if (bool* reversed = FieldOf<bool>(ComponentNamed(item, "WheelBehaviour"_type), "WheelBehaviour.isReversed"_field)) {
        *reversed = !*reversed;
        return;
    }
    Component* conveyor = ComponentNamed(item, "ConveyorBehaviour"_type);
    auto* elements = FieldOf<std::vector<Ref<GameObject>>>(conveyor, "ConveyorBehaviour.conveyorElements"_field);
    if (!elements) return;
    for (const Ref<GameObject>& e : *elements) {
        auto* joint = e ? e->GetComponent<WheelJoint2D>() : nullptr;
        if (!joint) continue;
        joint->motor.motorSpeed = -joint->motor.motorSpeed;  // maximum torque unchanged
    }
}

void Manager::NextDisplayData()
{
    if (Component* display = ComponentNamed(hitObject.Get(), "Display"_type)) Registry::Invoke(display, "Display.NextData"_op);
}

void Manager::NextVariable()
{
    if (Component* animal = ComponentNamed(hitObject.Get(), "ChickenBehaviour"_type)) Registry::Invoke(animal, "ChickenBehaviour.NextVariable"_op);
}

void Manager::ChangeMode()
{
    if (Component* comparator = ComponentNamed(hitObject.Get(), "ComparatorBehaviour"_type)) Registry::Invoke(comparator, "ComparatorBehaviour.ChangeMode"_op);
}

void Manager::DisableScript()
{
    if (Component* c = toDisable.Get()) c->SetEnabled(!c->enabled());
}

void Manager::TurnBool()
{
    LivingBehaviour* living = LivingOf(hitObject.Get());
    if (!living) return;
    if (PersonOf(living)) living->HumanoidWalk();
    else living->move = !living->move;
}

void Manager::ExportFluid(int value)
{
    Component* bag = ComponentNamed(hitObject.Get(), "BloodBagBehaviour"_type);
    bool* connected = FieldOf<bool>(bag, "BloodBagBehaviour.connected"_field);
    bool* pushing = FieldOf<bool>(bag, "BloodBagBehaviour.isPushing"_field);
    bool* pulling = FieldOf<bool>(bag, "BloodBagBehaviour.isPulling"_field);
    if (!connected || !*connected || !pushing || !pulling) return;
    switch (value) {
    case 0: *pushing = true; *pulling = false; break;
    case 1: *pulling = true; *pushing = false; break;
    case 2: *pushing = *pulling = false; break;
    default: break;
    }
}

void Manager::Inspect()
{
    LivingBehaviour* living = LivingOf(hitObject.Get());
    StatsHost* stats = StatsHost::controller.Get();
    if (!living || !stats) return;
    if (stats->living == static_cast<Component*>(living)) stats->HideStats();
    else stats->ShowStats(living);
}

void Manager::ControlHuman()
{
    LivingBehaviour* living = LivingOf(hitObject.Get());
    HumanBehaviour* person = PersonOf(living);
    ControlHost* control = ControlHost::Instance;
    if (!person || !control) return;
    if (control->humanBehaviour == person) control->StopHumanControl();
    else control->SetHumanControl(*person, person->armsToControl);
}

void Manager::ControlAnimal()
{
    LivingBehaviour* living = LivingOf(hitObject.Get());
    ControlHost* control = ControlHost::Instance;
    if (!living || PersonOf(living) || !control) return;
    if (control->livingBehaviour == living) control->StopAnimalControl();
    else control->StartAnimalControl(*living);
}

// ---- value, text and angle dialogue -------------------------------------------------

void Manager::UseDialogue(bool setAngle)
{
    DialogueSystem* dialogue = DialogueSystem::controller.Get();
    GameObject* item = hitObject.Get();
    if (!dialogue || !item) return;
    std::string type;
    if (setAngle) {
        type = "value";
        dialogue->CallDialogueWindow("Enter angle", type, 5);
        if (dialogue->inputField) dialogue->inputField->contentType = ContentType::DecimalNumber;
    } else if (ComponentNamed(item, "TimerBehaviour"_type)) {
        type = "value";
        dialogue->CallDialogueWindow("Enter value", type, 3);
    } else if (ComponentNamed(item, "GeneratorBehaviour"_type)) {
        type = "value";
        dialogue->CallDialogueWindow("Enter value", type, 5);
    } else if (ComponentNamed(item, "TextContainerBehaviour"_type)) {
        type = "text";
        dialogue->CallDialogueWindow("Enter text", type, 80);
    } else if (ComponentNamed(item, "ValueContainerBehaviour"_type)) {
        type = "value";
        dialogue->CallDialogueWindow("Enter value", type, 7);
    } else {
        return;
    }
    dialogueTarget = item;
    DialogueSystem::isDialogueActive = true;
    if (Button* apply = dialogue->applyButton.Get()) {
        Ref<Manager> self(this);
        apply->onClick.AddListener([self, type, setAngle] {
            if (self) self->ApplyDialogue(type, setAngle);
        });
    }
    ClosePermissions();
}

void Manager::ApplyDialogue(const std::string& type, bool setAngle)
{
    DialogueSystem* dialogue = DialogueSystem::controller.Get();
    const std::string text = dialogue && dialogue->inputField ? dialogue->inputField->text : std::string();
    GameObject* item = dialogueTarget.Get();
    if (item && setAngle) {
        float a = 0;
        if (ParseDecimal(text, a)) item->transform().SetEulerAngles({0, 0, a});
    } else if (item && type == "value") {
        int n = 0;
        if (ParseInt(text, n)) {
            if (Component* timer = ComponentNamed(item, "TimerBehaviour"_type)) {
                bool* running = FieldOf<bool>(timer, "TimerBehaviour.isEnabled"_field);
                float* target = FieldOf<float>(timer, running && *running ? "TimerBehaviour.savedTime"_field : "TimerBehaviour.time"_field);
                if (target) *target = float(n);
                else if (int* whole = FieldOf<int>(timer, running && *running ? "TimerBehaviour.savedTime"_field : "TimerBehaviour.time"_field)) *whole = n;
            } else if (Component* generator = ComponentNamed(item, "GeneratorBehaviour"_type)) {
                if (float* force = FieldOf<float>(generator, "GeneratorBehaviour.force"_field)) *force = float(n);
                else if (int* whole = FieldOf<int>(generator, "GeneratorBehaviour.force"_field)) *whole = n;
                Registry::Invoke(generator, "GeneratorBehaviour.Restart"_op);
            } else if (Component* container = ComponentNamed(item, "ValueContainerBehaviour"_type)) {
                if (float* v = FieldOf<float>(container, "ValueContainerBehaviour.value"_field)) *v = float(n);
                else if (int* whole = FieldOf<int>(container, "ValueContainerBehaviour.value"_field)) *whole = n;
            }
        }
    } else if (item && type == "text") {
        if (std::string* t = FieldOf<std::string>(ComponentNamed(item, "TextContainerBehaviour"_type), "TextContainerBehaviour.text"_field)) *t = text;
    }
    dialogueTarget.Reset();
    if (dialogue) {
        if (Button* apply = dialogue->applyButton.Get()) apply->onClick.RemoveAllListeners();
        dialogue->CloseDialogue();
    }
    DialogueSystem::isDialogueActive = false;
    OpenPermissions();
}

// ---- slider window -----------------------------------------------------------------

void Manager::OpenSliderChange(const std::string& value)
{
    GameObject* item = hitObject.Get();
    Slider* slider = sizeSlider.Get();
    if (!item || !slider) return;
    if (value == "Resize") {
        auto* p = item->GetComponent<PhysicalObject>();
        const float s = p ? p->startSize : item->transform().localScale().x;
        startSize = {s, s, s};
        sliderChange = false;
        Transform* parent = item->transform().parent();
        const float x = item->transform().localScale().x;
        if (s > 0) {
            float lo = 0.5f * s, hi = parent ? parent->localScale().x : 2 * s;
            slider->SetRange(lo, std::max(lo, hi));
            slider->SetValueWithoutNotify(x);
        } else {
            float lo = -0.5f * s, hi = parent ? -parent->localScale().x : -2 * s;
            slider->SetRange(lo, std::max(lo, hi));
            slider->SetValueWithoutNotify(-x);
        }
    } else if (value == "Value") {
        Component* timer = ComponentNamed(item, "TimerBehaviour"_type);
        bool* graphic = FieldOf<bool>(timer, "TimerBehaviour.graphicTimer"_field);
        float* time = FieldOf<float>(timer, "TimerBehaviour.graphicTime"_field);
        if (!graphic || !*graphic || !time) return;
        sliderChange = true;
        slider->SetRange(0.05f, 3);
        slider->SetValueWithoutNotify(*time);
    } else {
        return;
    }
    dialogueTarget = item;
    if (sliderChangePanel)
        if (Transform* t = sliderChangePanel->transform().Find("Title"))
            if (auto* text = t->gameObject().GetComponent<Text>()) text->SetKey(sliderChange ? "Time" : "Size");
    DialogueSystem::isDialogueActive = true;
    if (sliderChangePanel) sliderChangePanel->SetActive(true);
    ClosePermissions();
}

void Manager::ChangeSize()
{
    PointerSelectBlock::canWork = false;
    DragHost::canDrag = false;
    GameObject* item = dialogueTarget.Get();
    Slider* slider = sizeSlider.Get();
    if (!item || !slider) return;
    const float v = slider->value;
    if (!sliderChange) {
        const float x = item->transform().localScale().x;
        item->transform().SetLocalScale({x < 0 ? -v : v, v, v});
    } else if (float* time = FieldOf<float>(ComponentNamed(item, "TimerBehaviour"_type), "TimerBehaviour.graphicTime"_field)) {
        *time = v;
    }
}

void Manager::CloseWindow(GameObject* window)
{
    if (window) window->SetActive(false);
    OpenPermissions();
}

void Manager::SliderChangeDone()
{
    if (sliderChangePanel) sliderChangePanel->SetActive(false);
    OpenPermissions();
    DialogueSystem::isDialogueActive = false;
    sliderChange = false;
    dialogueTarget.Reset();
}

void Manager::ResizeCancel()
{
    if (!sliderChange) {
        if (GameObject* item = dialogueTarget.Get()) item->transform().SetLocalScale(startSize);
        if (sizeSlider) sizeSlider->SetValueWithoutNotify(startSize.x);
    }
    SliderChangeDone();
}

void Manager::Describe(TypeBuilder<Manager>& t)
{
    t.Field("advancedPanel", &Manager::advancedPanel);
    t.Field("buttons", &Manager::buttons);
    t.Field("cashButtons", &Manager::cashButtons);
    t.Field("followButton", &Manager::followButton);
    t.Field("sliderChangePanel", &Manager::sliderChangePanel);
    t.Field("sizeSlider", &Manager::sizeSlider);
    t.Field("sliderChange", &Manager::sliderChange);
    t.Field("spawner", &Manager::spawner);
    t.Field("poseNames", &Manager::poseNames);
    t.Field("toDisable", &Manager::toDisable);
    t.Operation("Delete", &Manager::Delete);
    t.Operation("Freeze", &Manager::Freeze);
    t.Operation("Activate", &Manager::Activate);
    t.Operation("Follow", &Manager::Follow);
    t.Operation("OffGravity", &Manager::OffGravity);
    t.Operation("DisableCollision", &Manager::DisableCollision);
    t.Operation("FlipObject", &Manager::FlipObject);
    t.Operation("ChangeSize", &Manager::ChangeSize);
    t.Operation("SliderChangeDone", &Manager::SliderChangeDone);
    t.Operation("ResizeCancel", &Manager::ResizeCancel);
    t.Operation("Reverse", &Manager::Reverse);
    t.Operation("NextDisplayData", &Manager::NextDisplayData);
    t.Operation("NextVariable", &Manager::NextVariable);
    t.Operation("ChangeMode", &Manager::ChangeMode);
    t.Operation("DisableScript", &Manager::DisableScript);
    t.Operation("TurnBool", &Manager::TurnBool);
    t.Operation("Inspect", &Manager::Inspect);
    t.Operation("ControlHuman", &Manager::ControlHuman);
    t.Operation("ControlAnimal", &Manager::ControlAnimal);
    t.Operation("StopFollow", &Manager::StopFollow);
    t.Operation("ShowContextMenu", &Manager::ShowContextMenu);
    t.Operation("HideContextMenu", &Manager::HideContextMenu);
}

}  // namespace plinthar
