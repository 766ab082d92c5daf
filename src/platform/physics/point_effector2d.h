#pragma once
// PointEffector2D: pushes (positive force) or pulls (negative) every body
// overlapping the trigger colliders of its object that are marked usedByEffector.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_enums.h"

namespace plinthar {

class PointEffector2D final : public Component {
public:
    float forceMagnitude = 0;     // newtons; positive pushes away from the centre, negative pulls in
    float forceVariation = 0;     // random extra force up to this many newtons each step (the game's random generator)
    float distanceScale = 1;      // distance multiplier for the falloff modes
    EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
    float drag = 0;               // extra linear damping of bodies inside, 1/s
    float angularDrag = 0;
    int colliderMask = -1;        // layers that feel the effector
    static void Describe(TypeBuilder<PointEffector2D>& t);
};

}  // namespace plinthar
