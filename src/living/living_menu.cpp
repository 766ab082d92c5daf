/*
 * Fills the context menu with rows for living bodies and gives people their own way of mirroring.
 * A row pairs a test for whether it applies with a label and an action; where the row is a toggle,
 * label and action read the same state, so they have to change together. The functions go from the
 * item to its LivingBehaviour or RobotHelper, and from there to the person if there is one. No
 * state is kept here: it lives in the bodies, the pose state and the stats and control hosts,
 * either of which may be absent.
 */
#include "living/living_menu.h"

#include "core/world/context_menu_hooks.h"
#include "core/world/game_hooks.h"
#include "core/world/menu_rows.h"
#include "core/world/physical_object.h"
#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/robot_helper.h"

namespace plinthar {

namespace {

// The physical object's link wins over a component on the object itself, so an item can act for a
// body that sits elsewhere. An empty link, or one to another type, falls back to the object's own
// component.
LivingBehaviour* LivingOf(GameObject* go)
{
    if (!go) return nullptr;
    if (auto* p = go->GetComponent<PhysicalObject>())
        if (auto* l = dynamic_cast<LivingBehaviour*>(p->living.Get())) return l;
    return go->GetComponent<LivingBehaviour>();
}

// Null for an animal, and also for a part whose helper has no person. OfPerson is looser: it tests
// only the helper link.
HumanBehaviour* PersonOf(LivingBehaviour* living)
{
    if (!living || !living->humanHelper) return nullptr;
    return living->humanHelper->human.Get();
}

bool IsLiving(GameObject& item) { return LivingOf(&item) != nullptr; }

bool OfPerson(GameObject& item)
{
    LivingBehaviour* living = LivingOf(&item);
    return living && living->humanHelper;
}

// ---- walk or stop ----

bool Walks(GameObject& item)
{
    LivingBehaviour* living = LivingOf(&item);
    return living && living->canMove;
}

std::string WalkLabel(GameObject& item)
{
    LivingBehaviour* living = LivingOf(&item);
    HumanBehaviour* person = PersonOf(living);
    // A person's walking shows in the animation flag; the saved move flag counts only where there
    // is no person.
    const bool walking = person ? person->isWalkingAnimation : living && living->move;
    return walking ? "Stop" : "Walk";
}

void TurnWalk(GameObject* item)
{
    LivingBehaviour* living = LivingOf(item);
    if (!living) return;
    if (PersonOf(living)) living->HumanoidWalk();
    else living->move = !living->move;
}

// ---- inspect ----

std::string InspectLabel(GameObject& item)
{
    StatsHost* stats = StatsHost::controller.Get();
    LivingBehaviour* living = LivingOf(&item);
    return stats && stats->living == static_cast<Component*>(living) ? "Stop inspect" : "Inspect";
}

void Inspect(GameObject* item)
{
    LivingBehaviour* living = LivingOf(item);
    StatsHost* stats = StatsHost::controller.Get();
    if (!living || !stats) return;
    if (stats->living == static_cast<Component*>(living)) stats->HideStats();
    else stats->ShowStats(living);
}

// ---- poses ----

bool HasPoses(GameObject& item) { return IsLiving(item) && item.GetComponent<RobotHelper>(); }

/// A second press on the pose that runs ends it ("Idle").
void SetPose(GameObject* item, const std::string& pose)
{
    auto* helper = item ? item->GetComponent<RobotHelper>() : nullptr;
    PoseState* state = helper ? helper->poseState.Get() : nullptr;
    if (!state) return;
    // PoseState::SetPose fires the animator trigger only for certain call types, so the type is
    // set first.
    state->SetCallType("SetTrigger");
    // With "Burn" running, choosing "Burn" gives "Idle", while choosing "Drown" switches straight
    // to "Drown".
    state->SetPose(state->currentAnimation == pose ? std::string("Idle") : pose);
}

// ---- control ----

std::string ControlHumanLabel(GameObject& item)
{
    ControlHost* control = ControlHost::Instance;
    HumanBehaviour* person = PersonOf(LivingOf(&item));
    return control && person && control->humanBehaviour == person ? "Stop Control" : "Control";
}

void ControlHuman(GameObject* item)
{
    HumanBehaviour* person = PersonOf(LivingOf(item));
    ControlHost* control = ControlHost::Instance;
    if (!person || !control) return;
    if (control->humanBehaviour == person) control->StopHumanControl();
    else control->SetHumanControl(*person, person->armsToControl);
}

// Excluding OfPerson keeps the two Control rows from both applying to one item.
bool IsAnimal(GameObject& item) { return IsLiving(item) && !OfPerson(item); }

std::string ControlAnimalLabel(GameObject& item)
{
    ControlHost* control = ControlHost::Instance;
    return control && control->livingBehaviour == LivingOf(&item) ? "Stop Control" : "Control";
}

void ControlAnimal(GameObject* item)
{
    LivingBehaviour* living = LivingOf(item);
    ControlHost* control = ControlHost::Instance;
    if (!living || PersonOf(living) || !control) return;
    if (control->livingBehaviour == living) control->StopAnimalControl();
    else control->StartAnimalControl(*living);
}

/// A person's part mirrors the whole person.
bool MirrorPerson(GameObject& item)
{
    auto* helper = item.GetComponent<RobotHelper>();
    HumanBehaviour* human = helper ? helper->human.Get() : nullptr;
    // False leaves the item untouched; true means the whole person was reversed.
    if (!human) return false;
    human->ReverseJoints();
    return true;
}

}  // namespace

void AddLivingMenuRows()
{
    MenuRows::Add({MenuSlot::kWalk, "Walk", Walks, WalkLabel, TurnWalk});
    MenuRows::Add({MenuSlot::kInspect, "Inspect", IsLiving, InspectLabel, Inspect});
    MenuRow poses(MenuSlot::kPoses, "Poses", HasPoses);
    // SetPose uses a choice as the animator's trigger name, so the texts must match the triggers.
    poses.choices = {"Burn", "Drown", "Idle"};
    poses.choose = SetPose;
    MenuRows::Add(std::move(poses));
    MenuRows::Add({MenuSlot::kControlHuman, "Control", OfPerson, ControlHumanLabel, ControlHuman});
    MenuRows::Add({MenuSlot::kControlAnimal, "Control", IsAnimal, ControlAnimalLabel, ControlAnimal});
    ItemMirrors::Add("person", MirrorPerson);
}

}  // namespace plinthar
