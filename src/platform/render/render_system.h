#pragma once
// The renderer: owns SDL's video subsystem, the window (or the off-screen
// surface) and the GL ES 3.0 context, and draws the world after each frame:
// every camera's view of sprites, lines, particles and lights in sorting
// order, then the post-processing pass when it is on, then the UI.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace plinthar {

struct PlatformOptions;
class Texture;

struct RenderStats {
    int drawCalls = 0;       // GL draw calls of the last frame, UI included
    int texturePages = 0;    // distinct textures drawn in the last frame
    int sprites = 0;         // quads submitted for the world
};

class RenderSystem final : public EngineSystem {
public:
    /// Opens the window or off-screen surface. On failure `ok()` is false and the
    /// reason is logged; the system then draws nothing.
    explicit RenderSystem(const PlatformOptions& options);
    ~RenderSystem() override;
    /// The running renderer, or nullptr (headless).
    static RenderSystem* Current();

    bool ok() const;
    bool offscreen() const;
    /// Drawable size in pixels (high-DPI: real pixels).
    Vector2 drawableSize() const;

    /// Draws the world and presents the frame. With the option drawOnlyCaptured
    /// both only keep the frame's UI for CaptureFrame and draw nothing: every
    /// component still updates as usual, so a captured frame is the same picture.
    void Render() override;
    void EndFrame() override;

    /// Draws the current state again (world and the last frame's UI) without
    /// presenting, and reads it back: RGBA rows from the top.
    std::shared_ptr<Texture> CaptureFrame(bool withUi = true);

    /// The full-screen finishing pass (vignette and colour grading); settings turn it on and off.
    static void SetPostProcessing(bool on);
    static bool postProcessing();
    /// Frames per second the window is held to when Application::targetFrameRate
    /// is not set (0: as fast as possible). Off-screen never waits.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    void SetFullscreen(bool on);
    bool fullscreen() const;

    const RenderStats& stats() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace plinthar
