#pragma once
// PhysicsSystem: the frame loop's hook into the physics world. Steps the
// simulation in every fixed step, delivers its events afterwards and keeps
// transforms and bodies in agreement.
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace plinthar {

struct PhysicsWorld;

class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    /// Delivers presses of the primary pointer on colliders (OnMouseDown / OnMouseUp),
    /// unless the press lands on UI.
    void BeginFrame() override;
    void FixedStep(float dt) override;
    void Render() override;
    void SceneUnloaded() override;

    /// The system of the world that exists now, or nullptr (a world without physics).
    static PhysicsSystem* Current();
    PhysicsWorld& physics() { return *world_; }

    int bodyCount() const;
    int contactCount() const;
    /// CPU seconds the last Box2D step took (without the layer's own work around it).
    double lastSolverSeconds() const;
    /// CPU seconds of the physics' own work since the system was made: its steps and the
    /// interpolation between them, without the game's contact handlers they call.
    double workSeconds() const;

    /// Decides whether a press at a screen point belongs to something drawn over
    /// the world (the UI installs it), so no collider hears it. Without one every
    /// press reaches the colliders.
    std::function<bool(Vector2 screenPoint)> pressCapturedAt;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace plinthar
