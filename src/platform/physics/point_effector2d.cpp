/*
 * Publishes the effector's settings to the type registry, each name tied to a member pointer, so
 * they can be reached by name; no force is worked out here.
 */
#include "platform/physics/point_effector2d.h"

namespace plinthar {

void PointEffector2D::Describe(TypeBuilder<PointEffector2D>& t)
{
    t.Field("forceMagnitude", &PointEffector2D::forceMagnitude);
    t.Field("forceVariation", &PointEffector2D::forceVariation);
    t.Field("distanceScale", &PointEffector2D::distanceScale);
    t.Field("forceMode", &PointEffector2D::forceMode);
    t.Field("drag", &PointEffector2D::drag);
    t.Field("angularDrag", &PointEffector2D::angularDrag);
    t.Field("colliderMask", &PointEffector2D::colliderMask);
}

}  // namespace plinthar
