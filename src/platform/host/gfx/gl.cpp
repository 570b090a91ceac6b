// OpenGL back end: a core profile through SDL on a hidden window of its own.
// Surfaces live on the processor as the front end keeps them; the ones drawn
// here are copied up once per change and drawn into as textures, and come
// back (pull) only when something reads them. Vertices are lit and fogged
// here as the software back end does it, a vertex program runs in its GLSL
// translation (inputs fetched here); the pixel stage runs in a shader.
// What this back end does not draw the way the software one does (a second
// stage, lines and points, mip chains, flat shading, stencils of other than
// eight bits) is drawn by the software back end on the pulled pixels.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/gfx/backend.h"
#include "platform/host/gfx/lighting.h"
#include "platform/host/window.h"
#include "runtime/bytes.h"

#if C9_HAVE_SDL
#include <SDL.h>
#include <SDL_opengl.h>
#endif

#if C9_HAVE_SDL
namespace {

// The functions used, looked up through SDL (nothing links the GL library).
struct GlFns {
    // These entry points are spelled out by hand, while the later ones use the typedefs of the GL
    // header. APIENTRY keeps the driver's calling convention, so a signature here must match GL's
    // exactly: the cast in load would hide a mismatch.
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei);
    void(APIENTRY* Scissor)(GLint, GLint, GLsizei, GLsizei);
    void(APIENTRY* Enable)(GLenum);
    void(APIENTRY* Disable)(GLenum);
    void(APIENTRY* Clear)(GLbitfield);
    void(APIENTRY* ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void(APIENTRY* ColorMask)(GLboolean, GLboolean, GLboolean, GLboolean);
    void(APIENTRY* ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    void(APIENTRY* PixelStorei)(GLenum, GLint);
    void(APIENTRY* GenTextures)(GLsizei, GLuint*);
    void(APIENTRY* DeleteTextures)(GLsizei, const GLuint*);
    void(APIENTRY* BindTexture)(GLenum, GLuint);
    void(APIENTRY* TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void(APIENTRY* TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    void(APIENTRY* TexParameteri)(GLenum, GLenum, GLint);
    void(APIENTRY* DrawArrays)(GLenum, GLint, GLsizei);
    void(APIENTRY* DrawElements)(GLenum, GLsizei, GLenum, const void*);
    void(APIENTRY* CullFace)(GLenum);
    void(APIENTRY* FrontFace)(GLenum);
    void(APIENTRY* DepthFunc)(GLenum);
    void(APIENTRY* DepthMask)(GLboolean);
    void(APIENTRY* DepthRange)(GLdouble, GLdouble);
    void(APIENTRY* ClearDepth)(GLdouble);
    void(APIENTRY* ClearStencil)(GLint);
    void(APIENTRY* StencilFunc)(GLenum, GLint, GLuint);
    void(APIENTRY* StencilOp)(GLenum, GLenum, GLenum);
    void(APIENTRY* StencilMask)(GLuint);
    void(APIENTRY* DrawBuffer)(GLenum);
    void(APIENTRY* ReadBuffer)(GLenum);
    PFNGLBLENDEQUATIONPROC BlendEquation;
    PFNGLBLENDFUNCSEPARATEPROC BlendFuncSeparate;
    PFNGLACTIVETEXTUREPROC ActiveTexture;
    PFNGLCREATESHADERPROC CreateShader;
    PFNGLSHADERSOURCEPROC ShaderSource;
    PFNGLCOMPILESHADERPROC CompileShader;
    PFNGLGETSHADERIVPROC GetShaderiv;
    PFNGLCREATEPROGRAMPROC CreateProgram;
    PFNGLATTACHSHADERPROC AttachShader;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation;
    PFNGLLINKPROGRAMPROC LinkProgram;
    PFNGLGETPROGRAMIVPROC GetProgramiv;
    PFNGLUSEPROGRAMPROC UseProgram;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
    PFNGLUNIFORM1IPROC Uniform1i;
    PFNGLUNIFORM1IVPROC Uniform1iv;
    PFNGLUNIFORM4FPROC Uniform4f;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer;
    PFNGLGENBUFFERSPROC GenBuffers;
    PFNGLBINDBUFFERPROC BindBuffer;
    PFNGLBUFFERDATAPROC BufferData;
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
    PFNGLTRANSFORMFEEDBACKVARYINGSPROC TransformFeedbackVaryings;
    PFNGLBEGINTRANSFORMFEEDBACKPROC BeginTransformFeedback;
    PFNGLENDTRANSFORMFEEDBACKPROC EndTransformFeedback;
    PFNGLBINDBUFFERBASEPROC BindBufferBase;
    PFNGLGETBUFFERSUBDATAPROC GetBufferSubData;
    PFNGLUNIFORM4FVPROC Uniform4fv;
    PFNGLUNIFORM2FPROC Uniform2f;
    PFNGLDELETEPROGRAMPROC DeleteProgram;
    PFNGLDELETESHADERPROC DeleteShader;
    PFNGLDELETEBUFFERSPROC DeleteBuffers;
    PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC DisableVertexAttribArray;
} gl;

// The pointer is cast to whatever type the field has, so the name and the field must belong
// together; C9_GL builds both from one word to ensure that.
template <typename F>
bool load(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return f != nullptr;
}

// Needs a current context, as SDL's lookup is only defined once one exists. A single missing
// function makes the result false, and start then reports the whole back end as unavailable.
bool loadAll() {
    bool ok = true;
// C9_GL(Clear) becomes load(gl.Clear, "glClear"). A function added to GlFns must be listed below
// too, or its pointer stays null and the first call through it crashes.
#define C9_GL(name) ok &= load(gl.name, "gl" #name)
    C9_GL(Viewport); C9_GL(Scissor); C9_GL(Enable); C9_GL(Disable); C9_GL(Clear); C9_GL(ClearColor);
    C9_GL(ColorMask); C9_GL(ReadPixels); C9_GL(PixelStorei); C9_GL(GenTextures); C9_GL(DeleteTextures);
    C9_GL(BindTexture); C9_GL(TexImage2D); C9_GL(TexSubImage2D); C9_GL(TexParameteri); C9_GL(DrawArrays); C9_GL(DrawElements);
    C9_GL(CullFace); C9_GL(FrontFace); C9_GL(DepthFunc); C9_GL(DepthMask); C9_GL(DepthRange); C9_GL(ClearDepth);
    C9_GL(ClearStencil); C9_GL(StencilFunc); C9_GL(StencilOp); C9_GL(StencilMask); C9_GL(DrawBuffer); C9_GL(ReadBuffer); C9_GL(BlendEquation); C9_GL(BlendFuncSeparate); C9_GL(ActiveTexture);
    C9_GL(CreateShader); C9_GL(ShaderSource); C9_GL(CompileShader); C9_GL(GetShaderiv); C9_GL(CreateProgram);
    C9_GL(AttachShader); C9_GL(BindAttribLocation); C9_GL(LinkProgram); C9_GL(GetProgramiv); C9_GL(UseProgram);
    C9_GL(GetUniformLocation); C9_GL(Uniform1i); C9_GL(Uniform1iv); C9_GL(Uniform4f);
    C9_GL(EnableVertexAttribArray); C9_GL(VertexAttribPointer); C9_GL(GenBuffers); C9_GL(BindBuffer);
    C9_GL(BufferData); C9_GL(GenVertexArrays); C9_GL(BindVertexArray); C9_GL(GenFramebuffers);
    C9_GL(DeleteFramebuffers); C9_GL(BindFramebuffer); C9_GL(FramebufferTexture2D); C9_GL(CheckFramebufferStatus);
    C9_GL(TransformFeedbackVaryings); C9_GL(BeginTransformFeedback); C9_GL(EndTransformFeedback);
    C9_GL(BindBufferBase); C9_GL(GetBufferSubData); C9_GL(Uniform4fv); C9_GL(Uniform2f); C9_GL(DeleteProgram); C9_GL(DeleteShader);
    C9_GL(DeleteBuffers); C9_GL(DeleteVertexArrays); C9_GL(DisableVertexAttribArray);
#undef C9_GL
    return ok;
}

// Stage 0's colour and alpha operations, as the software back end computes
// them (the operation and argument numbers are the device's own).
const char* const kVertexShader = R"(#version 330 core
in vec4 aPos;
in vec4 aColour;
in vec4 aTex;
in vec4 aSpecular;
in float aFog;
out vec4 vColour;
out vec4 vTex;
out vec4 vSpecular;
out float vFog;
void main() {
    gl_Position = aPos;
    vColour = aColour;
    vTex = aTex;
    vSpecular = aSpecular;
    vFog = aFog;
})";

// The general pixel stage. The running colour starts as the diffuse one and passes through up to
// four stages, ending at the first whose colour operation is 1; specular, fog and the alpha test
// follow in that order. Alpha is rounded to 0..255 before the test, so that an equality with the
// reference can hold. pixelText finds five pieces of this text by their exact spelling, so a
// change to one of those has to be made there as well.
const char* const kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec4 vTex;
in vec4 vSpecular;
in float vFog;
out vec4 outColour;
uniform sampler2D uTexture0, uTexture1, uTexture2, uTexture3;
uniform int uHasTexture[4];
// Per stage: colour op, arg1, arg2, alpha op, arg1, arg2, texture coordinate set, colour arg0, alpha arg0.
uniform int uStage[36];
uniform vec4 uFactor;
uniform int uAlphaTest[2];  // function (0 off), reference
uniform int uSpecularOn;
uniform vec4 uFog;  // colour; alpha 1 when fog is on
vec4 argOf(int a, vec4 cur, vec4 tex) {
    int which = a & 15;
    vec4 v = which == 0 ? vColour : which == 2 ? tex : which == 3 ? uFactor : which == 4 ? vSpecular : cur;
    if ((a & 16) != 0) v = vec4(1.0) - v;
    if ((a & 32) != 0) v = vec4(v.a);
    return v;
}
vec4 opOf(int o, vec4 a1, vec4 a2, vec4 a0, vec4 tex, vec4 cur) {
    if (o == 25) return clamp(a1 + a2 * a0, 0.0, 1.0);
    if (o == 2) return a1;
    if (o == 3) return a2;
    if (o == 4) return a1 * a2;
    if (o == 5) return clamp(a1 * a2 * 2.0, 0.0, 1.0);
    if (o == 6) return clamp(a1 * a2 * 4.0, 0.0, 1.0);
    if (o == 7) return clamp(a1 + a2, 0.0, 1.0);
    if (o == 8) return clamp(a1 + a2 - 0.5, 0.0, 1.0);
    if (o == 9) return clamp((a1 + a2 - 0.5) * 2.0, 0.0, 1.0);
    if (o == 10) return clamp(a1 - a2, 0.0, 1.0);
    if (o == 11) return clamp(a1 + a2 - a1 * a2, 0.0, 1.0);
    if (o == 12) return mix(a2, a1, vColour.a);
    if (o == 13) return mix(a2, a1, tex.a);
    if (o == 14) return mix(a2, a1, uFactor.a);
    return mix(a2, a1, cur.a);
}
bool passes(int f, float a, float b) {
    if (f == 1) return false;
    if (f == 2) return a < b;
    if (f == 3) return a == b;
    if (f == 4) return a <= b;
    if (f == 5) return a > b;
    if (f == 6) return a != b;
    if (f == 7) return a >= b;
    return true;
}
void main() {
    vec4 cur = vColour;
    for (int i = 0; i < 4; i++) {
        int b = 9 * i;
        if (uStage[b] == 1) break;
        vec2 uv = uStage[b + 6] == 1 ? vTex.zw : vTex.xy;
        vec4 tex = vec4(1.0);
        if (uHasTexture[i] != 0)
            tex = i == 0 ? texture(uTexture0, uv) : i == 1 ? texture(uTexture1, uv) : i == 2 ? texture(uTexture2, uv)
                                                                                       : texture(uTexture3, uv);
        vec4 c = opOf(uStage[b], argOf(uStage[b + 1], cur, tex), argOf(uStage[b + 2], cur, tex),
                      argOf(uStage[b + 7], cur, tex), tex, cur);
        float a = uStage[b + 3] == 1 ? cur.a
                                     : opOf(uStage[b + 3], argOf(uStage[b + 4], cur, tex), argOf(uStage[b + 5], cur, tex),
                                            argOf(uStage[b + 8], cur, tex), tex, cur).a;
        cur = vec4(c.rgb, a);
    }
    if (uSpecularOn != 0) cur.rgb = clamp(cur.rgb + vSpecular.rgb, 0.0, 1.0);
    if (uFog.a > 0.5) {
        float k = clamp(vFog, 0.0, 1.0);
        cur.rgb = cur.rgb * k + uFog.rgb * (1.0 - k);
    }
    if (uAlphaTest[0] != 0 && !passes(uAlphaTest[0], floor(clamp(cur.a, 0.0, 1.0) * 255.0 + 0.5), float(uAlphaTest[1])))
        discard;
    outColour = cur;
})";

// A vertex as drawn: position, diffuse, both coordinate sets, specular, fog.
constexpr int kVertexFloats = 17;

// What the GPU holds for one surface record, colour or depth. A colour surface gets its
// framebuffer when it is first drawn into, a depth surface as soon as it is copied up. Zero names
// mean not made yet.
struct GlSurface {
    GLuint texture = 0, framebuffer = 0;
    uint32_t generation = 0;  // the processor's generation last copied up
    // The depth texture the framebuffer holds and whether it was complete so:
    // attached again only when it changes (a change of attachment makes the
    // driver finish every draw queued on the target).
    GLuint depthAttached = 0;
    // The value of complete is the one found at the last attachment, so it only counts while
    // attached is true; glDrop clears attached to force a new attachment and check.
    bool attached = false, complete = false;
};

// A linked program's uniforms of the pixel stage.
struct GlLocs {
    // A location is -1 where the program has no such uniform. GL ignores writes to -1, which lets
    // glDraw set the same uniforms for each kind of program without asking which it has.
    GLint uHasTexture, uStage, uFactor, uAlphaTest, uTexture, uSpecularOn, uFog;
};
// A vertex program's translation, linked with the pixel stage.
struct GlProgram {
    GLuint program = 0;
    // Remembers a failure, so that a program which would not translate, compile or link is not
    // tried again at each later draw.
    bool failed = false;
    GlLocs locs{};
    // The constant registers, and the half-pixel correction that the tail added in programFor
    // reads.
    GLint uC = -1, uFix = -1;
    std::string vertexText;  // its translation, linked again with each pixel stage it draws with
};
// A program whose pixel stage has the draw's stage words, textures, alpha
// function, specular and fog switch built in as constants: the driver then
// compiles only the operations the draw uses (the general pixel stage runs
// every stage's choice for every pixel). Keyed by the vertex side (0 the
// fixed one, else the program's serial + 1) and those words.
struct GlPixelProgram {
    GLuint program = 0;
    bool failed = false;
    GlLocs locs{};
    // For a program over the fixed vertex side uC and uFix have no use and glDraw leaves them
    // alone. The samplers are tied to their units once, when the program is made.
    GLint uC = -1, uFix = -1, samplers[4] = {-1, -1, -1, -1};
};

// All that the back end keeps between calls, in one static object: its flags, names and pointers
// therefore start at zero. The vectors are scratch space, emptied or resized before each use and
// kept only to save allocations.
struct GlState {
    bool tried, ok;
    GlLocs locs;
    // Elements of these maps keep their address when the map grows, so the pointers and references
    // handed out by programFor, pixelProgramFor and resident outlive later insertions.
    std::unordered_map<uint32_t, GlProgram> programs;  // by the program record's serial
    std::unordered_map<std::string, GlPixelProgram> pixelPrograms;
    GLuint programVao, programVbo;
    std::vector<float> programInputs;
    SDL_Window* window;
    SDL_GLContext context;
    GLuint program, vao, vbo;
    GLint uHasTexture, uStage, uFactor, uAlphaTest, uTexture, uSpecularOn, uFog;
    // Keyed by the record's address, so glDrop has to run before a record goes away: another
    // record at the same address would otherwise inherit its texture and generation.
    std::unordered_map<const HgSurfaceRec*, GlSurface> surfaces;
    std::vector<float> vertices;
    std::vector<uint32_t> depthWords;
    // A draw's triangles as a list over its vertices, each vertex sent (and
    // its program run) once however many corners share it.
    GLuint elementBuffer;
    std::vector<uint32_t> elements;
    std::vector<int32_t> sent;  // by vertex index less the draw's lowest: its place in the list, -1 not yet
} G;

// Returns 0 when the driver rejects the text, which callers take as failure; GL does not use 0 as
// the name of a shader.
GLuint compile(GLenum kind, const char* text) {
    GLuint s = gl.CreateShader(kind);
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    return ok ? s : 0;
}

bool start() {
    // The outcome of the first call is final: after a failure each later call returns false at
    // once instead of creating another window.
    if (G.tried) return G.ok;
    G.tried = true;
    // Our programs are few and small, so the driver's on-disk program cache
    // gains nothing; it costs a worker thread that lives to the end of the
    // process and is torn down by the driver's exit hook, racing the other
    // work done at exit (the leak checker's scan of the threads among it).
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The attributes must be set before the window is created. Version 3.3 core is what the
    // "#version 330 core" shaders need.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    // The window exists only to carry the context. Drawing goes to framebuffers of the surfaces'
    // own, so its 16 x 16 size limits nothing.
    G.window = SDL_CreateWindow("gl", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!G.window) return false;
    G.context = SDL_GL_CreateContext(G.window);
    if (!G.context || !loadAll()) return false;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    G.program = gl.CreateProgram();
    gl.AttachShader(G.program, vs);
    gl.AttachShader(G.program, fs);
    // Locations take effect at the link, so they are bound before it. The numbers must match the
    // attribute loop further down and the order in which pushVertex writes its floats.
    gl.BindAttribLocation(G.program, 0, "aPos");
    gl.BindAttribLocation(G.program, 1, "aColour");
    gl.BindAttribLocation(G.program, 2, "aTex");
    gl.BindAttribLocation(G.program, 3, "aSpecular");
    gl.BindAttribLocation(G.program, 4, "aFog");
    gl.LinkProgram(G.program);
    GLint linked = 0;
    gl.GetProgramiv(G.program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    G.uHasTexture = gl.GetUniformLocation(G.program, "uHasTexture");
    G.uStage = gl.GetUniformLocation(G.program, "uStage");
    G.uFactor = gl.GetUniformLocation(G.program, "uFactor");
    G.uAlphaTest = gl.GetUniformLocation(G.program, "uAlphaTest");
    G.uTexture = gl.GetUniformLocation(G.program, "uTexture0");
    G.uSpecularOn = gl.GetUniformLocation(G.program, "uSpecularOn");
    G.uFog = gl.GetUniformLocation(G.program, "uFog");
    G.locs = GlLocs{G.uHasTexture, G.uStage, G.uFactor, G.uAlphaTest, G.uTexture, G.uSpecularOn, G.uFog};
    gl.GenVertexArrays(1, &G.vao);
    gl.BindVertexArray(G.vao);
    gl.GenBuffers(1, &G.vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, G.vbo);
    // Attributes start at floats 0, 4, 8, 12 and 16 of each 17-float vertex, the last being the
    // single fog value. The array object records this layout together with G.vbo, so a draw has
    // only to refill the buffer.
    for (GLuint i = 0; i < 5; i++) {
        gl.EnableVertexAttribArray(i);
        gl.VertexAttribPointer(i, i == 4 ? 1 : 4, GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float),
                               reinterpret_cast<const void*>(uintptr_t(i * 4 * sizeof(float))));
    }
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    G.ok = true;
    return true;
}

// The window layer may draw through a GL context of its own: ours is made
// current again at every entry.
void current() {
    // Asks first, since a switch of context can be costly and most calls may find ours still
    // current.
    if (SDL_GL_GetCurrentContext() != G.context) SDL_GL_MakeCurrent(G.window, G.context);
}

// The surface's texture on the GPU, with its pixels as the processor has them
// unless the GPU already holds newer ones.
GlSurface& resident(HgSurfaceRec* s) {
    // The lookup creates the entry, and glClearOp takes the presence of an entry as a sign that
    // the surface lives on the GPU.
    GlSurface& g = G.surfaces[s];
    if (!g.texture) {
        gl.GenTextures(1, &g.texture);
        gl.BindTexture(GL_TEXTURE_2D, g.texture);
        // With no mip levels beyond 0, GL's default limit would leave the texture incomplete under
        // its default mipmapping filter, and it would sample as black.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // BGRA in bytes is how an A8R8G8B8 word lies in memory on a little-endian machine, so the
        // pixels go up without conversion. Later uploads fill this same storage, which relies on
        // the surface keeping its size.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(s->width), GLsizei(s->height), 0, GL_BGRA,
                      GL_UNSIGNED_BYTE, s->argb.data());
        g.generation = s->cpuGeneration;
    } else if (!s->backEndNewer && g.generation != s->cpuGeneration) {
        gl.BindTexture(GL_TEXTURE_2D, g.texture);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(s->width), GLsizei(s->height), GL_BGRA, GL_UNSIGNED_BYTE,
                         s->argb.data());
        g.generation = s->cpuGeneration;
    }
    return g;
}

// A depth surface as depth and stencil together: float depth, stencil in the
// low byte of the second word.
void packDepth(const HgSurfaceRec* s, std::vector<uint32_t>& out) {
    size_t n = size_t(s->width) * s->height;
    out.resize(2 * n);
    for (size_t i = 0; i < n; i++) {
        std::memcpy(&out[2 * i], &s->depth[i], 4);
        out[2 * i + 1] = s->stencil[i];
    }
}

// The depth counterpart of resident, under the same rule for when to copy up. It may leave the
// depth surface's own framebuffer bound, so callers bind the one they want afterwards.
GlSurface& residentDepth(HgSurfaceRec* s) {
    GlSurface& g = G.surfaces[s];
    bool fresh = !g.texture;
    if (fresh) {
        gl.GenTextures(1, &g.texture);
        gl.BindTexture(GL_TEXTURE_2D, g.texture);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    if (fresh || (!s->backEndNewer && g.generation != s->cpuGeneration)) {
        packDepth(s, G.depthWords);
        gl.BindTexture(GL_TEXTURE_2D, g.texture);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH32F_STENCIL8, GLsizei(s->width), GLsizei(s->height), 0,
                      GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, G.depthWords.data());
        g.generation = s->cpuGeneration;
    }
    if (!g.framebuffer) {
        // Its own framebuffer, for reading it back.
        gl.GenFramebuffers(1, &g.framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, g.texture, 0);
        // This framebuffer has no colour attachment; with the draw and read buffers left at their
        // defaults, GL could report it as incomplete.
        gl.DrawBuffer(GL_NONE);
        gl.ReadBuffer(GL_NONE);
    }
    return g;
}

// Binds the target's framebuffer with the depth surface (or none) attached.
bool bindTarget(HgSurfaceRec* s, HgSurfaceRec* depth = nullptr) {
    // The depth surface comes first because residentDepth may bind a framebuffer of its own; the
    // target's is bound after it and stays bound for the caller.
    GLuint depthTexture = depth ? residentDepth(depth).texture : 0;
    GlSurface& g = resident(s);
    if (!g.framebuffer) {
        gl.GenFramebuffers(1, &g.framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    // Attaching texture 0 detaches, so a draw without depth after one with it takes this path too.
    // The completeness check is repeated only here, as only an attachment can change its result.
    if (!g.attached || g.depthAttached != depthTexture) {
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
        g.complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        g.depthAttached = depthTexture;
        g.attached = true;
    }
    return g.complete;
}

// The depth surface a draw uses: as the software back end, none when it is
// smaller than the target.
HgSurfaceRec* depthOf(const HgDraw& d) {
    // For example, a 640 x 480 depth surface serves a 320 x 240 target, while a 256 x 256 one is
    // left out and the draw runs without depth or stencil tests.
    return d.depth && d.depth->width >= d.target->width && d.depth->height >= d.target->height ? d.depth : nullptr;
}

// Brings the GPU's pixels back and makes the processor's copy the current one. When the processor
// already has the newest pixels it reads nothing, so callers can ask without checking first.
void glPull(HgSurfaceRec* s) {
    current();
    auto it = G.surfaces.find(s);
    // Without a framebuffer the surface was not drawn into here, so there is nothing to read back
    // and only the flag is cleared.
    if (!s->backEndNewer || it == G.surfaces.end() || !it->second.framebuffer) {
        s->backEndNewer = false;
        return;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
    if (s->isDepth) {
        size_t n = size_t(s->width) * s->height;
        G.depthWords.resize(2 * n);
        // Rows come back in the order they went up, top first, because the vertex stages already
        // turn y over; no flip is needed here.
        gl.ReadPixels(0, 0, GLsizei(s->width), GLsizei(s->height), GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV,
                      G.depthWords.data());
        for (size_t i = 0; i < n; i++) {
            std::memcpy(&s->depth[i], &G.depthWords[2 * i], 4);
            s->stencil[i] = uint8_t(G.depthWords[2 * i + 1]);
        }
    } else {
        gl.ReadPixels(0, 0, GLsizei(s->width), GLsizei(s->height), GL_BGRA, GL_UNSIGNED_BYTE, s->argb.data());
    }
    s->backEndNewer = false;
    // The count goes up because the processor's pixels changed, and the GPU side takes the same
    // number below, or the next use would copy the identical pixels straight back up.
    s->cpuGeneration++;
    it->second.generation = s->cpuGeneration;  // both sides hold the same pixels
}

// Forgets a surface and frees its GL names. Pixels that exist only on the GPU are lost, as nothing
// is pulled first. A surface that was not used here has no entry and is left alone.
void glDrop(const HgSurfaceRec* s) {
    auto it = G.surfaces.find(s);
    if (it == G.surfaces.end()) return;
    // Names belong to a context, so ours must be current before they are deleted.
    current();
    if (it->second.framebuffer) gl.DeleteFramebuffers(1, &it->second.framebuffer);
    if (it->second.texture) {
        // Its name may come back for another texture: targets that held it attach afresh.
        for (auto& [other, g] : G.surfaces)
            if (g.depthAttached == it->second.texture) g.attached = false;
        gl.DeleteTextures(1, &it->second.texture);
    }
    G.surfaces.erase(it);
}

// HG_BLEND_ONE has no case of its own: it and any factor not listed give GL_ONE.
GLenum factorOf(uint32_t f) {
    switch (f) {
        case HG_BLEND_ZERO: return GL_ZERO;
        case HG_BLEND_SRCCOLOR: return GL_SRC_COLOR;
        case HG_BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case HG_BLEND_SRCALPHA: return GL_SRC_ALPHA;
        case HG_BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case HG_BLEND_DESTALPHA: return GL_DST_ALPHA;
        case HG_BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case HG_BLEND_DESTCOLOR: return GL_DST_COLOR;
        case HG_BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

// Any mode other than clamp and mirror repeats, including those without a counterpart here.
GLint wrapOf(uint32_t mode) {
    return mode == HG_TADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : mode == HG_TADDRESS_MIRROR ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

// An unlisted value passes always, as HG_CMP_ALWAYS does. Used for both the depth and the stencil
// comparison.
GLenum compareOf(uint32_t f) {
    switch (f) {
        case HG_CMP_NEVER: return GL_NEVER;
        case HG_CMP_LESS: return GL_LESS;
        case HG_CMP_EQUAL: return GL_EQUAL;
        case HG_CMP_LESSEQUAL: return GL_LEQUAL;
        case HG_CMP_GREATER: return GL_GREATER;
        case HG_CMP_NOTEQUAL: return GL_NOTEQUAL;
        case HG_CMP_GREATEREQUAL: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

// The names cross over: GL_INCR stops at 255, which is the device's saturating form, while the
// device's plain increment wraps from 255 to 0 and needs GL_INCR_WRAP.
GLenum stencilOpOf(uint32_t op) {
    switch (op) {
        case HG_STENCILOP_ZERO: return GL_ZERO;
        case HG_STENCILOP_REPLACE: return GL_REPLACE;
        case HG_STENCILOP_INCRSAT: return GL_INCR;
        case HG_STENCILOP_DECRSAT: return GL_DECR;
        case HG_STENCILOP_INVERT: return GL_INVERT;
        case HG_STENCILOP_INCR: return GL_INCR_WRAP;
        case HG_STENCILOP_DECR: return GL_DECR_WRAP;
        default: return GL_KEEP;
    }
}

// What this back end draws as the software one does; everything else goes to it.
bool drawsHere(const HgDraw& d) {
    const HgState& s = *d.state;
    const uint32_t* rs = s.rs;
    if (d.type != HG_PT_TRIANGLELIST && d.type != HG_PT_TRIANGLESTRIP && d.type != HG_PT_TRIANGLEFAN) return false;
    if (rs[HG_RS_SHADEMODE] == 1) return false;  // flat shading
    if (d.depth && rs[HG_RS_STENCILENABLE]) {
        uint8_t bits = hostGfxStencilBits(d.depth->format);
        // Zero bits are accepted, since glDraw then leaves the stencil test off.
        if (bits != 0 && bits != 8) return false;  // GL's stencil has eight bits
    }
    if (rs[HG_RS_ALPHABLENDENABLE] && (rs[HG_RS_BLENDOP] == HG_BLENDOP_MIN || rs[HG_RS_BLENDOP] == HG_BLENDOP_MAX))
        return false;
    // The shader carries two coordinate sets, the operations up to blend-current-alpha and multiply-add,
    // and one level of each texture.
    for (int i = 0; i < kHgStages && s.tss[i][HG_TSS_COLOROP] != HG_TOP_DISABLE; i++) {
        const uint32_t* t = s.tss[i];
        // Only two coordinate sets reach the shader; sets 2 and 3 would need more varyings.
        if ((t[HG_TSS_TEXCOORDINDEX] & 3) > 1) return false;
        auto known = [](uint32_t op) { return op <= 16 || op == HG_TOP_MULTIPLYADD; };
        if (!known(t[HG_TSS_COLOROP]) || !known(t[HG_TSS_ALPHAOP])) return false;
        const HgSurfaceRec* tx = d.textureLevel0[i];
        // Sampling a texture while drawing into it has no defined result in GL.
        if (tx == d.target) return false;
        if (tx && (t[HG_TSS_MAXMIPLEVEL] != 0 || (d.textureLevelCount[i] > 1 && t[HG_TSS_MIPFILTER] != HG_TEXF_NONE)))
            return false;
        // A level's bias only matters with a mip chain, and those go to the software back end.
    }
    // pushVertex works fog out from the depth along the eye's z, not from the distance. A vertex
    // program supplies its own fog value, so the setting does not matter there.
    if (rs[HG_RS_RANGEFOGENABLE] && rs[HG_RS_FOGENABLE] && !d.program) return false;
    return d.target->width > 0 && d.target->height > 0;
}

// Draws with the software back end. The surfaces involved are first brought to the processor,
// since any of them may have newer pixels on the GPU; afterwards the generations of the target and
// depth go up, so that resident and residentDepth copy the result up at the next use. Textures are
// only read and keep theirs.
void softInstead(const HgDraw& d) {
    hostGfxCpuView(d.target, &hostGfxGlOps);
    if (d.depth) {
        hostGfxCpuView(d.depth, &hostGfxGlOps);
        d.depth->cpuGeneration++;
    }
    for (int i = 0; i < kHgStages; i++)
        for (uint32_t l = 0; l < d.textureLevelCount[i] && l < uint32_t(kHgMaxLevels); l++)
            hostGfxCpuView(const_cast<HgSurfaceRec*>(d.textureLevels[i][l]), &hostGfxGlOps);
    hostGfxSoftOps.draw(d);
    d.target->cpuGeneration++;
}


// Render states are stored as 32-bit words, and some hold a float's bits: 0x3f800000 reads as 1.0.
// Copying the bytes avoids the undefined behaviour of a pointer cast.
float asFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

using Colour = HgColour;

// Alpha sits in the top byte: 0x80ff0000 gives red 1, green and blue 0, and alpha 128 / 255.
Colour unpackColour(uint32_t argb) {
    return Colour{float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f, float(argb & 255) / 255.0f,
                  float(argb >> 24) / 255.0f};
}

// The vertex stage of the software back end: position, lighting by the
// directional lights, fog by eye depth; the pixel stage is the shader's.
// The interpreter's registers for the draw at hand: inputs are fetched on the
// processor, the program runs in its translation.
HgVpMachine gMachine;

// A corner's input registers for the program's translation.
void pushProgramInputs(const HgDraw& d, uint32_t index) {
    // Each bound stream is advanced to this vertex by its own stride; an unbound one stays null.
    const uint8_t* streams[kHgStreams] = {};
    for (int k = 0; k < kHgStreams; k++)
        if (d.streams[k]) streams[k] = d.streams[k] + size_t(index) * d.streamStride[k];
    hostGfxVpMachineFetch(gMachine, d.program->decl, streams);
    const float* v = gMachine.f[kHgVpFirstInput];
    // Appends kHgVpInputs registers of four floats each, the stride that programFor gives
    // G.programVao. The registers must lie side by side in the machine, as they are copied in one
    // run.
    G.programInputs.insert(G.programInputs.end(), v, v + 4 * kHgVpInputs);
}

// Appends one vertex of the fixed vertex stage to G.vertices as 17 floats, in the order of the
// attributes in kVertexShader. Takes the combined matrices from glDraw so that they are multiplied
// once per draw rather than per vertex.
void pushVertex(const HgDraw& d, uint32_t index, const float wvp[16], const float wv[16]) {
    const HgState& s = *d.state;
    const uint8_t* v = d.vertices + size_t(index) * d.stride;
    bool rhw = (d.fvf & HG_FVF_XYZRHW) != 0;
    // The offset walks the fields in the order the format lays them down: position, normal,
    // diffuse, specular, coordinates. With a plain position, a normal and a diffuse colour, they
    // start at bytes 0, 12 and 24, and the coordinates at 28. A field skipped without moving the
    // offset would shift all that follow.
    uint32_t off = rhw ? 16 : 12, offNormal = 0;
    bool hasNormal = !rhw && (d.fvf & HG_FVF_NORMAL);
    if (hasNormal) offNormal = off, off += 12;
    bool hasDiffuse = d.fvf & HG_FVF_DIFFUSE;
    Colour diffuse{1, 1, 1, 1}, specular{0, 0, 0, 0};
    if (hasDiffuse) diffuse = unpackColour(rd32(v + off)), off += 4;
    if (d.fvf & HG_FVF_SPECULAR) specular = unpackColour(rd32(v + off)), off += 4;
    int sets = int((d.fvf >> 8) & 0xf);
    float uv[4] = {0, 0, 0, 0};
    // Each set is taken as two floats, eight bytes. Sets past the second are not read, and missing
    // ones stay at 0.
    for (int t = 0; t < 2 && t < sets; t++) uv[2 * t] = rdf32(v + off + 8 * t), uv[2 * t + 1] = rdf32(v + off + 8 * t + 4);
    float x = rdf32(v), y = rdf32(v + 4), z = rdf32(v + 8);
    float p[4], fog = 1.0f;
    const HostGfxViewport& vp = s.viewport;
    bool fogOn = s.rs[HG_RS_FOGENABLE] != 0;
    if (rhw) {
        // Window coordinates with pixel centres on whole numbers; GL's sit half a pixel on.
        float w = float(d.target->width), h = float(d.target->height);
        // On a target 640 wide, x = 0 gives 1 / 640 - 1, the middle of the first column. Window
        // coordinates already run in pixels of the whole target, hence its size here and not the
        // viewport's.
        p[0] = (x + 0.5f) * 2.0f / w - 1.0f;
        p[1] = (y + 0.5f) * 2.0f / h - 1.0f;
        p[2] = z * 2.0f - 1.0f;
        p[3] = 1.0f;
        if (fogOn) fog = specular.a;  // pre-transformed vertices carry fog in specular alpha
    } else {
        float c[4];
        // The vector is a row on the left of the matrix, so the translation sits in elements 12 to
        // 14, and the matrices are multiplied in the order world, view, projection.
        for (int k = 0; k < 4; k++) c[k] = x * wvp[k] + y * wvp[4 + k] + z * wvp[8 + k] + wvp[12 + k];
        // Rows are stored top first in GL as on the processor: y runs down, depth 0..w.
        p[0] = c[0] + c[3] / float(vp.width ? vp.width : 1);
        p[1] = -c[1] + c[3] / float(vp.height ? vp.height : 1);
        // The device's depth runs from 0 to w and GL's from -w to w; 0 becomes -w and w stays w.
        p[2] = 2.0f * c[2] - c[3];
        p[3] = c[3];
        if (fogOn) {
            float eyeZ = x * wv[2] + y * wv[6] + z * wv[10] + wv[14];
            float start = asFloat(s.rs[HG_RS_FOGSTART]), end = asFloat(s.rs[HG_RS_FOGEND]), range = end - start;
            // Full colour is 1 and full fog 0. From 10 to 50, a vertex at depth 20 gets 30 / 40 =
            // 0.75. When start equals end, fog is taken as 1, which leaves the colour untouched
            // and avoids a division by zero.
            float f = range != 0.0f ? (end - eyeZ) / range : 1.0f;
            fog = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
        }
        if (s.rs[HG_RS_LIGHTING]) {
            // Null tells the lighting code that the vertex has no colour or no normal. The lit
            // result replaces the vertex's own diffuse colour, and its specular colour is dropped.
            diffuse = hostGfxLightVertex(s, hasDiffuse ? &diffuse : nullptr, hasNormal ? v + offNormal : nullptr);
            specular = Colour{0, 0, 0, 0};
        }
    }
    float rest[5] = {specular.r, specular.g, specular.b, specular.a, fog};
    G.vertices.insert(G.vertices.end(), p, p + 4);
    G.vertices.insert(G.vertices.end(), {diffuse.r, diffuse.g, diffuse.b, diffuse.a});
    G.vertices.insert(G.vertices.end(), uv, uv + 4);
    G.vertices.insert(G.vertices.end(), rest, rest + 5);
}

// Links a program from its two shaders, which it no longer needs; a program
// that fails to link is deleted.
bool glLinkDroppingShaders(GLuint prog, GLuint vs, GLuint fs) {
    gl.LinkProgram(prog);
    // Deleting an attached shader only marks it; GL keeps it until the program itself is deleted,
    // so this is allowed before the link's result is read.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = 0;
    gl.GetProgramiv(prog, GL_LINK_STATUS, &linked);
    if (!linked) gl.DeleteProgram(prog);
    return linked != 0;
}

// The program's translation with the pixel stage, made at its first draw;
// null when it would not compile or link (the draw then goes to the software back end).
const GlProgram* programFor(const HgProgramRec& rec) {
    // The serial, not the record's address, is the key, so a new record at an old address does not
    // pick up another program's translation.
    GlProgram& gp = G.programs[rec.serial];
    if (gp.program || gp.failed) return gp.failed ? nullptr : &gp;
    // Marked as failed up front and cleared only at the end, so each early return below leaves the
    // failure recorded.
    gp.failed = true;
    static char text[65536];
    static const char kExtra[] = "uniform vec2 uFix;\nout vec4 vColour;\nout vec4 vTex;\nout vec4 vSpecular;\nout float vFog;\n";
    static const char kTail[] =
        "    gl_Position = vec4(oPos.x + oPos.w * uFix.x, -oPos.y + oPos.w * uFix.y, 2.0 * oPos.z - oPos.w, oPos.w);\n"
        "    vColour = oD0;\n    vSpecular = oD1;\n    vTex = vec4(oT0.xy, oT1.xy);\n    vFog = clamp(oFog, 0.0, 1.0);\n}\n";
    // The limit leaves room for the two pieces added below. The translation ends with the body of
    // main still open: the tail does the conversion to GL's clip space and closes the brace.
    size_t n = hostGfxVpToGlsl(rec.code, text, sizeof text - sizeof kExtra - sizeof kTail);
    if (n == 0) return nullptr;
    std::string src(text, n);
    size_t at = src.find("void main()");
    if (at == std::string::npos) return nullptr;
    // The extra declarations must stand at file scope and before their use, so they go in directly
    // ahead of main.
    src.insert(at, kExtra);
    src += kTail;
    // Kept because pixelProgramFor compiles the same vertex text again for each pixel stage it is
    // paired with.
    gp.vertexText = src;
    GLuint vs = compile(GL_VERTEX_SHADER, src.c_str()), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return nullptr;
    GLuint prog = gl.CreateProgram();
    gl.AttachShader(prog, vs);
    gl.AttachShader(prog, fs);
    char name[16];
    for (int i = 0; i < kHgVpInputs; i++) {
        // The translation names its inputs v0, v1 and so on; giving vN location N lets one vertex
        // array serve all programs.
        std::snprintf(name, sizeof name, "v%d", i);
        gl.BindAttribLocation(prog, GLuint(i), name);
    }
    if (!glLinkDroppingShaders(prog, vs, fs)) return nullptr;
    gp.program = prog;
    gp.failed = false;
    auto loc = [prog](const char* u) { return gl.GetUniformLocation(prog, u); };
    gp.locs = GlLocs{loc("uHasTexture"), loc("uStage"), loc("uFactor"), loc("uAlphaTest"), loc("uTexture0"),
                     loc("uSpecularOn"), loc("uFog")};
    gp.uC = loc("c");
    gp.uFix = loc("uFix");
    // Made once and shared, since the layout is the same for all programs: input i starts at byte
    // 16 * i. The fixed stage's array and buffer are bound again afterwards.
    if (!G.programVao) {
        gl.GenVertexArrays(1, &G.programVao);
        gl.BindVertexArray(G.programVao);
        gl.GenBuffers(1, &G.programVbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, G.programVbo);
        for (GLuint i = 0; i < GLuint(kHgVpInputs); i++) {
            gl.EnableVertexAttribArray(i);
            gl.VertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, kHgVpInputs * 16, reinterpret_cast<const void*>(uintptr_t(i * 16)));
        }
        gl.BindVertexArray(G.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, G.vbo);
    }
    return &gp;
}

// The general pixel stage with the given words as constants.
std::string pixelText(const GLint has[4], const GLint stage[36], GLint alphaFunc, bool specular, bool fog) {
    std::string t = kFragmentShader;
    auto replace = [&t](const char* from, const char* to) {
        // Text that is not found is left as it was. That would break the result silently for the
        // stage and texture words: they would stay uniforms that pixelProgramFor records at -1,
        // and so remain zero.
        const size_t at = t.find(from);
        if (at != std::string::npos) t.replace(at, std::strlen(from), to);
    };
    char line[512];
    int n = std::snprintf(line, sizeof line, "const int uStage[36] = int[36](");
    // snprintf returns the length it wanted, not what fitted; the size test stops the loop before
    // the next write would start beyond the buffer.
    for (int i = 0; i < 36 && n > 0 && size_t(n) < sizeof line; i++)
        n += std::snprintf(line + n, sizeof line - size_t(n), i ? ",%d" : "%d", int(stage[i]));
    if (n > 0 && size_t(n) < sizeof line) std::snprintf(line + n, sizeof line - size_t(n), ");");
    replace("uniform int uStage[36];", line);
    std::snprintf(line, sizeof line, "const int uHasTexture[4] = int[4](%d,%d,%d,%d);", int(has[0]), int(has[1]),
                  int(has[2]), int(has[3]));
    replace("uniform int uHasTexture[4];", line);
    replace("uniform int uSpecularOn;", specular ? "const int uSpecularOn = 1;" : "const int uSpecularOn = 0;");
    replace("if (uFog.a > 0.5) {", fog ? "if (true) {" : "if (false) {");
    // Only the function is built in. The reference stays a uniform, so draws that differ in it
    // alone share a program. With function 0 the condition is constantly false and the test
    // disappears.
    std::snprintf(line, sizeof line, "if (%d != 0 && !passes(%d,", int(alphaFunc), int(alphaFunc));
    replace("if (uAlphaTest[0] != 0 && !passes(uAlphaTest[0],", line);
    return t;
}

// The draw's program with its pixel words built in; null when it will not
// compile (the general one draws instead).
const GlPixelProgram* pixelProgramFor(const GlProgram* gp, uint32_t vertexKey, const GLint has[4], const GLint stage[36],
                                      GLint alphaFunc, bool specular, bool fog) {
    // The layout is the vertex key, alpha function, specular and fog, then 4 texture flags and 36
    // stage words. A new choice built into the text needs its word here too, or two different
    // programs would share one entry.
    GLint words[4 + 36 + 4] = {GLint(vertexKey), alphaFunc, specular ? 1 : 0, fog ? 1 : 0};
    std::memcpy(words + 4, has, 4 * sizeof(GLint));
    std::memcpy(words + 8, stage, 36 * sizeof(GLint));
    // The length is passed explicitly because the words contain zero bytes, at which a plain C
    // string would end.
    const std::string key(reinterpret_cast<const char*>(words), sizeof words);
    GlPixelProgram& pp = G.pixelPrograms[key];
    if (pp.program || pp.failed) return pp.failed ? nullptr : &pp;
    pp.failed = true;
    const std::string pixel = pixelText(has, stage, alphaFunc, specular, fog);
    GLuint vs = compile(GL_VERTEX_SHADER, gp ? gp->vertexText.c_str() : kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, pixel.c_str());
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        if (fs) gl.DeleteShader(fs);
        return nullptr;
    }
    GLuint prog = gl.CreateProgram();
    gl.AttachShader(prog, vs);
    gl.AttachShader(prog, fs);
    // Attribute names depend on the vertex side, but the locations match the array glDraw binds
    // for it: G.programVao with a program, G.vao without.
    if (gp) {
        char name[16];
        for (int i = 0; i < kHgVpInputs; i++) {
            std::snprintf(name, sizeof name, "v%d", i);
            gl.BindAttribLocation(prog, GLuint(i), name);
        }
    } else {
        const char* const names[5] = {"aPos", "aColour", "aTex", "aSpecular", "aFog"};
        for (GLuint i = 0; i < 5; i++) gl.BindAttribLocation(prog, i, names[i]);
    }
    if (!glLinkDroppingShaders(prog, vs, fs)) return nullptr;
    pp.program = prog;
    pp.failed = false;
    auto loc = [prog](const char* u) { return gl.GetUniformLocation(prog, u); };
    // The three -1 entries are the uniforms that became constants, so glDraw's writes to them do
    // nothing. The fog uniform stays because its colour is still read.
    pp.locs = GlLocs{-1, -1, loc("uFactor"), loc("uAlphaTest"), loc("uTexture0"), -1, loc("uFog")};
    pp.uC = loc("c");
    pp.uFix = loc("uFix");
    const char* const samplers[4] = {"uTexture0", "uTexture1", "uTexture2", "uTexture3"};
    // Sampler units are set on the program in use, so it has to be made current first; glDraw
    // selects its program again afterwards anyway.
    gl.UseProgram(prog);
    for (int i = 0; i < 4; i++) {
        pp.samplers[i] = loc(samplers[i]);
        gl.Uniform1i(pp.samplers[i], i);  // each sampler reads its own unit, for good
    }
    return &pp;
}

// The draw's triangle list over the vertex array bound now (each array
// keeps the element buffer bound with it).
void drawElements() {
    if (!G.elementBuffer) gl.GenBuffers(1, &G.elementBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, G.elementBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(G.elements.size() * sizeof(uint32_t)), G.elements.data(),
                  GL_STREAM_DRAW);
    gl.DrawElements(GL_TRIANGLES, GLsizei(G.elements.size()), GL_UNSIGNED_INT, nullptr);
}

// Builds the vertex list, binds the target, translates the device state to GL, picks a program,
// sets its uniforms and draws. It can hand the draw to the software back end at three points, all
// of them before a surface is marked as newer on the GPU; after that the processor's pixels would
// be out of date.
void glDraw(const HgDraw& d) {
    if (!drawsHere(d)) return softInstead(d);
    current();
    const GlProgram* gp = d.program ? programFor(*d.program) : nullptr;
    if (d.program && !gp) return softInstead(d);
    const HgState& s = *d.state;
    float wv[16], wvp[16];
    hostGfxMatMul(s.world, s.view, wv);
    hostGfxMatMul(wv, s.proj, wvp);
    // Triangles as a list, in the device's vertex order.
    G.vertices.clear();
    G.programInputs.clear();
    // Starts the machine with the draw's constants once, ahead of the fetches that
    // pushProgramInputs makes for each vertex.
    if (d.program) hostGfxVpMachineBegin(gMachine, s.vsConst);
    auto at = [&](uint32_t i) { return d.indices ? uint32_t(d.indices[i]) : i; };
    // Gives the place in the vertex order of corner c of triangle i. In a fan, triangle 2 is 0, 3,
    // 4. In a strip, odd triangles swap their first two corners, so triangle 1 is 2, 1, 3, which
    // keeps all of them facing the same way for culling.
    auto corner = [&](uint32_t i, int c) -> uint32_t {
        if (d.type == HG_PT_TRIANGLELIST) return 3 * i + uint32_t(c);
        if (d.type == HG_PT_TRIANGLEFAN) return c == 0 ? 0 : i + uint32_t(c);
        if (i & 1) return c == 0 ? i + 1 : c == 1 ? i : i + 2;
        return i + uint32_t(c);
    };
    // A first pass over the corners finds the range of vertices used, so that G.sent covers that
    // range and not the whole vertex buffer.
    uint32_t lowest = 0xFFFFFFFFu, highest = 0;
    for (uint32_t i = 0; i < d.primCount; i++)
        for (int c = 0; c < 3; c++) {
            const uint32_t v = at(corner(i, c));
            lowest = v < lowest ? v : lowest;
            highest = v > highest ? v : highest;
        }
    G.elements.clear();
    // With no triangles, lowest and highest keep their starting values and their difference means
    // nothing, so the size is then set to 0.
    G.sent.assign(d.primCount ? size_t(highest - lowest) + 1 : 0, -1);
    uint32_t count = 0;
    for (uint32_t i = 0; i < d.primCount; i++)
        for (int c = 0; c < 3; c++) {
            const uint32_t v = at(corner(i, c));
            int32_t& place = G.sent[v - lowest];
            // Indices 100, 101, 102, 102, 101, 103 send four vertices and give the list 0, 1, 2,
            // 2, 1, 3. A vertex's place is the order of its first use, which is also its position
            // in the vertex data.
            if (place < 0) {
                place = int32_t(count++);
                if (gp) pushProgramInputs(d, v);
                else pushVertex(d, v, wvp, wv);
            }
            G.elements.push_back(uint32_t(place));
        }
    HgSurfaceRec* depth = depthOf(d);
    // An incomplete framebuffer cannot be drawn into.
    if (!bindTarget(d.target, depth)) return softInstead(d);
    const HostGfxViewport& vp = s.viewport;
    bool rhw = (d.fvf & HG_FVF_XYZRHW) != 0;
    // pushVertex scaled window coordinates by the whole target, so the GL viewport has to cover it
    // as well. The scissor below still confines such a draw to the device's viewport.
    if (rhw) gl.Viewport(0, 0, GLsizei(d.target->width), GLsizei(d.target->height));
    else gl.Viewport(GLint(vp.x), GLint(vp.y), GLsizei(vp.width), GLsizei(vp.height));
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(GLint(vp.x), GLint(vp.y), GLsizei(vp.width), GLsizei(vp.height));
    // Depth and stencil as the software back end: off without a depth surface;
    // depth written only where tested; stencil with the depth format's bits.
    bool zTest = depth && s.rs[HG_RS_ZENABLE], zWrite = zTest && s.rs[HG_RS_ZWRITEENABLE];
    bool stencil = depth && s.rs[HG_RS_STENCILENABLE] && hostGfxStencilBits(depth->format) == 8;
    if (zTest) {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(compareOf(s.rs[HG_RS_ZFUNC]));
        gl.DepthMask(zWrite);
        gl.DepthRange(vp.minZ, vp.maxZ);
    } else {
        gl.Disable(GL_DEPTH_TEST);
    }
    if (stencil) {
        gl.Enable(GL_STENCIL_TEST);
        gl.StencilFunc(compareOf(s.rs[HG_RS_STENCILFUNC]), GLint(s.rs[HG_RS_STENCILREF] & 255), s.rs[HG_RS_STENCILMASK] & 255);
        gl.StencilOp(stencilOpOf(s.rs[HG_RS_STENCILFAIL]), stencilOpOf(s.rs[HG_RS_STENCILZFAIL]),
                     stencilOpOf(s.rs[HG_RS_STENCILPASS]));
        gl.StencilMask(s.rs[HG_RS_STENCILWRITEMASK] & 255);
    } else {
        gl.Disable(GL_STENCIL_TEST);
    }
    // Marked only when the draw can change the surface; a mark for a mere test would cause a
    // needless read back later.
    if (depth && (zWrite || stencil)) depth->backEndNewer = true;
    uint32_t cull = s.rs[HG_RS_CULLMODE];
    if (cull == HG_CULL_CW || cull == HG_CULL_CCW) {
        // The window's y runs down as the device's: its clockwise is GL's counter-clockwise.
        gl.Enable(GL_CULL_FACE);
        gl.FrontFace(GL_CCW);
        gl.CullFace(cull == HG_CULL_CW ? GL_FRONT : GL_BACK);
    } else {
        gl.Disable(GL_CULL_FACE);
    }
    uint32_t mask = s.rs[HG_RS_COLORWRITEENABLE];
    // The lowest four bits stand for red, green, blue and alpha in that order: a mask of 7 leaves
    // the target's alpha as it was.
    gl.ColorMask(mask & 1, mask & 2, mask & 4, mask & 8);
    if (s.rs[HG_RS_ALPHABLENDENABLE]) {
        gl.Enable(GL_BLEND);
        uint32_t op = s.rs[HG_RS_BLENDOP];
        gl.BlendEquation(op == HG_BLENDOP_SUBTRACT      ? GL_FUNC_SUBTRACT
                         : op == HG_BLENDOP_REVSUBTRACT ? GL_FUNC_REVERSE_SUBTRACT
                                                        : GL_FUNC_ADD);
        GLenum src = factorOf(s.rs[HG_RS_SRCBLEND]), dst = factorOf(s.rs[HG_RS_DESTBLEND]);
        gl.BlendFuncSeparate(src, dst, src, dst);
    } else {
        gl.Disable(GL_BLEND);
    }
    // The pixel words: each stage's operations and arguments up to the first
    // one switched off (what follows it never runs, so it keys nothing).
    GLint has[kHgStages] = {}, stage[9 * kHgStages] = {};
    bool off = false;
    for (int i = 0; i < kHgStages; i++) {
        const uint32_t* t = s.tss[i];
        // Once set, off stays set. Later stages get only the disabling operation and zeros
        // elsewhere, so two draws that differ just in stages that do not run share one pixel
        // program.
        off = off || t[HG_TSS_COLOROP] == HG_TOP_DISABLE;
        if (off) {
            stage[9 * i] = GLint(HG_TOP_DISABLE);
            continue;
        }
        has[i] = d.textureLevel0[i] ? 1 : 0;
        // Nine words in the order that uStage documents in the shader. The lowest bit is enough
        // for the coordinate set, since drawsHere has turned away sets 2 and 3.
        const uint32_t words[9] = {t[HG_TSS_COLOROP], t[HG_TSS_COLORARG1], t[HG_TSS_COLORARG2],
                                   t[HG_TSS_ALPHAOP], t[HG_TSS_ALPHAARG1], t[HG_TSS_ALPHAARG2],
                                   t[HG_TSS_TEXCOORDINDEX] & 1, t[HG_TSS_COLORARG0], t[HG_TSS_ALPHAARG0]};
        for (int k = 0; k < 9; k++) stage[9 * i + k] = GLint(words[k]);
    }
    const GLint alphaFunc = s.rs[HG_RS_ALPHATESTENABLE] ? GLint(s.rs[HG_RS_ALPHAFUNC]) : 0;
    // The fixed vertex side has key 0, hence the + 1 on the serial. When no program can be built,
    // the choice falls to the general pixel stage with the vertex program, or to G.program without
    // one.
    const GlPixelProgram* pp =
        pixelProgramFor(gp, gp ? d.program->serial + 1 : 0, has, stage, alphaFunc, s.rs[HG_RS_SPECULARENABLE] != 0,
                        s.rs[HG_RS_FOGENABLE] != 0);
    const GlLocs& L = pp ? pp->locs : gp ? gp->locs : G.locs;
    const GLuint program = pp ? pp->program : gp ? gp->program : G.program;
    gl.UseProgram(program);
    if (gp) {
        gl.Uniform4fv(pp ? pp->uC : gp->uC, kHgVpConsts, &s.vsConst[0][0]);
        const HostGfxViewport& pv = s.viewport;
        // The half-pixel shift that pushVertex applies itself: the translation's tail multiplies
        // these by w and adds them to the position.
        gl.Uniform2f(pp ? pp->uFix : gp->uFix, 1.0f / float(pv.width ? pv.width : 1), 1.0f / float(pv.height ? pv.height : 1));
    }
    const char* const samplers[kHgStages] = {"uTexture0", "uTexture1", "uTexture2", "uTexture3"};
    for (int i = 0; i < kHgStages; i++) {
        const uint32_t* t = s.tss[i];
        HgSurfaceRec* tx = const_cast<HgSurfaceRec*>(d.textureLevel0[i]);
        gl.ActiveTexture(GLenum(GL_TEXTURE0 + i));
        if (!pp) gl.Uniform1i(gl.GetUniformLocation(program, samplers[i]), i);
        if (tx) {
            // This comes after the choice of texture unit, because both the upload and the binding
            // act on the active unit.
            GlSurface& g = resident(tx);
            gl.BindTexture(GL_TEXTURE_2D, g.texture);
            // Filters and wrapping belong to the texture object, not to the unit, and the same
            // texture may be drawn next with other settings, so they are set at each use.
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t[HG_TSS_MAGFILTER] == HG_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t[HG_TSS_MINFILTER] == HG_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapOf(t[HG_TSS_ADDRESSU]));
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapOf(t[HG_TSS_ADDRESSV]));
        }
    }
    // Back to unit 0, so that uploads made outside this loop do not disturb the other units'
    // bindings.
    gl.ActiveTexture(GL_TEXTURE0);
    // In a program with the words built in, these locations are -1 and the calls have no effect;
    // the general programs need them.
    gl.Uniform1iv(L.uHasTexture, kHgStages, has);
    gl.Uniform1iv(L.uStage, 9 * kHgStages, stage);
    uint32_t f = s.rs[HG_RS_TEXTUREFACTOR];
    gl.Uniform4f(L.uFactor, float((f >> 16) & 255) / 255.0f, float((f >> 8) & 255) / 255.0f, float(f & 255) / 255.0f,
                 float(f >> 24) / 255.0f);
    GLint alphaTest[2] = {alphaFunc, GLint(s.rs[HG_RS_ALPHAREF] & 255)};
    gl.Uniform1iv(L.uAlphaTest, 2, alphaTest);
    gl.Uniform1i(L.uSpecularOn, s.rs[HG_RS_SPECULARENABLE] ? 1 : 0);
    uint32_t fc = s.rs[HG_RS_FOGCOLOR];
    // Alpha is a switch here and not part of the colour: the general pixel stage applies fog when
    // it is above 0.5.
    gl.Uniform4f(L.uFog, float((fc >> 16) & 255) / 255.0f, float((fc >> 8) & 255) / 255.0f, float(fc & 255) / 255.0f,
                 s.rs[HG_RS_FOGENABLE] ? 1.0f : 0.0f);
    gl.BindVertexArray(G.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, G.vbo);
    if (gp) {
        // The program runs on the GPU over each corner's fetched input registers.
        gHostGfxGlProgramDraws++;
        gl.BindVertexArray(G.programVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, G.programVbo);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(G.programInputs.size() * sizeof(float)), G.programInputs.data(),
                      GL_STREAM_DRAW);
        drawElements();
        gl.BindVertexArray(G.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, G.vbo);
    } else {
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(G.vertices.size() * sizeof(float)), G.vertices.data(), GL_STREAM_DRAW);
        drawElements();
    }
    gHostGfxGlDraws++;
    // From here on the GPU holds the newest pixels. resident will not copy over them, and glPull
    // will fetch them when they are read.
    d.target->backEndNewer = true;
}

// Clears where the pixels live: on the GPU for surfaces it holds, on the
// processor for the others.
void glClearOp(HgSurfaceRec* target, HgSurfaceRec* depth, const HostGfxViewport& vp, uint32_t flags, uint32_t colour,
               float z, uint32_t stencil) {
    current();
    const uint32_t depthFlags = depth ? flags & uint32_t(HG_CLEAR_ZBUFFER | HG_CLEAR_STENCIL) : 0;
    // A surface without an entry is cleared on the processor, which saves copying it up just to
    // overwrite it.
    const bool gpuTarget = (flags & HG_CLEAR_TARGET) && G.surfaces.count(target);
    // The size rule is that of depthOf: a depth surface smaller than the target is not attached to
    // it, so it is cleared on the processor.
    const bool gpuDepth = depthFlags && G.surfaces.count(depth) && depth->width >= target->width &&
                          depth->height >= target->height;
    // The processor's copy is brought up to date before the clear, because the viewport may cover
    // only part of the surface and the rest must survive. The raised generation then has the GPU's
    // copy replaced at its next use.
    if (depthFlags && !gpuDepth) {
        hostGfxCpuView(depth, &hostGfxGlOps);
        hostGfxSoftOps.clear(target, depth, vp, depthFlags, colour, z, stencil);
        depth->cpuGeneration++;
    }
    if ((flags & HG_CLEAR_TARGET) && !gpuTarget) {
        hostGfxCpuView(target, &hostGfxGlOps);
        hostGfxSoftOps.clear(target, nullptr, vp, HG_CLEAR_TARGET, colour, z, stencil);
        target->cpuGeneration++;
    }
    GLbitfield bits = 0;
    if (gpuTarget) bits |= GL_COLOR_BUFFER_BIT;
    if (gpuDepth && (depthFlags & HG_CLEAR_ZBUFFER)) bits |= GL_DEPTH_BUFFER_BIT;
    if (gpuDepth && (depthFlags & HG_CLEAR_STENCIL)) bits |= GL_STENCIL_BUFFER_BIT;
    if (!bits) return;
    if (gpuTarget) {
        if (!bindTarget(target, gpuDepth ? depth : nullptr)) return;
    } else {
        // With no colour to clear, the depth surface's own framebuffer is enough. residentDepth
        // also copies up newer pixels first, which a clear of only part of the surface would
        // otherwise leave out.
        gl.BindFramebuffer(GL_FRAMEBUFFER, residentDepth(depth).framebuffer);
    }
    // GL's clear obeys the scissor and the write masks, and the last draw may have left any of
    // them narrowed, so all are set here first.
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(GLint(vp.x), GLint(vp.y), GLsizei(vp.width), GLsizei(vp.height));
    gl.ColorMask(1, 1, 1, 1);
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xff);
    gl.ClearColor(float((colour >> 16) & 255) / 255.0f, float((colour >> 8) & 255) / 255.0f,
                  float(colour & 255) / 255.0f, float(colour >> 24) / 255.0f);
    gl.ClearDepth(z);
    // Keeps the bits the format has: with 4 bits 0x1f becomes 15, with 8 bits values up to 255
    // pass, and with none the result is 0.
    gl.ClearStencil(GLint(stencil & ((1u << hostGfxStencilBits(depth ? depth->format : 0)) - 1)));
    gl.Clear(bits);
    if (gpuTarget) target->backEndNewer = true;
    if (gpuDepth) depth->backEndNewer = true;
}

// The window shows pixels from the processor's memory, so the back buffer is pulled first; the
// pull costs nothing when they are already there. A missing buffer or window makes this a no-op.
void glPresent(HgSurfaceRec* back, HostWindow* window) {
    if (!back || !window) return;
    glPull(back);
    hostWindowShowPixels(window, back->argb.data(), int(back->width), int(back->height));
}

}  // namespace

bool hostGfxGlAvailable() { return start(); }
int gHostGfxGlProgramDraws, gHostGfxGlDraws;

// Runs a vertex program over count vertices and reads its raw outputs back through transform
// feedback, without drawing. Returns 0 on success, -1 for bad arguments, no GL or a program that
// does not translate, -2 when the text does not compile and -3 when it does not link; out is
// written only on success. The inputs are kHgVpInputs registers of four floats for each vertex.
int hostGfxGlRunVertexProgram(const HgVpProgram& p, const float (*c)[4], const float* inputs, int count, HgVpOut* out) {
    if (!start() || count <= 0 || !inputs || !out) return -1;
    current();
    static char text[65536];
    size_t n = hostGfxVpToGlsl(p, text, sizeof text - 4);
    if (n == 0) return -1;
    // Closes the body of main that the translation leaves open. Three bytes include the ending
    // zero, and the limit of four bytes less above leaves room for them.
    std::memcpy(text + n, "}\n", 3);
    GLuint vs = compile(GL_VERTEX_SHADER, text);
    if (!vs) return -2;
    GLuint prog = gl.CreateProgram();
    gl.AttachShader(prog, vs);
    char names[kHgVpInputs][16];
    for (int i = 0; i < kHgVpInputs; i++) {
        std::snprintf(names[i], sizeof names[i], "v%d", i);
        gl.BindAttribLocation(prog, GLuint(i), names[i]);
    }
    const char* varyings[] = {"oPos", "oD0", "oD1", "oT0", "oT1", "oT2", "oT3", "oFog"};
    // The captured outputs are fixed at the link, so they are named before it. Their order here
    // decides the offsets in the copy loop below.
    gl.TransformFeedbackVaryings(prog, 8, varyings, GL_INTERLEAVED_ATTRIBS);
    gl.LinkProgram(prog);
    GLint linked = 0;
    gl.GetProgramiv(prog, GL_LINK_STATUS, &linked);
    int result = -3;
    if (linked) {
        gl.UseProgram(prog);
        gl.Uniform4fv(gl.GetUniformLocation(prog, "c"), kHgVpConsts, &c[0][0]);
        GLuint vao, buffers[2];
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenBuffers(2, buffers);
        gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(count) * kHgVpInputs * 16), inputs, GL_STATIC_DRAW);
        for (GLuint i = 0; i < GLuint(kHgVpInputs); i++) {
            gl.EnableVertexAttribArray(i);
            gl.VertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, kHgVpInputs * 16, reinterpret_cast<const void*>(uintptr_t(i * 16)));
        }
        // Seven vectors of four floats and the fog make 29 floats a vertex: position at 0, the
        // colours at 4 and 8, coordinates from 12 and fog at 28.
        constexpr int kOutFloats = 4 * 7 + 1;
        gl.BindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffers[1]);
        gl.BufferData(GL_TRANSFORM_FEEDBACK_BUFFER, GLsizeiptr(size_t(count) * kOutFloats * 4), nullptr, GL_STATIC_READ);
        gl.BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffers[1]);
        // Stops the points before rasterisation, so no bound framebuffer is touched. It must be
        // turned off again, or later draws would produce no pixels.
        gl.Enable(GL_RASTERIZER_DISCARD);
        gl.BeginTransformFeedback(GL_POINTS);
        gl.DrawArrays(GL_POINTS, 0, count);
        gl.EndTransformFeedback();
        gl.Disable(GL_RASTERIZER_DISCARD);
        std::vector<float> got(size_t(count) * kOutFloats);
        // The feedback has ended by now, and GL waits for the points to finish before it hands the
        // data over.
        gl.GetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, GLsizeiptr(got.size() * 4), got.data());
        for (int v = 0; v < count; v++) {
            const float* g = got.data() + size_t(v) * kOutFloats;
            HgVpOut& o = out[v];
            std::memcpy(o.pos, g, 16);
            std::memcpy(o.d0, g + 4, 16);
            std::memcpy(o.d1, g + 8, 16);
            for (int k = 0; k < kHgVpTexOut; k++) std::memcpy(o.tex[k], g + 12 + 4 * k, 16);
            o.fog = g[28];
        }
        for (GLuint i = 0; i < GLuint(kHgVpInputs); i++) gl.DisableVertexAttribArray(i);
        gl.BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
        gl.DeleteBuffers(2, buffers);
        gl.DeleteVertexArrays(1, &vao);
        // The drawing state as the draws expect it.
        gl.BindVertexArray(G.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, G.vbo);
        result = 0;
    }
    gl.DeleteProgram(prog);
    gl.DeleteShader(vs);
    return result;
}

// The order is the name, clear, draw, present, pull and drop; the table of the build without SDL
// has to keep it too.
const HostGfxBackendOps hostGfxGlOps = {"opengl", glClearOp, glDraw, glPresent, glPull, glDrop};

#else

namespace {
// Without SDL the table still exists, so code that refers to it links, but its operations do
// nothing.
void noClear(HgSurfaceRec*, HgSurfaceRec*, const HostGfxViewport&, uint32_t, uint32_t, float, uint32_t) {}
void noDraw(const HgDraw&) {}
void noPresent(HgSurfaceRec*, HostWindow*) {}
void noDrop(const HgSurfaceRec*) {}
}  // namespace

// Tells callers that this back end cannot be used in such a build; the vertex program runner
// answers -1 accordingly, and the draw counters stay at 0.
bool hostGfxGlAvailable() { return false; }
int gHostGfxGlProgramDraws, gHostGfxGlDraws;
int hostGfxGlRunVertexProgram(const HgVpProgram&, const float (*)[4], const float*, int, HgVpOut*) { return -1; }
const HostGfxBackendOps hostGfxGlOps = {"opengl", noClear, noDraw, noPresent, nullptr, noDrop};

#endif
