/*
 * Makes the physics layer known to the rest of the engine: enums and component types go to the
 * Registry under their text names, and a loader for JSON material files goes to Resources.
 * RegisterPhysicsTypes does all of this in one call, while the loader runs later, when a material
 * is asked for. The names are plain strings, separate from the C++ identifiers, so renaming a type
 * in code does not rename it here.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/physics/physics.h"
#include "platform/platform.h"

namespace plinthar {

namespace {
/// A physics material file: {"friction": 0.4, "bounciness": 0}.
std::shared_ptr<Resource> LoadPhysicsMaterial(const std::string& path)
{
    // The caller's path may leave out the extension; the lookup is given .json to try. A file that
    // is not found yields null without a log line, unlike one with bad content.
    std::string file = Resources::FindResourceFile(path, {".json"});
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // is caught by the next check, together with valid JSON that is not an object, such as a bare
    // 0.4.
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("physics: " + file + ": not a physics material (a JSON object with friction and bounciness)");
        return nullptr;
    }
    auto m = std::make_shared<PhysicsMaterial2D>();
    m->path = path;
    // A missing or non-numeric entry leaves the material's default in place. {"friction": 0.4}
    // sets friction and keeps the default bounciness. Values are taken as they are, with no range
    // check.
    if (auto f = j.find("friction"); f != j.end() && f->is_number()) m->friction = f->get<float>();
    if (auto b = j.find("bounciness"); b != j.end() && b->is_number()) m->bounciness = b->get<float>();
    return m;
}
}  // namespace

// Every component type of this layer, in one list (bases before the types built on them).
void RegisterPhysicsTypes()
{
    // Each enum lists its values by hand, so a value added to physics_enums.h needs an entry here
    // too before it has a name.
    Registry::RegisterEnum<RigidbodyType2D>("RigidbodyType2D", {
        {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}});
    Registry::RegisterEnum<RigidbodyInterpolation2D>("RigidbodyInterpolation2D", {
        {"None", RigidbodyInterpolation2D::None}, {"Interpolate", RigidbodyInterpolation2D::Interpolate},
        {"Extrapolate", RigidbodyInterpolation2D::Extrapolate}});
    Registry::RegisterEnum<CollisionDetectionMode2D>("CollisionDetectionMode2D", {
        {"Discrete", CollisionDetectionMode2D::Discrete},
        {"Continuous", CollisionDetectionMode2D::Continuous}});
    Registry::RegisterEnum<RigidbodySleepMode2D>("RigidbodySleepMode2D", {
        {"NeverSleep", RigidbodySleepMode2D::NeverSleep}, {"StartAwake", RigidbodySleepMode2D::StartAwake},
        {"StartAsleep", RigidbodySleepMode2D::StartAsleep}});
    Registry::RegisterEnum<ForceMode2D>("ForceMode2D", {
        {"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse}});
    Registry::RegisterEnum<JointLimitState2D>("JointLimitState2D", {
        {"Inactive", JointLimitState2D::Inactive}, {"LowerLimit", JointLimitState2D::LowerLimit},
        {"UpperLimit", JointLimitState2D::UpperLimit}, {"EqualLimits", JointLimitState2D::EqualLimits}});
    Registry::RegisterEnum<EffectorForceMode2D>("EffectorForceMode2D", {
        {"Constant", EffectorForceMode2D::Constant}, {"InverseLinear", EffectorForceMode2D::InverseLinear},
        {"InverseSquared", EffectorForceMode2D::InverseSquared}});

    Registry::Register<JointMotor2D>("JointMotor2D");
    Registry::Register<JointAngleLimits2D>("JointAngleLimits2D");
    Registry::Register<JointTranslationLimits2D>("JointTranslationLimits2D");
    Registry::Register<JointSuspension2D>("JointSuspension2D");
    Registry::Register<PolygonPath>("PolygonPath");

    Registry::Register<Rigidbody2D>("Rigidbody2D");
    // The general collider comes before the box, circle and polygon ones, just as Joint2D precedes
    // the joints below; a new type belongs after its base.
    Registry::Register<Collider2D>("Collider2D");
    Registry::Register<BoxCollider2D>("BoxCollider2D");
    Registry::Register<CircleCollider2D>("CircleCollider2D");
    Registry::Register<PolygonCollider2D>("PolygonCollider2D");
    Registry::Register<Joint2D>("Joint2D");
    Registry::Register<AnchoredJoint2D>("AnchoredJoint2D");
    Registry::Register<HingeJoint2D>("HingeJoint2D");
    Registry::Register<FixedJoint2D>("FixedJoint2D");
    Registry::Register<SpringJoint2D>("SpringJoint2D");
    Registry::Register<TargetJoint2D>("TargetJoint2D");
    Registry::Register<SliderJoint2D>("SliderJoint2D");
    Registry::Register<WheelJoint2D>("WheelJoint2D");
    Registry::Register<PointEffector2D>("PointEffector2D");

    // Ties the loader to the material type, so that requests for a PhysicsMaterial2D end up in the
    // function above.
    Resources::RegisterLoader<PhysicsMaterial2D>(LoadPhysicsMaterial);
}

}  // namespace plinthar
