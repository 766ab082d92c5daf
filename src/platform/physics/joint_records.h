#pragma once
// Plain records held by joints (motor, limits, suspension).
#include "platform/core/type_registry.h"

namespace plinthar {

struct JointMotor2D {
    float motorSpeed = 0;       // hinge, wheel: degrees/s; slider: metres/s
    float maxMotorTorque = 10000;  // hinge, wheel: N·m; slider: N
    static void Describe(TypeBuilder<JointMotor2D>& t);
};

struct JointAngleLimits2D {
    float min = 0;  // degrees
    float max = 0;  // degrees
    static void Describe(TypeBuilder<JointAngleLimits2D>& t);
};

struct JointTranslationLimits2D {
    float min = 0;  // metres along the slider axis
    float max = 0;
    static void Describe(TypeBuilder<JointTranslationLimits2D>& t);
};

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;  // Hz; 0 makes the suspension rigid
    float angle = 90;     // degrees, direction of travel in the body's frame
    static void Describe(TypeBuilder<JointSuspension2D>& t);
};

}  // namespace plinthar
