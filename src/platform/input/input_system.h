#pragma once
// The input system: at the start of every frame it reads the window's events
// (when a window or an off-screen surface exists) and applies them, together
// with everything injected since the last frame, to the Input state.
#include "platform/core/world.h"

namespace plinthar {

struct PlatformOptions;

class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(const PlatformOptions& options);
    ~InputSystem() override;
    void BeginFrame() override;
};

}  // namespace plinthar
