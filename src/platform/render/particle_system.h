#pragma once
// CPU particles: continuous emission and bursts from a disc, lifetime, start
// speed, size and colour, colour over life, gravity, and collisions against the
// physics world that tell both sides which collider was hit and where.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/renderer.h"

namespace plinthar {

class Sprite;
class Collider2D;

struct ParticleBurst {
    float time = 0;   // seconds after Play
    int count = 10;
    static void Describe(TypeBuilder<ParticleBurst>& t);
};

/// One particle hitting a collider, as handed to OnParticleCollision.
struct ParticleCollisionEvent {
    Vector3 intersection;          // world point of the hit
    Vector3 normal;                // surface normal at the hit
    Vector3 velocity;              // particle velocity just before the hit
    Component* colliderComponent = nullptr;  // the collider hit (a Collider2D)
};

/// What the particle collision query reports for a segment.
struct ParticleRayHit {
    Component* collider = nullptr;  // the collider hit
    Vector2 point;
    Vector2 normal;
    float fraction = 0;             // 0..1 along the segment
};
/// A particle's path over one step.
struct ParticleSegment {
    Vector2 from, to;
};
/// Casts every segment against the physics world (layers in `layerMask`) and
/// fills `hits` with one entry for each, in their order (no collider: no hit).
/// A system's particles are cast together, so the query can share its
/// broad-phase work among them.
using ParticleRaycast =
    std::function<void(const std::vector<ParticleSegment>& paths, int layerMask, std::vector<ParticleRayHit>& hits)>;
/// Installed by the physics layer; without one particles never collide.
void SetParticleRaycast(ParticleRaycast query);
const ParticleRaycast& GetParticleRaycast();

class ParticleSystem final : public Renderer {
public:
    // main
    float duration = 5;                 // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;           // start playing before the first frame
    float startLifetime = 5;            // seconds
    float startSpeed = 5;               // world units per second
    float startSpeedRandom = 0;         // +- added at random
    float startSize = 0.1f;             // world units
    Color startColor = Color::white();
    float gravityModifier = 0;          // multiples of the world gravity (9.81 down)
    int maxParticles = 1000;
    bool simulateInWorldSpace = true;   // false: particles move with the object
    uint32_t randomSeed = 1;            // particles are repeatable for a seed
    // emission
    float rateOverTime = 10;            // particles per second
    std::vector<ParticleBurst> bursts;
    // shape: a cone around the object's up axis from a disc
    float shapeAngle = 25;              // half-angle in degrees; 180 = every direction
    float shapeRadius = 0;              // world units
    // colour over life: the start colour times a blend from one to the other
    bool colorOverLifetime = false;
    Color colorOverLifetimeStart = Color::white();
    Color colorOverLifetimeEnd = Color(1, 1, 1, 0);
    // collisions
    bool collision = false;
    int collidesWith = -1;              // physics layer mask
    float bounce = 0.3f;                // share of the normal speed kept
    float lifetimeLoss = 0;             // share of the lifetime lost per hit (1: dies)
    bool sendCollisionMessages = true;  // call OnParticleCollision on both objects
    std::shared_ptr<Sprite> sprite;     // nullptr: a soft round dot

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Pause() { paused_ = true; }
    /// Emits `count` particles now.
    void Emit(int count);
    /// Advances the simulation by `seconds` (Update does this with the frame time).
    void Simulate(float seconds);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float size;
        Color color;
        float lifetime;       // total seconds
        float remaining;      // seconds left
    };
    const std::vector<Particle>& particles() const { return particles_; }
    /// The collision events of the last step that hit `other`'s object (or every one for nullptr).
    std::vector<ParticleCollisionEvent> GetCollisionEvents(const GameObject* other = nullptr) const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<ParticleSystem>& t);

private:
    void Spawn();
    void StepParticles(float dt);

    std::vector<Particle> particles_;
    struct Hit {
        Ref<GameObject> object;
        ParticleCollisionEvent e;
    };
    std::vector<Hit> lastHits_;
    std::vector<ParticleSegment> paths_;    // this step's paths to cast, kept for their storage
    std::vector<ParticleRayHit> pathHits_;
    std::mt19937 rng_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool seeded_ = false;      // the generator is seeded from randomSeed on the first particle
    float cycleTime_ = 0;      // seconds into the emission cycle
    float emitCarry_ = 0;      // fractional particles owed by the rate
};

}  // namespace plinthar
