#pragma once
// Objects that outlive scene loads, switched between their menu and in-game roles.
#include <vector>

#include "platform/core/component.h"

namespace plinthar {

template <class T> class TypeBuilder;

class DontDestroyManager final : public Component {
public:
    std::vector<Ref<GameObject>> allDDOL;          // objects that live across scene loads
    std::vector<Ref<GameObject>> mainMenuElements;
    std::vector<Ref<GameObject>> inGameElements;

    void IsMenu();
    void IsSandbox();
    void IsCampaign();

    void Start() override;
    static void Describe(TypeBuilder<DontDestroyManager>& t);
};

}  // namespace plinthar
