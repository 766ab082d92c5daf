#pragma once
// A short growth effect: the object grows for `time` seconds, then goes away.
#include "platform/core/component.h"

namespace plinthar {

template <class T> class TypeBuilder;

class TimeScaler final : public Component {
public:
    float time = 4;       // game seconds until the end
    float speed = 3;      // scale units per second
    Ref<GameObject> human;  // optional person whose sprites are removed at the end

    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<TimeScaler>& t);

private:
    void End();
};

}  // namespace plinthar
