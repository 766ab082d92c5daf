#pragma once
// Everything game code needs from the physics layer, in one include.
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_enums.h"
#include "platform/physics/point_effector2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_tools.h"
