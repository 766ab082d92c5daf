/*
 * Exposes the helper's links under string names through the type builder; the component runs
 * nothing itself, and other parts, such as RagdollPart, read its references.
 */
#include "living/robot_helper.h"

#include "living/human_behaviour.h"
#include "living/living_behaviour.h"
#include "living/pose_state.h"
#include "living/ragdoll_part.h"

namespace plinthar {

void RobotHelper::Describe(TypeBuilder<RobotHelper>& t)
{
    t.Field("isHuman", &RobotHelper::isHuman);
    t.Field("mainBrain", &RobotHelper::mainBrain);
    t.Field("human", &RobotHelper::human);
    t.Field("poseState", &RobotHelper::poseState);
    t.Field("ragdollPart", &RobotHelper::ragdollPart);
}

}  // namespace plinthar
