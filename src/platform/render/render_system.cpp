/*
 * Draws frames with OpenGL ES into an SDL window or off-screen, and presents them or copies them
 * into a texture. Submit gathers consecutive quads of equal state and Flush draws them in one
 * call, so drawing order is kept. A frame needs BeginTarget first, then the world's quads,
 * FinishWorld, DrawUi and EndStats. With post-processing on, the world goes into a framebuffer
 * texture that FinishWorld grades onto the window, and the UI is drawn over it ungraded. Textures
 * remember their context's generation, so Bind uploads them again for a new context.
 */
#include "platform/render/render_system.h"

// The renderer's GL context, shaders, batching, the finishing pass, the UI
// pass and presenting. The world pass is in world_pass.cpp.
#include <cstring>
#include <thread>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"

namespace plinthar {

using namespace render_gl;

// Goes up whenever a context is made or deleted. A GL name is valid only while the generation
// stored beside it equals this one; the same number in another context may belong to something
// else.
uint64_t& render_gl::glGeneration()
{
    static uint64_t generation = 0;
    return generation;
}

namespace {

// The renderer constructed last, or null once that one is destroyed. Not an owner.
RenderSystem* g_current = nullptr;
bool g_post = false;
// Frames per second when the application settings give no positive rate; 0 means no cap.
int g_targetFps = 61;

// Positions are scaled and shifted into clip space by uProj, with no matrix and no depth. For a UI
// 800 pixels wide the scale is 2/800 and the offset -1, so x = 400 lands at 0, the middle.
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

}  // namespace

namespace render_internal {
// Commands pile up here during a frame and are drawn in order, since later ones cover earlier
// ones. EndFrame empties the queue.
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

// Stands in for the texture of flat-coloured quads: sampling white leaves the vertex colour
// unchanged, so the shader needs no untextured case. It is made without touching GL; Bind uploads
// it on first use.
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
                // Opaque up to two thirds of the radius, then a straight fade to nothing at the
                // rim. At r = 0.8 the alpha is (1 - 0.8) * 3 = 0.6, and the corners, where r is
                // above 1, clamp to 0.
                d->SetPixel(x, y, Color(1, 1, 1, Mathf::Clamp01((1 - r) * 3)));
            }
        return d;
    }();
    return t;
}
}  // namespace render_internal

// Returns the shader even when compiling failed, after logging why. Linking with it then fails,
// and that is where Open gives up.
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

// Sets up the video system, window, context, shader and buffers. On false some of these may
// already exist, and the constructor calls Close to release them.
bool RenderSystem::Impl::Open()
{
    bool off = options.video == VideoMode::Offscreen;
    // SDL picks its video driver while initialising, so the hint has to come first.
    if (off) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("renderer: the video system failed to start: ") + SDL_GetError() +
                   (off ? " (off-screen rendering needs EGL and Mesa: run scripts/install-deps.sh)" : " (no display? try --offscreen)"));
        return false;
    }
    // These attributes are read when the window and context are created, so they must be set
    // before both. The 8 stencil bits hold the mask counts used when drawing without the finishing
    // pass.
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
    if (!context && !off && !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
        // Some X11 drivers give GL ES contexts only through EGL: try once more that way.
        Log::Info(std::string("renderer: no GL ES context through the default path (") + SDL_GetError() + "), trying EGL");
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The hint also ends the recursion: on the second pass the test above finds it set and
        // falls through to the error. The video system was shut down first because the window must
        // be created anew under the hint.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        return Open();
    }
    if (!context) {
        Log::Error(std::string("renderer: cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);  // the frame cap below paces the window
    // Raised before anything is bound, so textures last uploaded to an earlier context count as
    // stale here.
    ++glGeneration();

    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader), fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders stay attached, so GL keeps them as long as the program needs them and they go
    // away with it.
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
    // Only reserves room for a full batch; Flush writes the vertices. The attribute offsets below
    // must match Vertex: position at byte 0, uv at 8, and at 16 four colour bytes that GL scales
    // to 0..1.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    std::vector<uint16_t> idx(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        // Two triangles share four corners: quad 3 starts at vertex 12 and uses 12, 13, 14 and 14,
        // 15, 12. Indices are 16 bits wide, so kMaxQuads must not exceed 16384 or they would wrap
        // round.
        uint16_t b = uint16_t(q * 4);
        uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 3), b};
        std::copy(quad, quad + 6, idx.begin() + long(q * 6));
    }
    glGenBuffers(1, &ibo);
    // The vertex array is still bound and records this index buffer. The indices never change, so
    // each batch just draws as many of them as it has quads.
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

// Also cleans up after an Open that stopped halfway, hence the test on each name. GL objects must
// go before the context, and the context before its window.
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
        ++glGeneration();  // every texture name of this context is gone
    }
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The drawable can have more pixels than the window has units on high-density displays, and the
// viewport needs pixels. The window size is only the fallback when no usable drawable size is
// reported.
void RenderSystem::Impl::UpdateSize()
{
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window, &width, &height);
}

// Makes t the current texture, creating its GL name and uploading its pixels only when needed. The
// GL fields are a cache that can change on a const texture; the pixels themselves are not touched.
void RenderSystem::Impl::Bind(const Texture& t)
{
    // A name from an earlier context is dropped without deleting it, because it died with that
    // context and the number may now belong to another texture.
    if (t.glGeneration != glGeneration() || t.glId == 0) {
        t.glId = 0;
        glGenTextures(1, &t.glId);
        t.glGeneration = glGeneration();
        t.glVersion = 0;
    }
    glBindTexture(GL_TEXTURE_2D, t.glId);
    // Editing the picture has to change version(), or the old pixels stay on screen. The upload
    // replaces the whole image, so a changed size needs no special handling.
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

// Sends the whole state to GL for each batch, without comparing it with the previous one. This is
// why passes that set uniforms directly need not restore them for later batches.
void RenderSystem::Impl::Apply(const DrawState& s)
{
    Bind(s.texture ? *s.texture : *render_internal::WhiteTexture());
    // A set, so a texture used by several batches counts once in the frame's statistics.
    pages.insert(s.texture ? s.texture : render_internal::WhiteTexture().get());
    glUniform1i(uMode, s.mode);
    glUniform1f(uFade, s.fade);
    glUniform1f(uCutoff, s.cutoff);
    glUniform2f(uLight, s.light.x, s.light.y);
    glUniform4f(uUvRect, s.uvRect.x, s.uvRect.y, s.uvRect.width, s.uvRect.height);
    switch (s.blend) {
    case Blend::Alpha: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    // This mode and the next leave the target's alpha as it is and only add colour.
    case Blend::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    // The source is not multiplied by its alpha here: the point light shader has already done that
    // and writes alpha 0, so weighting by alpha would make the light vanish.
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
        // GL compares the reference with the stored count, so this passes where 1 <= count. Under
        // two overlapping masks the count is 2; removing one leaves 1, and the pixel is still
        // inside.
        if (s.stencil == Stencil::Inside) glStencilFunc(GL_LEQUAL, 1, 0xff);
        else glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case Stencil::Add:
    case Stencil::Remove:
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Masks write no colour and always pass, changing the count wherever the shader keeps a
        // fragment. Texels dropped by the cutoff leave it alone, so a mask must be removed with
        // the same shape and cutoff it was added with.
        glStencilFunc(GL_ALWAYS, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, s.stencil == Stencil::Add ? GL_INCR : GL_DECR);
        break;
    }
}

// Draws what has been gathered under the state it was gathered with. Does nothing when empty, so
// it can be called freely before any change.
void RenderSystem::Impl::Flush()
{
    if (verts.empty()) return;
    Apply(state);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data());
    // Six indices for every four vertices: 40 vertices are 10 quads and 60 indices.
    glDrawElements(GL_TRIANGLES, GLsizei(verts.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++building.drawCalls;
    verts.clear();
}

// Adds vertices to the batch, drawing the old one first if the state differs or the buffer would
// overflow. The count must be a multiple of 4 and no more than kMaxQuads * 4. The state holds a
// plain texture pointer, so the texture has to live until the next Flush.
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
    // Waiting quads were placed for the old projection and would move if drawn under the new one.
    Flush();
    glUniform4f(uProj, sx, sy, ox, oy);
}

// Prepares the target for a new frame: frees dead textures, picks the framebuffer, clears it and
// resets the statistics.
void RenderSystem::Impl::BeginTarget()
{
    UpdateSize();
    // Names from an earlier context died with it; the rest are freed now.
    for (const auto& d : render_internal::deadTextures())
        if (d.generation == glGeneration()) glDeleteTextures(1, &d.id);
    render_internal::deadTextures().clear();
    glUseProgram(program);
    glBindVertexArray(vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    if (g_post) {
        // Storage is made again only when the drawable size changes; the names are generated once
        // and reused until Close.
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
            // The framebuffer needs a stencil of its own, since masks in the world pass cannot use
            // the window's while it is bound.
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
    // Clearing obeys the scissor box and the colour mask, so a clip or mask left from the last
    // batch would leave part of the old picture standing.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    stateSet = false;
    pages.clear();
    building = {};
}

// Ends the world pass. Without the finishing pass the world is already in the window's framebuffer
// and only the last batch is left to draw.
void RenderSystem::Impl::FinishWorld()
{
    Flush();
    if (!g_post || !fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The graded picture replaces what is below it, so nothing is blended. Blending goes back on
    // afterwards because Apply sets the blend factors but never enables it.
    glDisable(GL_BLEND);
    // With scale 1 and offset 0 the corners at -1 and 1 are the edges of the screen.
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
    // UI coordinates are pixels from the bottom left: (0, 0) maps to (-1, -1) and (width, height)
    // to (1, 1). GL's scissor box counts the same way.
    SetProjection(2.f / float(width), 2.f / float(height), -1, -1);
    std::vector<Rect> clips;
    for (const auto& c : cmds) {
        if (c.kind == render_internal::UiCommand::PushClip || c.kind == render_internal::UiCommand::PopClip) {
            // The scissor applies when quads are drawn, not when they are submitted, so those
            // waiting must go out under the old clip.
            Flush();
            if (c.kind == render_internal::UiCommand::PushClip) {
                Rect r = c.screen;
                if (!clips.empty()) {
                    // A nested clip can only shrink the one around it. Inside x 0..100, a clip of
                    // 80..150 becomes 80..100; if the two do not meet, the size is held at 0 and
                    // nothing shows.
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
                // Rounds outwards so that partly covered pixels are kept: x = 10.4 with width 5
                // ends at 15.4, giving a box from 10 to 16, 6 pixels wide.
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
    // Must happen before returning, since the last batch points at textures that the command list
    // keeps alive.
    Flush();
    glDisable(GL_SCISSOR_TEST);
}

// Publishes the counts only once the frame is complete, so stats() never shows one half built.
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
    // A renderer that failed to open stays usable as an object and still becomes the current one.
    // Callers check ok(), and the drawing methods return early.
    if (!impl_->ok) impl_->Close();
    g_current = this;
}

RenderSystem::~RenderSystem()
{
    // A newer renderer may have taken over, and its pointer must survive the end of this one.
    if (g_current == this) g_current = nullptr;
    impl_->Close();
}

RenderSystem* RenderSystem::Current() { return g_current; }
bool RenderSystem::ok() const { return impl_->ok; }
bool RenderSystem::offscreen() const { return impl_->options.video == VideoMode::Offscreen; }
Vector2 RenderSystem::drawableSize() const
{
    // Without a window the requested size is reported, so layout code still has numbers to work
    // with.
    if (!impl_->ok) return {float(impl_->options.width), float(impl_->options.height)};
    return {float(impl_->width), float(impl_->height)};
}
const RenderStats& RenderSystem::stats() const { return impl_->stats; }

void RenderSystem::Render()
{
    // When only captured frames matter, CaptureFrame draws the world itself and drawing here would
    // be wasted.
    if (!impl_->ok || impl_->options.drawOnlyCaptured) return;
    impl_->DrawWorld();
}

// Finishes the frame in a fixed order: grade the world, draw the UI over it, store the statistics,
// present, then wait for the next slot.
void RenderSystem::EndFrame()
{
    if (!impl_->ok) return;
    if (impl_->options.drawOnlyCaptured) {
        // Nobody looks at this frame: keep its UI for a capture, draw nothing.
        impl_->lastUi.swap(render_internal::uiQueue());
        render_internal::uiQueue().clear();
        return;
    }
    impl_->FinishWorld();
    impl_->DrawUi(render_internal::uiQueue());
    // Keeps this frame's commands, and with them their textures, for a later capture. The swap
    // hands the older list's storage back to the queue, which must then be emptied.
    impl_->lastUi.swap(render_internal::uiQueue());
    render_internal::uiQueue().clear();
    impl_->EndStats();
    SDL_GL_SwapWindow(impl_->window);
    // The settings' frame rate wins over the renderer's own default of 61.
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : g_targetFps;
    // Off-screen runs are not paced and go as fast as they can.
    if (!offscreen() && fps > 0) {
        auto frame = std::chrono::duration<double>(1.0 / fps);
        auto next = impl_->lastPresent + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
        auto now = std::chrono::steady_clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        // Measured from the planned time, so sleeping a little too long does not add up over many
        // frames. After a late frame the count restarts from now instead of rushing several frames
        // to catch up.
        impl_->lastPresent = std::max(next, now);
    }
}

// Draws the world once more and returns it as a texture, or null if the renderer did not open. It
// never swaps buffers and leaves the UI queue as it was, so EndFrame can still draw it.
std::shared_ptr<Texture> RenderSystem::CaptureFrame(bool withUi)
{
    if (!impl_->ok) return nullptr;
    impl_->DrawWorld();
    impl_->FinishWorld();
    // Inside a frame (an end-of-frame routine) the UI of this frame is queued and
    // not yet drawn; between frames the last drawn one is what the player saw.
    const auto& queued = render_internal::uiQueue();
    if (withUi) impl_->DrawUi(queued.empty() ? impl_->lastUi : queued);
    impl_->EndStats();
    int w = impl_->width, h = impl_->height;
    std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    auto tex = std::make_shared<Texture>(w, h);
    auto& px = tex->mutablePixels();
    size_t stride = size_t(w) * 4;
    // GL returns the bottom row first and textures store the top row first, so rows are copied in
    // reverse: with h = 600, row 0 comes from row 599.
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
    // Recorded only if SDL made the switch, so fullscreen() tells the real state. The new size is
    // picked up by the next UpdateSize.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) impl_->fullscreen = on;
}
bool RenderSystem::fullscreen() const { return impl_->fullscreen; }

}  // namespace plinthar
