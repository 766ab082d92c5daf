#pragma once
// PoseState: plays named pose animations on a person ("Idle", "Walk", "Burn",
// "Drown", and the poses of the pose tool) by switching its animated parts to
// follow their animation targets, and holds a current Pose asset: while one is
// held its parts turn towards the pose's angles with the pose's forces, until
// a named pose ("Idle" or any other) lets the body go back to standing.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace plinthar {

class Animator;
class RagdollPart;

/// A pose asset: target angle and balancing force per part of the pose state.
struct Pose {
    std::string poseName;
    float changeForce = 30;                      // degrees per second towards the pose
    std::vector<float> poseAngles = std::vector<float>(10, 0.f);
    std::vector<float> balanceForce = std::vector<float>(10, 0.f);  // 0 keeps the part's own
    static void Describe(TypeBuilder<Pose>& t);
};

class PoseState final : public Component {
public:
    Ref<Animator> animator;
    Pose currentPose;
    std::string currentPoseName;       // "" while no pose asset is current (a pose asset needs a name)
    std::string currentAnimation;      // the last pose name set
    bool isWorking = false;
    float changeForce = 30;
    std::vector<Ref<RagdollPart>> parts;  // the animated parts

    /// Plays the named pose ("Idle" stops the animation following); a held pose asset ends.
    void SetPose(const std::string& name);
    /// Holds a pose asset: every frame its parts' targets move towards its angles.
    void SetPose(const Pose& pose);
    /// How a pose name goes to the animator: "SetTrigger" or "SetBool"; others send nothing.
    void SetCallType(const std::string& type) { callType_ = type; }
    const std::string& callType() const { return callType_; }
    /// Moves every part's target angle towards the current pose by at most changeForce × dt.
    void ChangePose();

    void SetIdle() { SetPose("Idle"); }
    void SetWalk() { SetPose("Walk"); }
    void SetBurn() { SetPose("Burn"); }
    void SetDrown() { SetPose("Drown"); }

    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<PoseState>& t);

private:
    Routine DisableWorking();
    /// Ends a held pose asset: its parts go back to their standing angles, and
    /// grounded parts take their own force again.
    void ReleasePose();
    std::string callType_ = "SetTrigger";
};

}  // namespace plinthar
