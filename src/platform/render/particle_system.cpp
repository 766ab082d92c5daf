/*
 * Emits, moves and ages particles, and bounces them off colliders through a raycast function
 * installed from outside. Each Update runs Simulate, which emits by rate and by bursts while the
 * system is emitting, then hands over to StepParticles for motion, collisions, colour and removal
 * of the dead. Playing and emitting are separate flags: emission can end while the particles still
 * in the air live on, and playing ends when the last one is gone. Hits of the latest step are kept
 * for GetCollisionEvents and can be sent to both objects as messages.
 */
#include "platform/render/particle_system.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/render/texture.h"

namespace plinthar {

namespace {
// The query is shared by all particle systems. Being a local static, it is constructed on first
// use, whatever the start-up order of other globals.
ParticleRaycast& Query()
{
    static ParticleRaycast q;
    return q;
}
constexpr float kGravity = 9.81f;
}  // namespace

void SetParticleRaycast(ParticleRaycast query) { Query() = std::move(query); }
const ParticleRaycast& GetParticleRaycast() { return Query(); }

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t)
{
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count);
}

void ParticleSystem::Start()
{
    // Start, not Awake: code that adds the component sets its fields first.
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play()
{
    // The cycle restarts only if the system was idle or had stopped emitting. Calling Play on a
    // paused system that is still emitting resumes it where it was.
    if (!playing_ || !emitting_) {
        cycleTime_ = 0;
        emitCarry_ = 0;
    }
    playing_ = emitting_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear)
{
    // Particles already in the air finish their lives unless clear is set.
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Emit(int count)
{
    // Particles beyond maxParticles are dropped, not queued for later.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn()
{
    // Seeding waits for the first particle, so a randomSeed set after construction still counts.
    // The same seed and settings repeat the same random draws, and adding or reordering draws
    // below changes every effect.
    if (!seeded_) {
        rng_.seed(randomSeed);
        seeded_ = true;
    }
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const Transform& tr = transform();
    float baseAngle = tr.rotation() + 90.f;  // the object's up axis
    // Spreads evenly to both sides of up: an unrotated object with shapeAngle 30 emits between 60
    // and 120 degrees.
    float angle = (baseAngle + (u(rng_) * 2 - 1) * shapeAngle) * Mathf::Deg2Rad;
    Vector2 dir{std::cos(angle), std::sin(angle)};
    // The square root spreads particles evenly over the disc's area. Without it they would crowd
    // the centre: half of them would fall within half the radius, which holds a quarter of the
    // area.
    float r = shapeRadius * std::sqrt(u(rng_));
    float a2 = u(rng_) * 2 * Mathf::PI;
    Particle p;
    p.position = Vector2(tr.position()) + Vector2{std::cos(a2), std::sin(a2)} * r;
    if (!simulateInWorldSpace) p.position = Vector2{std::cos(a2), std::sin(a2)} * r;
    p.velocity = dir * (startSpeed + (u(rng_) * 2 - 1) * startSpeedRandom);
    p.size = startSize;
    p.color = startColor;
    // The lower bound keeps the division by lifetime in the colour blend away from zero.
    p.lifetime = p.remaining = std::max(0.001f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::Update()
{
    if (!paused_) Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt)
{
    if (dt <= 0) return;
    if (playing_ && emitting_) {
        // A burst fires when the cycle time passes its time: [from, to).
        auto fire = [this](float a, float b) {
            for (const ParticleBurst& b2 : bursts)
                if (b2.time >= a && b2.time < b) Emit(b2.count);
        };
        float from = cycleTime_;
        cycleTime_ += dt;
        emitCarry_ += rateOverTime * dt;
        // The fraction is carried over, so low rates still emit at high frame rates. At 10 per
        // second and steps of 0.016 s each step adds 0.16; the seventh reaches 1.12, emits one and
        // keeps 0.12.
        int n = int(emitCarry_);
        emitCarry_ -= float(n);
        Emit(n);
        float cycle = std::max(duration, 1e-3f);
        if (cycleTime_ < cycle) {
            fire(from, cycleTime_);
        } else if (looping) {
            // Fires the rest of the old cycle, then the start of the new one. With duration 2, a
            // step from 1.9 to 2.1 covers [1.9, 2) and then [0, 0.1), so a burst at time 0 fires
            // again on each wrap.
            fire(from, cycle);
            cycleTime_ = std::fmod(cycleTime_, cycle);
            fire(0, cycleTime_);
        } else {
            fire(from, cycle);
            emitting_ = false;
        }
    }
    // Runs even when nothing is being emitted, so particles from a direct Emit call or left after
    // Stop still move and age.
    StepParticles(dt);
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::StepParticles(float dt)
{
    // Hits last for one step; GetCollisionEvents sees nothing older.
    lastHits_.clear();
    const ParticleRaycast& query = Query();
    bool collide = collision && query && simulateInWorldSpace;
    Vector2 g{0, -kGravity * gravityModifier};
    // Every colliding particle's path is cast first, all at once; then each moves or bounces.
    paths_.clear();
    pathHits_.clear();
    if (collide) {
        for (const Particle& p : particles_) {
            // The path must match the motion applied below, gravity first and then position, or
            // particles would be tested along a line they do not take. Particles that cast nothing
            // still add a zero-length path, which keeps paths and particles on the same index. The
            // negated comparison also catches a length that is not a number.
            const Vector2 from = p.position, to = p.position + (p.velocity + g * dt) * dt;
            // One that ends its life this step, or stays put, casts nothing.
            paths_.push_back({from, p.remaining - dt <= 0 || !((to - from).sqrMagnitude() > 1e-12f) ? from : to});
        }
        query(paths_, collidesWith, pathHits_);
        pathHits_.resize(particles_.size());
    }
    // Survivors are moved down over the dead in place, keeping their order. out cannot pass i, so
    // no unread particle is overwritten.
    size_t out = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remaining -= dt;
        if (p.remaining <= 0) continue;
        p.velocity += g * dt;
        if (collide && pathHits_[i].collider) {
            const ParticleRayHit& hit = pathHits_[i];
            ParticleCollisionEvent e;
            e.intersection = hit.point;
            e.normal = hit.normal;
            e.velocity = p.velocity;
            e.colliderComponent = hit.collider;
            lastHits_.push_back({&hit.collider->gameObject(), e});
            // reflect the normal part of the velocity, keep the tangent
            Vector2 n = hit.normal.normalized();
            // Only motion into the surface is turned round. With velocity (3, -4), normal (0, 1)
            // and bounce 0.5, vn is -4 and the result is (3, 2); a bounce of 0 leaves (3, 0), a
            // slide along the surface.
            float vn = Vector2::Dot(p.velocity, n);
            if (vn < 0) p.velocity -= n * ((1 + bounce) * vn);
            // Sets the particle just off the surface, so the next step's cast does not start on
            // it.
            p.position = hit.point + n * 0.001f;
            // The loss is a share of the full lifetime: 0.25 of a 2 s life costs 0.5 s per hit. A
            // particle that dies of it has already recorded its hit.
            p.remaining -= p.lifetime * lifetimeLoss;
            if (p.remaining <= 0) continue;
        } else {
            p.position = p.position + p.velocity * dt;
        }
        if (colorOverLifetime) {
            // Runs from 0 at birth to 1 at death, and the blended colour multiplies startColor
            // rather than replacing it.
            float t = 1 - p.remaining / p.lifetime;
            p.color = startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        }
        particles_[out++] = p;
    }
    particles_.resize(out);
    if (sendCollisionMessages && !lastHits_.empty()) {
        // Copy first: a handler may destroy things or emit again.
        auto hits = lastHits_;
        // A handler may destroy either object, so both are held as references and tested again
        // before the second half of each hit. If the system hit its own object, that object is
        // told once.
        Ref<GameObject> self = &gameObject();
        for (const Hit& h : hits) {
            if (!h.object || !self) continue;
            for (const auto& c : self->components())
                if (!c->IsDestroying() && c->enabled()) c->OnParticleCollision(*h.object, h.e);
            if (!h.object || !self) continue;
            if (h.object.Get() != self.Get())
                for (const auto& c : h.object->components())
                    if (!c->IsDestroying() && c->enabled()) c->OnParticleCollision(*self, h.e);
        }
    }
}

// Pass null to get the hits on every object. The events come in the order the particles were
// stepped.
std::vector<ParticleCollisionEvent> ParticleSystem::GetCollisionEvents(const GameObject* other) const
{
    std::vector<ParticleCollisionEvent> out;
    for (const Hit& h : lastHits_)
        if (!other || h.object.Get() == other) out.push_back(h.e);
    return out;
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t)
{
    t.Base<Renderer>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSpeedRandom", &ParticleSystem::startSpeedRandom);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shapeAngle", &ParticleSystem::shapeAngle);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
    t.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
    t.Field("collision", &ParticleSystem::collision);
    t.Field("collidesWith", &ParticleSystem::collidesWith);
    t.Field("bounce", &ParticleSystem::bounce);
    t.Field("lifetimeLoss", &ParticleSystem::lifetimeLoss);
    t.Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Operation("Play", &ParticleSystem::Play);
    t.Operation("Clear", &ParticleSystem::Clear);
}

}  // namespace plinthar
