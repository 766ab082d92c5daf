#include "platform/render/render_system.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_internal.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

namespace {

RenderSystem* g_current = nullptr;
bool g_post = false;
int g_targetFps = 61;
uint64_t g_glGeneration = 0;

const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uProj;  // scale x, y, offset x, y
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
}
)";

// Modes: 0 sprite, 1 dissolve, 2 mask (alpha test only), 3 point light, 4 finishing pass.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
uniform float uFade;
uniform float uCutoff;
uniform vec2 uLight;  // inner radius share, falloff
uniform vec4 uUvRect; // the sprite's part of its texture page (dissolve noise follows the sprite)
out vec4 oColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
    if (uMode == 3) {
        float d = length(vUv * 2.0 - 1.0);
        float t = clamp((d - uLight.x) / max(1.0 - uLight.x, 1e-4), 0.0, 1.0);
        float a = d > 1.0 ? 0.0 : pow(1.0 - t, mix(1.0, 3.0, uLight.y));
        oColor = vec4(vColor.rgb * vColor.a * a, 0.0);
        return;
    }
    vec4 c = texture(uTex, vUv);
    if (uMode == 4) {
        float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = mix(vec3(grey), c.rgb, 1.1);                 // a little more saturation
        c.rgb = (c.rgb - 0.5) * 1.06 + 0.5;                  // a little more contrast
        c.rgb *= vec3(1.02, 1.0, 0.97);                      // warm
        float v = smoothstep(0.85, 0.35, length(vUv - 0.5));
        c.rgb *= mix(0.72, 1.0, v);                          // vignette
        oColor = vec4(clamp(c.rgb, 0.0, 1.0), 1.0);
        return;
    }
    c *= vColor;
    if (uMode == 2) {
        if (c.a <= uCutoff) discard;
        oColor = c;
        return;
    }
    if (uMode == 1) {
        vec2 local = (vUv - uUvRect.xy) / max(uUvRect.zw, vec2(1e-6));
        float n = noise(local * 24.0) * 0.96 + 0.02;
        if (n > uFade) discard;
        if (n > uFade - 0.06 && uFade < 0.999) c.rgb = mix(c.rgb, vec3(1.0, 0.55, 0.15), 0.85);
    }
    oColor = c;
}
)";

struct Vertex {
    float x, y, u, v;
    uint32_t rgba;
};

uint32_t Pack(Color c)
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

constexpr size_t kMaxQuads = 16384;  // 65536 vertices: 16-bit indices

}  // namespace

namespace render_internal {
std::vector<UiCommand>& uiQueue()
{
    static std::vector<UiCommand> q;
    return q;
}

std::vector<DeadTexture>& deadTextures()
{
    // Never destroyed: textures held by other statics die after it would.
    static auto* d = new std::vector<DeadTexture>;
    return *d;
}

std::shared_ptr<Texture> WhiteTexture()
{
    static std::shared_ptr<Texture> t = [] {
        auto w = std::make_shared<Texture>(1, 1);
        w->SetPixel(0, 0, Color::white());
        w->filterMode = FilterMode::Point;
        return w;
    }();
    return t;
}

std::shared_ptr<Texture> DotTexture()
{
    static std::shared_ptr<Texture> t = [] {
        const int n = 32;
        auto d = std::make_shared<Texture>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                d->SetPixel(x, y, Color(1, 1, 1, Mathf::Clamp01((1 - r) * 3)));
            }
        return d;
    }();
    return t;
}
}  // namespace render_internal

struct RenderSystem::Impl {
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

GLuint RenderSystem::Impl::Compile(GLenum type, const char* src)
{
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint okc = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okc);
    if (!okc) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("renderer: shader failed to compile: ") + log);
    }
    return s;
}

bool RenderSystem::Impl::Open()
{
    bool off = options.video == VideoMode::Offscreen;
    if (off) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("renderer: the video system failed to start: ") + SDL_GetError() +
                   (off ? " (off-screen rendering needs EGL and Mesa: run scripts/install-deps.sh)" : " (no display? try --offscreen)"));
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!off) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow("Plinthar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Log::Error(std::string("renderer: cannot open a window: ") + SDL_GetError());
        return false;
    }
    fullscreen = options.fullscreen && !off;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("renderer: cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);  // the frame cap below paces the window
    ++g_glGeneration;

    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader), fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("renderer: the sprite shader failed to link");
        return false;
    }
    uProj = glGetUniformLocation(program, "uProj");
    uTex = glGetUniformLocation(program, "uTex");
    uMode = glGetUniformLocation(program, "uMode");
    uFade = glGetUniformLocation(program, "uFade");
    uCutoff = glGetUniformLocation(program, "uCutoff");
    uLight = glGetUniformLocation(program, "uLight");
    uUvRect = glGetUniformLocation(program, "uUvRect");

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    std::vector<uint16_t> idx(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        uint16_t b = uint16_t(q * 4);
        uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 3), b};
        std::copy(quad, quad + 6, idx.begin() + long(q * 6));
    }
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    glUseProgram(program);
    glUniform1i(uTex, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    verts.reserve(kMaxQuads * 4);
    UpdateSize();
    const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("renderer: ") + (off ? "off-screen " : "window ") + std::to_string(width) + "x" + std::to_string(height) +
              " on " + (rendererName ? rendererName : "?"));
    return true;
}

void RenderSystem::Impl::Close()
{
    if (context) {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (fboColor) glDeleteTextures(1, &fboColor);
        if (fboStencil) glDeleteRenderbuffers(1, &fboStencil);
        if (program) glDeleteProgram(program);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vao) glDeleteVertexArrays(1, &vao);
        SDL_GL_DeleteContext(context);
        ++g_glGeneration;  // every texture name of this context is gone
    }
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderSystem::Impl::UpdateSize()
{
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window, &width, &height);
}

void RenderSystem::Impl::Bind(const Texture& t)
{
    if (t.glGeneration != g_glGeneration || t.glId == 0) {
        t.glId = 0;
        glGenTextures(1, &t.glId);
        t.glGeneration = g_glGeneration;
        t.glVersion = 0;
    }
    glBindTexture(GL_TEXTURE_2D, t.glId);
    if (t.glVersion != t.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.glVersion = t.version();
        t.glFilter = t.filterMode == FilterMode::Point ? FilterMode::Bilinear : FilterMode::Point;  // force the filter below
    }
    if (t.glFilter != t.filterMode) {
        GLint f = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        t.glFilter = t.filterMode;
    }
}

void RenderSystem::Impl::Apply(const DrawState& s)
{
    Bind(s.texture ? *s.texture : *render_internal::WhiteTexture());
    pages.insert(s.texture ? s.texture : render_internal::WhiteTexture().get());
    glUniform1i(uMode, s.mode);
    glUniform1f(uFade, s.fade);
    glUniform1f(uCutoff, s.cutoff);
    glUniform2f(uLight, s.light.x, s.light.y);
    glUniform4f(uUvRect, s.uvRect.x, s.uvRect.y, s.uvRect.width, s.uvRect.height);
    switch (s.blend) {
    case Blend::Alpha: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    case Blend::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    case Blend::Light: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
    }
    switch (s.stencil) {
    case Stencil::Off:
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
    // The stencil counts the masks covering a pixel: inside means at least one.
    case Stencil::Inside:
    case Stencil::Outside:
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (s.stencil == Stencil::Inside) glStencilFunc(GL_LEQUAL, 1, 0xff);
        else glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case Stencil::Add:
    case Stencil::Remove:
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, s.stencil == Stencil::Add ? GL_INCR : GL_DECR);
        break;
    }
}

void RenderSystem::Impl::Flush()
{
    if (verts.empty()) return;
    Apply(state);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data());
    glDrawElements(GL_TRIANGLES, GLsizei(verts.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++building.drawCalls;
    verts.clear();
}

void RenderSystem::Impl::Submit(const DrawState& s, const Vertex* v, size_t count)
{
    if (!stateSet || !(s == state) || verts.size() + count > kMaxQuads * 4) {
        Flush();
        state = s;
        stateSet = true;
    }
    verts.insert(verts.end(), v, v + count);
}

void RenderSystem::Impl::SetProjection(float sx, float sy, float ox, float oy)
{
    Flush();
    glUniform4f(uProj, sx, sy, ox, oy);
}

void RenderSystem::Impl::BeginTarget()
{
    UpdateSize();
    // Names from an earlier context died with it; the rest are freed now.
    for (const auto& d : render_internal::deadTextures())
        if (d.generation == g_glGeneration) glDeleteTextures(1, &d.id);
    render_internal::deadTextures().clear();
    glUseProgram(program);
    glBindVertexArray(vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    if (g_post) {
        if (!fbo || fboW != width || fboH != height) {
            if (!fbo) glGenFramebuffers(1, &fbo);
            if (!fboColor) glGenTextures(1, &fboColor);
            if (!fboStencil) glGenRenderbuffers(1, &fboStencil);
            glBindTexture(GL_TEXTURE_2D, fboColor);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindRenderbuffer(GL_RENDERBUFFER, fboStencil);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fboStencil);
            fboW = width;
            fboH = height;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    stateSet = false;
    pages.clear();
    building = {};
}

void RenderSystem::Impl::DrawWorld()
{
    BeginTarget();
    std::vector<Camera*> cams;
    for (Camera* c : render_internal::lists().cameras) {
        GameObject& go = c->gameObject();
        if (!go.IsTemplate() && !go.IsDestroying() && c->isActiveAndEnabled()) cams.push_back(c);
    }
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) DrawCamera(*c);
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

namespace {

struct Item {
    int layer;
    int order;
    int phase;        // 0 renderers, 1 mask range edges (after every renderer of that order)
    uintptr_t batch;  // texture and material: equal sort keys batch together
    uint64_t creation;
    Renderer* renderer;
    SpriteMask* mask = nullptr;  // a mask range edge: its mask enters (back) or leaves (front)
    bool leaving = false;
};

DrawState StateFor(const Renderer& r, const Texture* tex)
{
    DrawState s;
    s.texture = tex;
    if (r.material) {
        if (r.material->shader == ShaderKind::Dissolve) {
            s.mode = 1;
            s.fade = r.material->HasProperty("_Fade") ? Mathf::Clamp01(r.material->GetFloat("_Fade")) : 1.f;
        } else if (r.material->shader == ShaderKind::Additive) {
            s.blend = Blend::Additive;
        }
    }
    s.stencil = r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask    ? Stencil::Inside
                : r.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask ? Stencil::Outside
                                                                                 : Stencil::Off;
    return s;
}

bool Overlaps(const Bounds& b, const Rect& view)
{
    return b.max().x >= view.x && b.min().x <= view.x + view.width && b.max().y >= view.y && b.min().y <= view.y + view.height;
}

// The four corners of a sprite in world space, counter-clockwise from lower-left, with their uvs.
void SpriteQuad(const Sprite& sp, const Transform& tr, bool flipX, bool flipY, Color tint, Vertex out[4])
{
    float m[6];
    tr.WorldMatrix(m);
    float ppu = sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 100;
    float w = sp.rect.width / ppu, h = sp.rect.height / ppu;
    float x0 = -sp.pivot.x * w, y0 = -sp.pivot.y * h, x1 = x0 + w, y1 = y0 + h;
    if (flipX) { x0 = -x0; x1 = -x1; }
    if (flipY) { y0 = -y0; y1 = -y1; }
    float tw = float(sp.texture->width()), th = float(sp.texture->height());
    float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.width) / tw;
    float v0 = 1 - sp.rect.y / th, v1 = 1 - (sp.rect.y + sp.rect.height) / th;  // texture rows run top down
    const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
    const float uu[4] = {u0, u1, u1, u0}, vv[4] = {v0, v0, v1, v1};
    uint32_t c = Pack(tint);
    for (int i = 0; i < 4; ++i)
        out[i] = {m[0] * lx[i] + m[2] * ly[i] + m[4], m[1] * lx[i] + m[3] * ly[i] + m[5], uu[i], vv[i], c};
}

}  // namespace

void RenderSystem::Impl::DrawCamera(Camera& cam)
{
    Flush();
    int vx = int(cam.rect.x * float(width)), vy = int(cam.rect.y * float(height));
    int vw = std::max(1, int(cam.rect.width * float(width))), vh = std::max(1, int(cam.rect.height * float(height)));
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    Color bg = cam.backgroundColor;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(Mathf::Clamp01(bg.r), Mathf::Clamp01(bg.g), Mathf::Clamp01(bg.b), 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    stateSet = false;

    Vector2 pos = cam.transform().position();
    float halfH = std::max(1e-4f, cam.orthographicSize), halfW = halfH * float(vw) / float(vh);
    SetProjection(1 / halfW, 1 / halfH, -pos.x / halfW, -pos.y / halfH);
    Rect view{pos.x - halfW, pos.y - halfH, 2 * halfW, 2 * halfH};

    // Masks only mark the stencil. One without a custom range covers every
    // masked renderer and goes first; one with a range is added after the
    // renderers at its back order and taken away after those at its front order.
    auto drawMask = [this](SpriteMask& m, bool leaving) {
        Vertex q[4];
        SpriteQuad(*m.sprite, m.transform(), false, false, Color::white(), q);
        DrawState s;
        s.texture = m.sprite->texture.get();
        s.mode = 2;
        s.cutoff = m.alphaCutoff;
        s.stencil = leaving ? Stencil::Remove : Stencil::Add;
        Submit(s, q, 4);
    };
    std::vector<SpriteMask*> rangedMasks;
    for (SpriteMask* m : render_internal::lists().masks) {
        GameObject& go = m->gameObject();
        if (go.IsTemplate() || go.IsDestroying() || !m->isActiveAndEnabled() || !m->sprite || !m->sprite->texture) continue;
        if (m->isCustomRangeActive) rangedMasks.push_back(m);
        else drawMask(*m, false);
    }
    Flush();

    std::vector<Item> items;
    items.reserve(render_internal::lists().renderers.size());
    for (Renderer* r : render_internal::lists().renderers) {
        if (!r->isVisible()) continue;
        uintptr_t batch = 0;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            if (!sr->sprite || !sr->sprite->texture || sr->color.a <= 0) continue;
            if (!Overlaps(sr->bounds(), view)) continue;
            batch = reinterpret_cast<uintptr_t>(sr->sprite->texture.get());
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            if (ps->particleCount() == 0) continue;
            batch = reinterpret_cast<uintptr_t>(ps->sprite && ps->sprite->texture ? ps->sprite->texture.get() : render_internal::DotTexture().get());
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            if (lr->positionCount() < 2) continue;
            batch = reinterpret_cast<uintptr_t>(render_internal::WhiteTexture().get());
        } else {
            continue;
        }
        // Materials split batches too; fold them into the key.
        batch = batch * 31 + reinterpret_cast<uintptr_t>(r->material.get()) + uintptr_t(r->maskInteraction);
        items.push_back({SortingLayers::ValueOf(r->sortingLayerName), r->sortingOrder, 0, batch, r->creationIndex(), r});
    }
    for (SpriteMask* m : rangedMasks) {
        items.push_back({SortingLayers::ValueOf(m->backSortingLayerName), m->backSortingOrder, 1, 0, 0, nullptr, m, false});
        items.push_back({SortingLayers::ValueOf(m->frontSortingLayerName), m->frontSortingOrder, 1, 1, 0, nullptr, m, true});
    }
    // Layer, then order; inside one order renderers of the same texture and material go together.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.phase != b.phase) return a.phase < b.phase;
        if (a.batch != b.batch) return a.batch < b.batch;
        return a.creation < b.creation;
    });

    std::vector<Vertex> tmp;
    for (const Item& it : items) {
        if (it.mask) {
            drawMask(*it.mask, it.leaving);
            continue;
        }
        Renderer* r = it.renderer;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            Vertex q[4];
            SpriteQuad(*sr->sprite, sr->transform(), sr->flipX, sr->flipY, sr->color, q);
            DrawState st = StateFor(*sr, sr->sprite->texture.get());
            if (st.mode == 1)
                st.uvRect = {std::min(q[0].u, q[2].u), std::min(q[0].v, q[2].v), std::fabs(q[2].u - q[0].u), std::fabs(q[2].v - q[0].v)};
            Submit(st, q, 4);
            ++building.sprites;
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
            const Texture* tex = ps->sprite && ps->sprite->texture ? ps->sprite->texture.get() : render_internal::DotTexture().get();
            DrawState s = StateFor(*ps, tex);
            Vector2 origin = ps->simulateInWorldSpace ? Vector2{} : Vector2(ps->transform().position());
            Rect uv{0, 0, 1, 1};
            if (ps->sprite && ps->sprite->texture) {
                float tw = float(tex->width()), th = float(tex->height());
                const Rect& pr = ps->sprite->rect;
                uv = {pr.x / tw, 1 - (pr.y + pr.height) / th, pr.width / tw, pr.height / th};
            }
            tmp.clear();
            for (const auto& p : ps->particles()) {
                Vector2 c = origin + p.position;
                float hs = p.size / 2;
                uint32_t col = Pack(p.color);
                tmp.push_back({c.x - hs, c.y - hs, uv.x, uv.y + uv.height, col});
                tmp.push_back({c.x + hs, c.y - hs, uv.x + uv.width, uv.y + uv.height, col});
                tmp.push_back({c.x + hs, c.y + hs, uv.x + uv.width, uv.y, col});
                tmp.push_back({c.x - hs, c.y + hs, uv.x, uv.y, col});
            }
            for (size_t at = 0; at < tmp.size(); at += kMaxQuads * 4)
                Submit(s, tmp.data() + at, std::min(tmp.size() - at, kMaxQuads * 4));
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            std::vector<Vector2> pts = lr->WorldPoints();
            if (lr->loop && pts.size() > 2) pts.push_back(pts.front());
            size_t n = pts.size();
            // cumulative length for colour and width along the line
            std::vector<float> along(n, 0);
            for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
            float total = along.back() > 0 ? along.back() : 1;
            std::vector<Vector2> left(n), right(n);
            for (size_t i = 0; i < n; ++i) {
                Vector2 dPrev = i > 0 ? (pts[i] - pts[i - 1]).normalized() : Vector2{};
                Vector2 dNext = i + 1 < n ? (pts[i + 1] - pts[i]).normalized() : Vector2{};
                Vector2 dir = (dPrev + dNext).normalized();
                if (dir.sqrMagnitude() == 0) dir = dNext.sqrMagnitude() > 0 ? dNext : dPrev;
                Vector2 normal{-dir.y, dir.x};
                // mitre: keep the width across sharp corners, within reason
                Vector2 segN = dNext.sqrMagnitude() > 0 ? Vector2{-dNext.y, dNext.x} : Vector2{-dPrev.y, dPrev.x};
                float cosA = std::max(0.25f, std::fabs(Vector2::Dot(normal, segN)));
                float t = along[i] / total;
                float half = Mathf::LerpUnclamped(lr->startWidth, lr->endWidth, t) / 2 / cosA;
                left[i] = pts[i] + normal * half;
                right[i] = pts[i] - normal * half;
            }
            tmp.clear();
            for (size_t i = 0; i + 1 < n; ++i) {
                uint32_t c0 = Pack(Color::Lerp(lr->startColor, lr->endColor, along[i] / total));
                uint32_t c1 = Pack(Color::Lerp(lr->startColor, lr->endColor, along[i + 1] / total));
                tmp.push_back({right[i].x, right[i].y, 0, 0, c0});
                tmp.push_back({right[i + 1].x, right[i + 1].y, 1, 0, c1});
                tmp.push_back({left[i + 1].x, left[i + 1].y, 1, 1, c1});
                tmp.push_back({left[i].x, left[i].y, 0, 1, c0});
            }
            DrawState s = StateFor(*lr, nullptr);
            for (size_t at = 0; at < tmp.size(); at += kMaxQuads * 4)
                Submit(s, tmp.data() + at, std::min(tmp.size() - at, kMaxQuads * 4));
        }
    }

    // Lights add on top of everything drawn.
    for (Light2D* l : render_internal::lists().lights) {
        GameObject& go = l->gameObject();
        if (go.IsTemplate() || go.IsDestroying() || !l->isActiveAndEnabled() || l->intensity <= 0 || l->pointLightOuterRadius <= 0) continue;
        Vector2 c = l->transform().position();
        float r = l->pointLightOuterRadius;
        if (!Overlaps({c, {r, r}}, view)) continue;
        DrawState s;
        s.mode = 3;
        s.blend = Blend::Light;
        s.light = {Mathf::Clamp01(l->pointLightInnerRadius / r), Mathf::Clamp01(l->falloffIntensity)};
        Color col = l->color * std::max(0.f, l->intensity);
        col.a = 1;
        uint32_t pc = Pack(col);
        Vertex q[4] = {{c.x - r, c.y - r, 0, 0, pc}, {c.x + r, c.y - r, 1, 0, pc}, {c.x + r, c.y + r, 1, 1, pc}, {c.x - r, c.y + r, 0, 1, pc}};
        Submit(s, q, 4);
    }
    Flush();
}

void RenderSystem::Impl::FinishWorld()
{
    Flush();
    if (!g_post || !fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
    glUniform4f(uProj, 1, 1, 0, 0);
    glUniform1i(uMode, 4);
    glBindTexture(GL_TEXTURE_2D, fboColor);
    // The scene texture's rows are bottom-up already (it was rendered, not uploaded).
    Vertex q[4] = {{-1, -1, 0, 0, 0xffffffff}, {1, -1, 1, 0, 0xffffffff}, {1, 1, 1, 1, 0xffffffff}, {-1, 1, 0, 1, 0xffffffff}};
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof q, q);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    ++building.drawCalls;
    glEnable(GL_BLEND);
    stateSet = false;
}

void RenderSystem::Impl::DrawUi(const std::vector<render_internal::UiCommand>& cmds)
{
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    stateSet = false;
    SetProjection(2.f / float(width), 2.f / float(height), -1, -1);
    std::vector<Rect> clips;
    for (const auto& c : cmds) {
        if (c.kind == render_internal::UiCommand::PushClip || c.kind == render_internal::UiCommand::PopClip) {
            Flush();
            if (c.kind == render_internal::UiCommand::PushClip) {
                Rect r = c.screen;
                if (!clips.empty()) {
                    const Rect& o = clips.back();
                    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
                    float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
                    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                clips.push_back(r);
            } else if (!clips.empty()) {
                clips.pop_back();
            }
            if (clips.empty()) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                const Rect& r = clips.back();
                glEnable(GL_SCISSOR_TEST);
                int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
                glScissor(x0, y0, std::max(0, int(std::ceil(r.x + r.width)) - x0), std::max(0, int(std::ceil(r.y + r.height)) - y0));
            }
            continue;
        }
        DrawState s;
        s.texture = c.texture ? c.texture.get() : nullptr;
        uint32_t col = Pack(c.color);
        const Rect& r = c.screen;
        // uv v runs up the picture; texture rows run down.
        float u0 = c.uv.x, u1 = c.uv.x + c.uv.width, t0 = 1 - c.uv.y, t1 = 1 - (c.uv.y + c.uv.height);
        Vertex q[4] = {{r.x, r.y, u0, t0, col}, {r.x + r.width, r.y, u1, t0, col}, {r.x + r.width, r.y + r.height, u1, t1, col},
                       {r.x, r.y + r.height, u0, t1, col}};
        Submit(s, q, 4);
    }
    Flush();
    glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::Impl::EndStats()
{
    building.texturePages = int(pages.size());
    stats = building;
}

// ---- RenderSystem -----------------------------------------------------------------

RenderSystem::RenderSystem(const PlatformOptions& options) : impl_(std::make_unique<Impl>())
{
    impl_->options = options;
    impl_->ok = impl_->Open();
    if (!impl_->ok) impl_->Close();
    g_current = this;
}

RenderSystem::~RenderSystem()
{
    if (g_current == this) g_current = nullptr;
    impl_->Close();
}

RenderSystem* RenderSystem::Current() { return g_current; }
bool RenderSystem::ok() const { return impl_->ok; }
bool RenderSystem::offscreen() const { return impl_->options.video == VideoMode::Offscreen; }
Vector2 RenderSystem::drawableSize() const
{
    if (!impl_->ok) return {float(impl_->options.width), float(impl_->options.height)};
    return {float(impl_->width), float(impl_->height)};
}
const RenderStats& RenderSystem::stats() const { return impl_->stats; }

void RenderSystem::Render()
{
    if (!impl_->ok) return;
    impl_->DrawWorld();
}

void RenderSystem::EndFrame()
{
    if (!impl_->ok) return;
    impl_->FinishWorld();
    impl_->DrawUi(render_internal::uiQueue());
    impl_->lastUi.swap(render_internal::uiQueue());
    render_internal::uiQueue().clear();
    impl_->EndStats();
    SDL_GL_SwapWindow(impl_->window);
    if (!offscreen() && g_targetFps > 0) {
        auto frame = std::chrono::duration<double>(1.0 / g_targetFps);
        auto next = impl_->lastPresent + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
        auto now = std::chrono::steady_clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        impl_->lastPresent = std::max(next, now);
    }
}

std::shared_ptr<Texture> RenderSystem::CaptureFrame()
{
    if (!impl_->ok) return nullptr;
    impl_->DrawWorld();
    impl_->FinishWorld();
    impl_->DrawUi(impl_->lastUi);
    impl_->EndStats();
    int w = impl_->width, h = impl_->height;
    std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    auto tex = std::make_shared<Texture>(w, h);
    auto& px = tex->mutablePixels();
    size_t stride = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(px.data() + size_t(y) * stride, rows.data() + size_t(h - 1 - y) * stride, stride);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // a screenshot is opaque
    return tex;
}

void RenderSystem::SetPostProcessing(bool on) { g_post = on; }
bool RenderSystem::postProcessing() { return g_post; }
void RenderSystem::SetTargetFrameRate(int fps) { g_targetFps = std::max(0, fps); }
int RenderSystem::targetFrameRate() { return g_targetFps; }

void RenderSystem::SetFullscreen(bool on)
{
    if (!impl_->ok || offscreen()) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) impl_->fullscreen = on;
}
bool RenderSystem::fullscreen() const { return impl_->fullscreen; }

}  // namespace plinthar
