#pragma once
// A button that lives in the world rather than on the interface: pressing it
// raises `onUse` (scene props open doors and panels with it).
#include <vector>

#include "devices/activate.h"  // OnUse
#include "platform/core/component.h"

namespace plinthar {

template <class T> class TypeBuilder;

class WorldButton final : public Component {
public:
    std::vector<Ref<GameObject>> openMassive;  // what ChangeActiveSelf shows or hides
    OnUse onUse;

    /// Flips the active state of every object of openMassive.
    void ChangeActiveSelf();

    void OnMouseDown() override;
    static void Describe(TypeBuilder<WorldButton>& t);
};

}  // namespace plinthar
