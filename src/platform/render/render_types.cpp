/*
 * Publishes the render layer to the type registry: enums with their value names first, then
 * records, then components, each under a fixed string name. Once the types are in, it sets up the
 * layer's resource loaders, script commands and the particle physics query. RegisterRenderTypes is
 * the one entry point for all of this.
 */
#include "platform/core/type_registry.h"
#include "platform/platform.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/world_text.h"

namespace plinthar {

// Declared here instead of through a header, so the parameter lists must match the definitions in
// this namespace or linking fails.
void RegisterRenderScriptCommands();
void InstallParticlePhysicsQuery();
void RegisterAnimatorControllerLoader();

// Every type of this layer, in one list: records before the types that hold them,
// bases before the types built on them.
void RegisterRenderTypes()
{
    // The pairs are written by hand, so an enumerator added to SpriteMaskInteraction has no name
    // here until it gets its own entry.
    Registry::RegisterEnum<SpriteMaskInteraction>("SpriteMaskInteraction", {
        {"None", SpriteMaskInteraction::None},
        {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
        {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
    Registry::RegisterEnum<WorldTextAlign>("WorldTextAlign", {
        {"Left", WorldTextAlign::Left}, {"Center", WorldTextAlign::Center}, {"Right", WorldTextAlign::Right}});
    Registry::Register<ParticleBurst>("ParticleBurst");
    Registry::Register<AnimationKey>("AnimationKey");
    Registry::Register<AnimationCurve>("AnimationCurve");
    Registry::Register<AnimatorState>("AnimatorState");
    Registry::Register<AnimatorTransition>("AnimatorTransition");
    Registry::Register<AnimatorParameter>("AnimatorParameter");
    Registry::Register<AnimatorController>("AnimatorController");

    Registry::Register<Camera>("Camera");
    // Comes ahead of SpriteRenderer, LineRenderer and WorldText, whose Describe functions refer to
    // it through t.Base<Renderer>().
    Registry::Register<Renderer>("Renderer");
    Registry::Register<SpriteRenderer>("SpriteRenderer");
    Registry::Register<SpriteMask>("SpriteMask");
    Registry::Register<LineRenderer>("LineRenderer");
    Registry::Register<ParticleSystem>("ParticleSystem");
    Registry::Register<WorldText>("WorldText");
    Registry::Register<Light2D>("Light2D");
    Registry::Register<Animator>("Animator");

    RegisterRenderResourceLoaders();
    RegisterAnimatorControllerLoader();
    RegisterRenderScriptCommands();
    InstallParticlePhysicsQuery();
}

}  // namespace plinthar
