#pragma once
// The services system: delivers file-picker answers and advertising events at
// the start of a frame and writes changed stored preferences at the end of a
// frame (at most once a second) and when the world ends.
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
    static constexpr double kPrefsSaveInterval = 1.0;  // real seconds between two preference writes
    int dropListener_ = 0;
    double lastPrefsSave_ = -1e9;  // real time of the last write
};

}  // namespace plinthar
