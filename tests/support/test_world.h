#pragma once
// A headless world for tests: fixed 0.02 s steps, random seed 1, a temporary
// data folder, every type registered and every template loaded, and the
// update dispatcher in place.
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/platform.h"

namespace plinthar::test {

/// A handle to a spawned object for test assertions.
class Spawned {
public:
    Spawned() = default;
    explicit Spawned(GameObject* go) : ref_(go) {}
    bool Alive() const { return static_cast<bool>(ref_); }
    GameObject& object() const { return *ref_; }
    GameObject* operator->() const { return ref_.Get(); }
    template <class T> T& Get() const
    {
        T* c = ref_->GetComponentInChildren<T>(true);
        if (!c) throw std::runtime_error("component missing on " + ref_->name);
        return *c;
    }

private:
    Ref<GameObject> ref_;
};

class TestWorld {
public:
    /// `options.video` may be set to Offscreen by rendering tests.
    explicit TestWorld(PlatformOptions options = {});
    ~TestWorld();

    World& world() { return world_; }
    /// Places a copy of a template as the spawner does (named after the template).
    Spawned Spawn(const std::string& templateName, Vector2 position, float rotationDegrees = 0);
    /// Advances `seconds` of real time in frames of one fixed step (0.02 s).
    void Step(float seconds) { world_.StepSeconds(seconds); }
    void Frames(int n) { world_.StepFrames(n, Time::fixedDeltaTime()); }
    /// A fresh, empty folder that is removed with the world.
    const std::string& dataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    World world_;
};

}  // namespace plinthar::test
