#pragma once
// Debris: on a template that breaks into pieces; sends the pieces flying.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class Rigidbody2D;

class Debris final : public Component {
public:
    /// Gives every piece the velocity `v` (metres per second), puts it on the
    /// debris layer (10) and tags it "Debris". Masses stay as they are.
    void SetVelocity(Vector2 v);

    void Awake() override;
    static void Describe(TypeBuilder<Debris>& t);

    static constexpr int kDebrisLayer = 10;

private:
    std::vector<Ref<Rigidbody2D>> debris;  // the pieces' bodies; every body under this object when left empty
};

}  // namespace plinthar
