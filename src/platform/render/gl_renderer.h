#pragma once
// The GL side of the renderer, shared by its own files: the vertex format, the
// batch state and the renderer's private parts. Includes SDL and GL: never
// include it outside src/platform/render.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/platform.h"
#include "platform/render/render_internal.h"
#include "platform/render/render_system.h"

namespace plinthar {

class Camera;

namespace render_gl {

struct Vertex {
    float x, y, u, v;
    uint32_t rgba;
};

inline uint32_t Pack(Color c)
{
    auto b = [](float v) { return uint32_t(Mathf::Clamp01(v) * 255.f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

enum class Blend : uint8_t { Alpha, Additive, Light };
enum class Stencil : uint8_t { Off, Inside, Outside, Add, Remove };

struct DrawState {
    const Texture* texture = nullptr;
    int mode = 0;
    float fade = 1;
    float cutoff = 0;
    Vector2 light;
    Rect uvRect{0, 0, 1, 1};  // dissolve only
    Blend blend = Blend::Alpha;
    Stencil stencil = Stencil::Off;
    bool operator==(const DrawState& o) const
    {
        return texture == o.texture && mode == o.mode && fade == o.fade && cutoff == o.cutoff && light == o.light && blend == o.blend &&
               stencil == o.stencil && uvRect == o.uvRect;
    }
};

inline constexpr size_t kMaxQuads = 16384;  // 65536 vertices: 16-bit indices

/// Bumped whenever a GL context is made or destroyed: texture names of another generation are stale.
uint64_t& glGeneration();

}  // namespace render_gl

struct RenderSystem::Impl {
    using Vertex = render_gl::Vertex;
    using DrawState = render_gl::DrawState;

    PlatformOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool ok = false;
    bool fullscreen = false;
    int width = 0, height = 0;  // drawable pixels

    GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
    GLint uProj = -1, uTex = -1, uMode = -1, uFade = -1, uCutoff = -1, uLight = -1, uUvRect = -1;
    // finishing pass target
    GLuint fbo = 0, fboColor = 0, fboStencil = 0;
    int fboW = 0, fboH = 0;

    std::vector<Vertex> verts;
    DrawState state;
    bool stateSet = false;
    RenderStats stats, building;
    std::unordered_set<const Texture*> pages;
    std::vector<render_internal::UiCommand> lastUi;
    std::chrono::steady_clock::time_point lastPresent = std::chrono::steady_clock::now();

    bool Open();
    void Close();
    GLuint Compile(GLenum type, const char* src);
    void UpdateSize();
    void Bind(const Texture& t);
    void Submit(const DrawState& s, const Vertex* v, size_t count);  // count multiple of 4
    void Flush();
    void Apply(const DrawState& s);
    void SetProjection(float sx, float sy, float ox, float oy);

    void BeginTarget();
    void DrawWorld();
    void DrawCamera(Camera& cam);
    void FinishWorld();
    void DrawUi(const std::vector<render_internal::UiCommand>& cmds);
    void EndStats();
};


}  // namespace plinthar
