#pragma once
// The rotation joystick: turns the dragged item by stick (the full stick range
// gives -55 to +55 degrees), and keeps its arrow pointing at a mark.
#include "platform/core/component.h"

namespace plinthar {

class Joystick;
template <class T> class TypeBuilder;

class JoystickRotator final : public Component {
public:
    static constexpr float kMaxAngle = 55;   // degrees at full stick

    Ref<Joystick> joystick;
    Ref<Transform> look;   // what `obj` points at (none: it is left alone)
    Ref<Transform> obj;

    void Update() override;
    static void Describe(TypeBuilder<JoystickRotator>& t);
};

}  // namespace plinthar
