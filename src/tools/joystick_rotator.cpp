/*
 * Each frame turns obj towards look, then sets the angle of the item held by the drag tool from
 * the joystick's horizontal value.
 */
#include "tools/joystick_rotator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/joystick.h"
#include "tools/drag_tool.h"

namespace plinthar {

void JoystickRotator::Update()
{
    if (look && obj) {
        Vector2 d = Vector2(look->position()) - Vector2(obj->position());
        // A mark straight above gives d = (0, 1) and so 90 degrees.
        obj->SetRotation(std::atan2(d.y, d.x) * Mathf::Rad2Deg);
    }
    GameObject* dragged = DragTool::dragTool ? DragTool::dragTool->draggedObject.Get() : nullptr;
    if (!dragged || !joystick) return;
    float x = joystick->Horizontal(), y = joystick->Vertical();
    if (x == 0 && y == 0) return;
    // Forces and joints do not move a static body, so the angle set below holds. Half stick gives
    // 0.5 * 55 = 27.5 degrees.
    if (auto* body = dragged->GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Static);
    dragged->transform().SetRotation(x * kMaxAngle);
}

void JoystickRotator::Describe(TypeBuilder<JoystickRotator>& t)
{
    t.Field("joystick", &JoystickRotator::joystick);
    t.Field("look", &JoystickRotator::look);
    t.Field("obj", &JoystickRotator::obj);
}

}  // namespace plinthar
