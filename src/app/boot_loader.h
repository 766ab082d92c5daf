#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

/// The only thing in the boot scene: loads the first real scene.
class BootLoader final : public Component {
public:
    std::string nextScene = "MainMenu";  // loaded on the first frame
    void Start() override;
    static void Describe(TypeBuilder<BootLoader>& t);
};

}  // namespace plinthar
