#pragma once
// The services system: delivers file-picker answers and advertising events at
// the start of a frame and writes changed stored preferences at its end.
#include "platform/core/world.h"

namespace plinthar {

struct PlatformOptions;

class ServicesSystem final : public EngineSystem {
public:
    explicit ServicesSystem(const PlatformOptions& options);
    ~ServicesSystem() override;
    void BeginFrame() override;
    void EndFrame() override;
    void SceneUnloaded() override;

private:
    int dropListener_ = 0;
};

}  // namespace plinthar
