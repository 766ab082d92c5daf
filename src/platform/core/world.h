#pragma once
// World: owns the scenes, the object table, the update lists, the routines and
// the frame loop. Exactly one exists at a time (the game's, or a test's).
//
// Frame order: input (systems' BeginFrame), Start of new components, fixed steps
// (FixedUpdate, then each system's FixedStep: physics and its events), Update,
// routines, delayed invokes and destroys, LateUpdate, deferred destruction and
// scene change, render (systems' Render), end-of-frame routines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plinthar {

class Component;
class GameObject;

/// A platform service driven by the frame loop (physics, input, rendering, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    /// After the components' FixedUpdate of one fixed step of `dt` game seconds.
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    /// The active scene was just unloaded (its objects are gone).
    virtual void SceneUnloaded() {}
};

/// What the game keeps for exactly as long as one world exists (its per-world
/// flags). The engine owns it and never looks inside; it outlives every object
/// of the world, so components may still read it while they are destroyed.
class WorldAttachment {
public:
    virtual ~WorldAttachment() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that exists now (there is always exactly one while any game code runs).
    static World& Get();
    static bool Exists();

    /// Adds a system; systems run in the order added. The world owns it.
    template <class S, class... A> S& AddSystem(A&&... a)
    {
        auto s = std::make_unique<S>(std::forward<A>(a)...);
        S& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class S> S* GetSystem() const
    {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }

    /// Runs one frame of `unscaledDelta` real seconds (scaled by the time scale for game time).
    void RunFrame(double unscaledDelta);
    /// Runs frames of one fixed step each until `realSeconds` have passed.
    void StepSeconds(double realSeconds);
    void StepFrames(int frames, double unscaledDelta);
    /// Loads a scene now (outside a frame): the current scene is unloaded first.
    void LoadSceneNow(const std::string& name);
    /// Destroys every object of the active scene at once (keep-alive objects stay).
    void ClearScene();
    uint64_t frame() const { return frame_; }
    /// Asks the main loop to end after this frame (the window's close button, the quit menu entry).
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// The game's per-world state, or nullptr before it is first attached.
    WorldAttachment* attachment() const { return attachment_.get(); }
    WorldAttachment& Attach(std::unique_ptr<WorldAttachment> a)
    {
        attachment_ = std::move(a);
        return *attachment_;
    }

    // ---- used by the engine core -------------------------------------------------
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<WorldAttachment> attachment_;  // declared first: destroyed after everything else
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    uint64_t frame_ = 0;
    bool quitRequested_ = false;
};

}  // namespace plinthar
