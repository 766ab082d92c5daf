#pragma once
// The audio system: opens the sound device (SDL_mixer) or the silent backend
// used by tests and --headless, and keeps every source's loudness and pan up
// to date once per frame.
#include "platform/core/world.h"

namespace plinthar {

struct PlatformOptions;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(const PlatformOptions& options);
    ~AudioSystem() override;
    void BeginFrame() override;
    void EndFrame() override;
    /// True when sound reaches a device (false: the silent backend).
    bool audible() const;
};

}  // namespace plinthar
