#include "platform/platform.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/core/scene.h"
#include "platform/render/render_system.h"
#include "platform/services/service_panels.h"
#include "platform/services/services_system.h"
#include "platform/ui/ui_gallery.h"
#include "platform/ui/ui_system.h"

namespace plinthar {

namespace {
PlatformOptions g_options;
}

const PlatformOptions& CurrentPlatformOptions() { return g_options; }

void RegisterPlatformTypes()
{
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterInputTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterServicesTypes();
}

void RegisterRenderDemoScenes();

void InstallPlatformScenes()
{
    RegisterRenderDemoScenes();
    RegisterUiGalleryScene();
    SceneManager::RegisterBuilder("ServicePanels", BuildServicePanelsDemo);
}

void InstallPlatformSystems(World& world, const PlatformOptions& options)
{
    g_options = options;
    // Each layer adds its system here, in frame order: input first, then physics,
    // audio and rendering.
    world.AddSystem<InputSystem>(options);
    world.AddSystem<ServicesSystem>(options);  // data folder, stored preferences, file picker, ads
    world.AddSystem<PhysicsSystem>();           // every video mode: the simulation runs headless too
    world.AddSystem<AudioSystem>(options);      // SDL_mixer, or silent when options.audio is off
    // Headless worlds draw nothing: their render components only hold data.
    if (options.video != VideoMode::Headless) world.AddSystem<RenderSystem>(options);
    // The UI stays last: it reads the input of the frame and draws over the world.
    world.AddSystem<UISystem>(options.video != VideoMode::Headless);
    // A press on a widget never reaches the colliders under it.
    if (auto* physics = world.GetSystem<PhysicsSystem>()) physics->pressCapturedAt = [](Vector2 p) { return IsPointOverUi(p); };
}

}  // namespace plinthar
