#pragma once
// Enumerations and small value records of the physics layer. Stored in
// templates and saves as 32-bit integers or by name.
#include <cstdint>

namespace plinthar {

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
/// How a body's transform is shown between physics steps.
enum class RigidbodyInterpolation2D : int32_t { None = 0, Interpolate = 1, Extrapolate = 2 };
/// Discrete: overlaps are resolved after each step (fast). Continuous: the body is swept and
/// cannot tunnel through thin walls (costs time; meant for fast, small bodies).
enum class CollisionDetectionMode2D : int32_t { Discrete = 0, Continuous = 1 };
enum class RigidbodySleepMode2D : int32_t { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
/// Force: acts during the next physics step (newtons). Impulse: changes the velocity at once (N·s).
enum class ForceMode2D : int32_t { Force = 0, Impulse = 1 };
enum class JointLimitState2D : int32_t { Inactive = 0, LowerLimit = 1, UpperLimit = 2, EqualLimits = 3 };
/// How a point effector's force falls off with distance from its centre.
enum class EffectorForceMode2D : int32_t { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

}  // namespace plinthar
