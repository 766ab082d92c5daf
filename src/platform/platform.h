#pragma once
// Start-up of the engine layer: every platform type registered, every platform
// system installed into the world. The game binary and the tests both use it.
#include <string>

namespace plinthar {

class World;

enum class VideoMode { Headless, Offscreen, Window };

struct PlatformOptions {
    VideoMode video = VideoMode::Headless;  // headless: no GPU, no window, nothing drawn
    int width = 1280;                       // window or off-screen surface size in pixels
    int height = 720;
    bool fullscreen = false;
    bool audio = false;                     // false: the null audio backend
    std::string dataDir;                    // "" = the platform's per-user folder
    bool drawOnlyCaptured = false;          // draw a frame only when it is read back (screenshots):
                                            // off-screen script runs, where no one sees the others
};

/// Registers the component types of every platform layer (one explicit list each).
void RegisterPlatformTypes();
/// Registers the engine's demonstration scenes built by code (render smoke
/// test, UI gallery, service panels).
void InstallPlatformScenes();
/// Installs the platform systems (physics, input, rendering, audio) in frame order.
void InstallPlatformSystems(World& world, const PlatformOptions& options);
/// The options the running program was started with.
const PlatformOptions& CurrentPlatformOptions();

// One registration list per layer, each in its own folder.
void RegisterCoreTypes();
void RegisterPhysicsTypes();
void RegisterRenderTypes();
void RegisterInputTypes();
void RegisterUiTypes();
void RegisterAudioTypes();
void RegisterServicesTypes();

}  // namespace plinthar
