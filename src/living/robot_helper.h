#pragma once
// RobotHelper: the link from one body part back to its person.
#include "platform/core/engine.h"

namespace plinthar {

class LivingBehaviour;
class HumanBehaviour;
class PoseState;
class RagdollPart;

class RobotHelper final : public Component {
public:
    bool isHuman = true;               // the owner is a person
    Ref<LivingBehaviour> mainBrain;    // living state of the body's main part
    Ref<HumanBehaviour> human;
    Ref<PoseState> poseState;
    Ref<RagdollPart> ragdollPart;      // the main part's RagdollPart
    static void Describe(TypeBuilder<RobotHelper>& t);
};

}  // namespace plinthar
