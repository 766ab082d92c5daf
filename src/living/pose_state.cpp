/*
 * Steers a ragdoll's parts in two ways: a named pose triggers the animator and switches the parts
 * to following, while a Pose record moves their target angles a little each frame. Starting a
 * named pose drops the record, so the two do not compete for the targets. The record's arrays
 * match the parts list by index, so reordering the parts changes what a pose means.
 */
#include "living/pose_state.h"

#include "living/living_behaviour.h"
#include "living/ragdoll_part.h"
#include "platform/render/animator.h"

namespace plinthar {

void Pose::Describe(TypeBuilder<Pose>& t)
{
    t.Field("poseName", &Pose::poseName);
    t.Field("changeForce", &Pose::changeForce);
    t.Field("poseAngles", &Pose::poseAngles);
    t.Field("balanceForce", &Pose::balanceForce);
}

void PoseState::Describe(TypeBuilder<PoseState>& t)
{
    t.Field("animator", &PoseState::animator);
    t.Field("currentPose", &PoseState::currentPose);
    t.Field("currentPoseName", &PoseState::currentPoseName);
    t.Field("currentAnimation", &PoseState::currentAnimation);
    t.Field("isWorking", &PoseState::isWorking);
    t.Field("changeForce", &PoseState::changeForce);
    t.Field("parts", &PoseState::parts);
    t.Field("callType", &PoseState::callType_);
    t.Operation("Idle", &PoseState::SetIdle);
    t.Operation("Walk", &PoseState::SetWalk);
    t.Operation("Burn", &PoseState::SetBurn);
    t.Operation("Drown", &PoseState::SetDrown);
    t.Operation("ChangePose", &PoseState::ChangePose);
}

void PoseState::Awake()
{
    for (const Ref<RagdollPart>& p : parts)
        if (p) p->isWorking = false;
}

void PoseState::SetPose(const std::string& name)
{
    if (animator && (callType_ == "SetTrigger" || callType_ == "SetBool")) animator->SetTrigger(name);
    currentAnimation = name;
    const bool follow = name != "Idle";
    // Parts with an animForce of zero keep their flag, whatever the pose.
    for (const Ref<RagdollPart>& p : parts)
        if (p && p->animForce != 0) p->isWorking = follow;
    isWorking = true;
    // Without this, Update would go on pulling the targets towards the old record's angles.
    ReleasePose();
}

void PoseState::ReleasePose()
{
    // With no record pose active, the targets are left as they are.
    if (currentPoseName.empty()) return;
    currentPoseName.clear();
    currentPose = Pose{};
    for (const Ref<RagdollPart>& p : parts)
        if (p) p->targetRotation = p->startTargetRotation();
}

void PoseState::Update()
{
    // Only a pose whose record is at hand moves the targets: a pose restored by
    // name alone (a saved world) keeps the targets and forces it was saved with.
    if (!currentPoseName.empty() && currentPose.poseName == currentPoseName) ChangePose();
}

void PoseState::SetPose(const Pose& pose)
{
    currentPose = pose;
    currentPoseName = pose.poseName;
    changeForce = pose.changeForce;
    isWorking = true;
    StartRoutine(DisableWorking());
}

Routine PoseState::DisableWorking()
{
    // Only the flag ends after two seconds; Update does not read it and keeps applying the pose.
    co_await WaitForSeconds(2);
    isWorking = false;
}

void PoseState::ChangePose()
{
    // The facing mirrors the pose: at an x scale of -1, an angle of 30 becomes -30.
    const float facing = float(Mathf::RoundToInt(transform().localScale().x));
    // With changeForce 90 and a frame of 0.02 s the step is 1.8, so a target goes from 0 to 30 in
    // 17 frames.
    const float step = changeForce * Time::deltaTime();
    for (size_t i = 0; i < parts.size(); ++i) {
        RagdollPart* p = parts[i].Get();
        if (!p) continue;
        // A zero or missing entry keeps the part's present force. ReleasePose resets only the
        // targets, so a force set here outlasts the pose.
        if (i < currentPose.balanceForce.size() && currentPose.balanceForce[i] != 0) p->force = currentPose.balanceForce[i];
        if (i < currentPose.poseAngles.size())
            p->targetRotation = Mathf::MoveTowards(p->targetRotation, currentPose.poseAngles[i] * facing, step);
    }
}

}  // namespace plinthar
