// 3D device stand-in. The front end keeps everything that is not pixels:
// adapter, caps, display modes, resources in their own formats, locks, render
// and texture-stage state, transforms, buffers and targets. A back end (the
// software rasteriser, or OpenGL) draws.
// Codes and numbers are the ones the game was written against.
#pragma once
#include <cstddef>
#include <cstdint>

struct HostWindow;

// Result codes.
enum : int32_t {
    HG_OK = 0,
    HG_ERR_INVALIDCALL = static_cast<int32_t>(0x8876086cu),
    HG_ERR_NOTAVAILABLE = static_cast<int32_t>(0x8876091au),
    HG_ERR_DEVICELOST = static_cast<int32_t>(0x88760868u),
    HG_ERR_DEVICENOTRESET = static_cast<int32_t>(0x88760869u),
    HG_ERR_OUTOFVIDEOMEMORY = static_cast<int32_t>(0x8876017cu),
    HG_E_OUTOFMEMORY = static_cast<int32_t>(0x8007000eu),
};

// Pixel formats.
constexpr uint32_t hgFourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}
enum : uint32_t {
    HG_FMT_UNKNOWN = 0,
    HG_FMT_A8R8G8B8 = 21,
    HG_FMT_X8R8G8B8 = 22,
    HG_FMT_R5G6B5 = 23,
    HG_FMT_X1R5G5B5 = 24,
    HG_FMT_A1R5G5B5 = 25,
    HG_FMT_A4R4G4B4 = 26,
    HG_FMT_X4R4G4B4 = 30,
    HG_FMT_P8 = 41,  // 8-bit index into the texture's own 256-entry palette
    HG_FMT_D32 = 71,
    HG_FMT_D15S1 = 73,
    HG_FMT_D24S8 = 75,
    HG_FMT_D24X8 = 77,
    HG_FMT_D24X4S4 = 79,
    HG_FMT_D16 = 80,
    HG_FMT_DXT1 = hgFourCC('D', 'X', 'T', '1'),
    HG_FMT_DXT3 = hgFourCC('D', 'X', 'T', '3'),
    HG_FMT_DXT5 = hgFourCC('D', 'X', 'T', '5'),
};

// Capability bits the game tests.
enum : uint32_t {
    HG_CAPS2_CANRENDERWINDOWED = 0x80000,
    HG_DEVCAPS_HWTRANSFORMANDLIGHT = 0x10000,
    HG_PRESENT_INTERVAL_DEFAULT = 0,
    HG_PRESENT_INTERVAL_ONE = 1,
    HG_PRESENT_INTERVAL_TWO = 2,
    HG_PRESENT_INTERVAL_IMMEDIATE = 0x80000000u,
    HG_PRESENT_RATE_UNLIMITED = 0x7fffffff,
    HG_TOPCAPS_MODULATE2X = 0x10,
    HG_TOPCAPS_BLENDFACTORALPHA = 0x2000,
    HG_TOPCAPS_MULTIPLYADD = 0x01000000,
    HG_PCMPCAPS_GREATER = 0x10,
    HG_PCMPCAPS_GREATEREQUAL = 0x40,
    HG_PCMPCAPS_ALL = 0xff,
    HG_PTEXCAPS_POW2 = 0x2,
    HG_PTEXCAPS_ALPHA = 0x4,
    HG_PTEXCAPS_MIPMAP = 0x4000,
    HG_CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    HG_CREATE_MIXED_VERTEXPROCESSING = 0x80,
    HG_DEVTYPE_HAL = 1,
    HG_DEVTYPE_REF = 2,
    HG_USAGE_RENDERTARGET = 1,
    HG_USAGE_DEPTHSTENCIL = 2,
    HG_USAGE_WRITEONLY = 0x8,
    HG_USAGE_SOFTWAREPROCESSING = 0x10,
    HG_USAGE_DYNAMIC = 0x200,
    HG_LOCK_READONLY = 0x10,
    HG_LOCK_NOOVERWRITE = 0x1000,
    HG_LOCK_DISCARD = 0x2000,
    HG_POOL_DEFAULT = 0,
    HG_POOL_MANAGED = 1,
    HG_POOL_SYSTEMMEM = 2,
    HG_CLEAR_TARGET = 1,
    HG_CLEAR_ZBUFFER = 2,
    HG_CLEAR_STENCIL = 4,
    HG_SWAPEFFECT_DISCARD = 1,
    HG_PRESENTFLAG_LOCKABLE_BACKBUFFER = 1,
};

struct HostGfxCaps {
    uint32_t deviceType;
    uint32_t caps2;
    uint32_t devCaps;
    uint32_t presentationIntervals;
    uint32_t textureOpCaps;
    uint32_t maxTextureStages;
    uint32_t maxSimultaneousTextures;
    uint32_t pixelShaderVersion;  // 0x0101 style: major << 8 | minor
    uint32_t maxTextureWidth, maxTextureHeight;
    uint32_t vertexShaderVersion;  // as the pixel one
    uint32_t maxVertexShaderConst;
    uint32_t maxStreams;
    uint32_t maxActiveLights;
    uint32_t zCmpCaps, alphaCmpCaps;  // HG_PCMPCAPS_* bits
    uint32_t textureCaps;             // HG_PTEXCAPS_* bits
};

struct HostGfxMode {
    uint32_t width, height, refreshRate, format;
};

struct HostGfxPresentParams {
    uint32_t backBufferWidth, backBufferHeight, backBufferFormat, backBufferCount;
    uint32_t multiSample, swapEffect;
    HostWindow* deviceWindow;
    int32_t windowed;
    int32_t enableAutoDepthStencil;
    uint32_t autoDepthStencilFormat;
    uint32_t flags;
    uint32_t fullScreenRefreshRateInHz;
    uint32_t fullScreenPresentationInterval;
};

// Render states, by their numbers.
enum : uint32_t {
    HG_RS_ZENABLE = 7, HG_RS_FILLMODE = 8, HG_RS_SHADEMODE = 9, HG_RS_ZWRITEENABLE = 14, HG_RS_ALPHATESTENABLE = 15,
    HG_RS_SRCBLEND = 19, HG_RS_DESTBLEND = 20, HG_RS_CULLMODE = 22, HG_RS_ZFUNC = 23, HG_RS_ALPHAREF = 24,
    HG_RS_ALPHAFUNC = 25, HG_RS_DITHERENABLE = 26, HG_RS_ALPHABLENDENABLE = 27, HG_RS_FOGENABLE = 28,
    HG_RS_SPECULARENABLE = 29, HG_RS_FOGCOLOR = 34, HG_RS_FOGTABLEMODE = 35, HG_RS_FOGSTART = 36, HG_RS_FOGEND = 37,
    HG_RS_FOGDENSITY = 38, HG_RS_ZBIAS = 47, HG_RS_RANGEFOGENABLE = 48, HG_RS_STENCILENABLE = 52, HG_RS_STENCILFAIL = 53, HG_RS_STENCILZFAIL = 54,
    HG_RS_STENCILPASS = 55, HG_RS_STENCILFUNC = 56, HG_RS_STENCILREF = 57, HG_RS_STENCILMASK = 58,
    HG_RS_STENCILWRITEMASK = 59, HG_RS_TEXTUREFACTOR = 60, HG_RS_LIGHTING = 137, HG_RS_AMBIENT = 139,
    HG_RS_FOGVERTEXMODE = 140, HG_RS_COLORVERTEX = 141, HG_RS_VERTEXBLEND = 151,
    HG_RS_SOFTWAREVERTEXPROCESSING = 153, HG_RS_COLORWRITEENABLE = 168, HG_RS_BLENDOP = 171,
    HG_RS_COUNT = 176,
};
enum : uint32_t { HG_CULL_NONE = 1, HG_CULL_CW = 2, HG_CULL_CCW = 3 };
enum : uint32_t {
    HG_CMP_NEVER = 1, HG_CMP_LESS, HG_CMP_EQUAL, HG_CMP_LESSEQUAL, HG_CMP_GREATER, HG_CMP_NOTEQUAL,
    HG_CMP_GREATEREQUAL, HG_CMP_ALWAYS,
};
enum : uint32_t {
    HG_BLEND_ZERO = 1, HG_BLEND_ONE, HG_BLEND_SRCCOLOR, HG_BLEND_INVSRCCOLOR, HG_BLEND_SRCALPHA,
    HG_BLEND_INVSRCALPHA, HG_BLEND_DESTALPHA, HG_BLEND_INVDESTALPHA, HG_BLEND_DESTCOLOR, HG_BLEND_INVDESTCOLOR,
};
enum : uint32_t { HG_BLENDOP_ADD = 1, HG_BLENDOP_SUBTRACT, HG_BLENDOP_REVSUBTRACT, HG_BLENDOP_MIN, HG_BLENDOP_MAX };
enum : uint32_t { HG_FOG_NONE = 0, HG_FOG_EXP = 1, HG_FOG_EXP2 = 2, HG_FOG_LINEAR = 3 };
enum : uint32_t {
    HG_STENCILOP_KEEP = 1, HG_STENCILOP_ZERO, HG_STENCILOP_REPLACE, HG_STENCILOP_INCRSAT, HG_STENCILOP_DECRSAT,
    HG_STENCILOP_INVERT, HG_STENCILOP_INCR, HG_STENCILOP_DECR,
};

// Texture-stage states and their values.
enum : uint32_t {
    HG_TSS_COLOROP = 1, HG_TSS_COLORARG1 = 2, HG_TSS_COLORARG2 = 3, HG_TSS_ALPHAOP = 4, HG_TSS_ALPHAARG1 = 5,
    HG_TSS_ALPHAARG2 = 6, HG_TSS_TEXCOORDINDEX = 11, HG_TSS_ADDRESSU = 13, HG_TSS_ADDRESSV = 14,
    HG_TSS_MAGFILTER = 16, HG_TSS_MINFILTER = 17, HG_TSS_MIPFILTER = 18, HG_TSS_MIPMAPLODBIAS = 19,
    HG_TSS_MAXMIPLEVEL = 20, HG_TSS_MAXANISOTROPY = 21, HG_TSS_TEXTURETRANSFORMFLAGS = 24, HG_TSS_ADDRESSW = 25,
    HG_TSS_COLORARG0 = 26, HG_TSS_ALPHAARG0 = 27, HG_TSS_RESULTARG = 28,
    HG_TSS_COUNT = 29,
};
enum : uint32_t {
    HG_TOP_DISABLE = 1, HG_TOP_SELECTARG1, HG_TOP_SELECTARG2, HG_TOP_MODULATE, HG_TOP_MODULATE2X,
    HG_TOP_MODULATE4X, HG_TOP_ADD, HG_TOP_ADDSIGNED, HG_TOP_ADDSIGNED2X, HG_TOP_SUBTRACT, HG_TOP_ADDSMOOTH,
    HG_TOP_BLENDDIFFUSEALPHA, HG_TOP_BLENDTEXTUREALPHA, HG_TOP_BLENDFACTORALPHA,
    HG_TOP_MULTIPLYADD = 25,  // arg1 + arg2 x arg0
};
enum : uint32_t {
    HG_TA_DIFFUSE = 0, HG_TA_CURRENT = 1, HG_TA_TEXTURE = 2, HG_TA_TFACTOR = 3, HG_TA_SPECULAR = 4,
    HG_TA_COMPLEMENT = 0x10, HG_TA_ALPHAREPLICATE = 0x20,
};
enum : uint32_t { HG_TADDRESS_WRAP = 1, HG_TADDRESS_MIRROR = 2, HG_TADDRESS_CLAMP = 3 };
enum : uint32_t { HG_TEXF_NONE = 0, HG_TEXF_POINT = 1, HG_TEXF_LINEAR = 2 };

// Flexible vertex format bits.
enum : uint32_t {
    HG_FVF_XYZ = 0x002, HG_FVF_XYZRHW = 0x004, HG_FVF_NORMAL = 0x010, HG_FVF_DIFFUSE = 0x040,
    HG_FVF_SPECULAR = 0x080, HG_FVF_TEX1 = 0x100, HG_FVF_TEX2 = 0x200, HG_FVF_TEX3 = 0x300, HG_FVF_TEX4 = 0x400,
};
enum : uint32_t {
    HG_PT_POINTLIST = 1, HG_PT_LINELIST, HG_PT_LINESTRIP, HG_PT_TRIANGLELIST, HG_PT_TRIANGLESTRIP,
    HG_PT_TRIANGLEFAN,
};
enum : uint32_t { HG_TS_VIEW = 2, HG_TS_PROJECTION = 3, HG_TS_WORLD = 256 };

struct HostGfxViewport {
    uint32_t x, y, width, height;
    float minZ, maxZ;
};

struct HostGfxMaterial {
    float diffuse[4], ambient[4], specular[4], emissive[4];
    float power;
};

// A directional light (the only kind the software back end lights with).
struct HostGfxLight {
    uint32_t type;  // 3 directional
    float diffuse[4], ambient[4];
    float direction[3];
};

// Resources are small handles into fixed pools; 0 is none.
using HgSurface = uint32_t;
using HgTexture = uint32_t;
using HgBuffer = uint32_t;

// Adapter as configured for the run (tests change it before creating).
struct HostGfxAdapter {
    uint32_t desktopFormat;
    HostGfxMode modes[16];
    int modeCount;
    uint32_t windowedFormats[8];    // back-buffer formats accepted in a window
    uint32_t fullScreenFormats[8];  // accepted full screen, for any mode format
    uint32_t depthFormats[8];       // depth formats accepted with any back buffer
    HostGfxCaps caps;
};

// Fault switches of the refusal paths.
struct HostGfxFaults {
    bool halCapsFail, refCapsFail;
    bool createFails;           // no 3D object at all
    int createDeviceFailures;   // CreateDevice calls that fail before one succeeds
    int resetFailures;          // Reset calls that fail
    uint64_t videoMemoryBytes;  // 0: no limit; else default-pool textures and surfaces share it
    bool displayModeFails;      // reading the desktop mode fails
    bool assembleFails;         // the program assembler refuses every text
    bool createShaderFails;     // CreateVertexShader refuses
    bool validateFails;         // ValidateDevice refuses every state
    bool renderTargetFormatFails;  // no format can be a render-target texture
    bool renderTextureFails;       // only textures cannot be drawn into: stand-alone render targets still can
    int lockFailures;              // buffer locks that fail before one succeeds
    bool imageSurfaceFails;        // CreateImageSurface refuses
    bool surfaceLockFails;         // image-surface locks refuse
    bool surfaceCopyFails;         // the helper library's surface-to-surface load refuses
};

enum HostGfxCoop { HG_COOP_OK = 0, HG_COOP_LOST = 1, HG_COOP_NOTRESET = 2 };

// Call trace: one entry per traced front-end call, newest last; the first 4096
// calls after a reset or hostGfxTraceClear are kept.
enum HostGfxOp : uint16_t {
    HGOP_NONE, HGOP_CREATEDEVICE, HGOP_RESET, HGOP_PRESENT, HGOP_CLEAR, HGOP_BEGINSCENE, HGOP_ENDSCENE,
    HGOP_DRAW, HGOP_SETRENDERTARGET, HGOP_CREATETEXTURE, HGOP_RELEASE, HGOP_RELEASEDEVICE,
    HGOP_SETRENDERSTATE, HGOP_SETTEXTURESTAGESTATE, HGOP_SETVSCONSTANT, HGOP_CREATEVERTEXSHADER,
    HGOP_DELETEVERTEXSHADER, HGOP_SETVERTEXSHADER, HGOP_VALIDATEDEVICE,
};
struct HostGfxTraceEntry {
    HostGfxOp op;
    int32_t result;
    uint32_t a, b;
    float value[12];  // a constant load: its first three registers (those it wrote)
};

extern HostGfxAdapter hostGfxAdapter;
extern HostGfxFaults hostGfxFaults;

void hostGfxReset();  // forgets the device and all resources; adapter back to its defaults
int hostGfxTraceCount();
const HostGfxTraceEntry* hostGfxTrace(int i);
int hostGfxTraceCountOf(HostGfxOp op);
void hostGfxTraceClear();

// The 3D object and adapter queries.
int32_t hostGfxCreate();  // HG_OK or HG_ERR_NOTAVAILABLE
void hostGfxDestroy();
int32_t hostGfxGetDeviceCaps(uint32_t deviceType, HostGfxCaps* out);
int32_t hostGfxGetDisplayMode(HostGfxMode* out);
int hostGfxModeCount();
int32_t hostGfxEnumMode(int i, HostGfxMode* out);
int32_t hostGfxCheckDeviceType(uint32_t deviceType, uint32_t displayFormat, uint32_t backFormat, bool windowed);
int32_t hostGfxCheckDeviceFormat(uint32_t deviceType, uint32_t adapterFormat, uint32_t usage, uint32_t format);
int32_t hostGfxCheckDepthStencilMatch(uint32_t deviceType, uint32_t adapterFormat, uint32_t targetFormat,
                                      uint32_t depthFormat);

// The device.
int32_t hostGfxCreateDevice(uint32_t deviceType, HostWindow* window, uint32_t behaviour, HostGfxPresentParams* pp);
bool hostGfxHasDevice();
uint32_t hostGfxDeviceBehaviour();  // the creation's behaviour flags (software or mixed processing); 0 without a device
void hostGfxReleaseDevice();
int32_t hostGfxTestCooperativeLevel();
int32_t hostGfxResetDevice(HostGfxPresentParams* pp);
int32_t hostGfxPresent();
int32_t hostGfxBeginScene();
int32_t hostGfxEndScene();
int32_t hostGfxClear(uint32_t flags, uint32_t colour, float z, uint32_t stencil);
void hostGfxLoseDevice();    // the device is lost (a full-screen switch away, say)
void hostGfxAllowReset();    // the lost device may now be reset
HostGfxCoop hostGfxCoop();
const HostGfxPresentParams* hostGfxPresentParams();

// Render state.
void hostGfxSetRenderState(uint32_t state, uint32_t value);
uint32_t hostGfxGetRenderState(uint32_t state);
void hostGfxSetTextureStageState(uint32_t stage, uint32_t state, uint32_t value);
uint32_t hostGfxGetTextureStageState(uint32_t stage, uint32_t state);
void hostGfxSetTexture(uint32_t stage, HgTexture texture);
HgTexture hostGfxGetTexture(uint32_t stage);
void hostGfxSetTransform(uint32_t which, const float m[16]);
const float* hostGfxGetTransform(uint32_t which);
void hostGfxSetViewport(const HostGfxViewport* vp);
HostGfxViewport hostGfxGetViewport();
void hostGfxSetMaterial(const HostGfxMaterial* m);
void hostGfxSetLight(uint32_t index, const HostGfxLight* light);
void hostGfxLightEnable(uint32_t index, bool on);
bool hostGfxLightEnabled(uint32_t index);
void hostGfxSetVertexShader(uint32_t fvf);
uint32_t hostGfxGetVertexShader();
void hostGfxSetPixelShader(uint32_t shader);
void hostGfxSetStreamSource(HgBuffer vb, uint32_t stride);  // stream 0
int32_t hostGfxSetStream(uint32_t stream, HgBuffer vb, uint32_t stride);

// Vertex programs. A handle is odd, so SetVertexShader tells it from a
// vertex format; the program is the assembler's record (vprog.h).
struct HgVpProgram;
int32_t hostGfxCreateVertexShader(const uint32_t* declaration, const HgVpProgram* program, uint32_t* handle,
                                  uint32_t usage);
int32_t hostGfxDeleteVertexShader(uint32_t handle);
bool hostGfxIsVertexShaderHandle(uint32_t value);
int32_t hostGfxSetVertexShaderConstant(uint32_t reg, const void* data, uint32_t count);
int32_t hostGfxGetVertexShaderConstant(uint32_t reg, void* data, uint32_t count);
int hostGfxLiveVertexShaders();
// Whether the device can draw with the stage set as it stands; passes is 1.
int32_t hostGfxValidateDevice(uint32_t* passes);
void hostGfxSetIndices(HgBuffer ib, uint32_t baseVertex);

// Resources.
int32_t hostGfxCreateTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, uint32_t format,
                             uint32_t pool, HgTexture* out);
int32_t hostGfxCreateDepthStencil(uint32_t w, uint32_t h, uint32_t format, HgSurface* out);
void hostGfxReleaseTexture(HgTexture t);
void hostGfxReleaseSurface(HgSurface s);
HgSurface hostGfxTextureSurface(HgTexture t, uint32_t level);
int32_t hostGfxLockTexture(HgTexture t, uint32_t level, void** bits, uint32_t* pitch);
int32_t hostGfxUnlockTexture(HgTexture t, uint32_t level);
int32_t hostGfxSetPalette(HgTexture t, const uint32_t argb[256]);  // for P8 textures
uint32_t hostGfxTextureLevels(HgTexture t);  // 0 for no texture
// Device palettes, numbered as the game numbers them. Once a palette has
// entries and is made current, P8 textures are drawn through it instead of
// their own palette.
constexpr uint32_t kHgPalettes = 256;
constexpr uint32_t kHgNoPalette = 0xffffu;
int32_t hostGfxSetPaletteEntries(uint32_t number, const uint32_t argb[256]);
int32_t hostGfxSetCurrentTexturePalette(uint32_t number);
uint32_t hostGfxGetCurrentTexturePalette();
int hostGfxLiveTextures();
int hostGfxLiveImageSurfaces();  // stand-alone colour surfaces outside the default pool, the back buffer among them
uint64_t hostGfxVideoMemoryUsed();
bool hostGfxTextureInfo(HgTexture t, uint32_t* w, uint32_t* h, uint32_t* format);

// System-memory image surfaces: lockable pictures outside any texture that
// survive a lost device, copied into textures with hostGfxCopyRects.
int32_t hostGfxCreateImageSurface(uint32_t w, uint32_t h, uint32_t format, HgSurface* out);
int32_t hostGfxLockSurface(HgSurface s, void** bits, uint32_t* pitch);  // image surfaces only
int32_t hostGfxUnlockSurface(HgSurface s);
// Copies the whole of src to the top-left of dst (a texture level or an image
// surface): both of one format, dst at least as large, neither locked.
int32_t hostGfxCopyRects(HgSurface src, HgSurface dst);
// A stand-alone render target in the default pool; lockable ones lock as image surfaces do.
int32_t hostGfxCreateRenderTarget(uint32_t w, uint32_t h, uint32_t format, uint32_t multiSample, bool lockable,
                                  HgSurface* out);
// Copies every level src and dst share (same format and sizes) when src has
// changed since its last update; the system-memory source stays.
int32_t hostGfxUpdateTexture(HgTexture src, HgTexture dst);
int32_t hostGfxAddDirtyRect(HgTexture t, const int32_t* rect);  // rect null: the whole texture
struct HostGfxLevelDesc {
    uint32_t format, usage, pool, width, height;
};
int32_t hostGfxGetLevelDesc(HgTexture t, uint32_t level, HostGfxLevelDesc* out);
bool hostGfxSurfaceInfo(HgSurface s, uint32_t* w, uint32_t* h, uint32_t* format);
bool hostGfxSurfaceOwner(HgSurface s, HgTexture* texture, uint32_t* level);  // false for a stand-alone surface
// Texture size and format the device would give a request: each side grown to
// a power of two and kept within the largest texture; a format it cannot
// sample becomes A8R8G8B8.
int32_t hostGfxCheckTextureRequirements(uint32_t* w, uint32_t* h, uint32_t* levels, uint32_t usage, uint32_t* format,
                                        uint32_t pool);

HgSurface hostGfxBackBuffer();
HgSurface hostGfxAutoDepth();
int32_t hostGfxSetRenderTarget(HgSurface colour, HgSurface depth);
HgSurface hostGfxGetRenderTarget();
HgSurface hostGfxGetDepthSurface();
bool hostGfxSurfaceSize(HgSurface s, uint32_t* w, uint32_t* h);
// Reads a colour surface as A8R8G8B8 (w x h words); false when not one.
bool hostGfxReadSurface(HgSurface s, uint32_t* out, size_t words);
uint32_t hostGfxReadPixel(HgSurface s, uint32_t x, uint32_t y);
uint8_t hostGfxReadStencil(HgSurface depth, uint32_t x, uint32_t y);  // 0 outside or without stencil

// Vertex and index buffers live at once. A match holds the stadium's layers,
// both goals, the ball and every person's body, part and accessory models,
// each model an index buffer, a list buffer and a buffer per cluster; a model
// refused its buffers is left unable to draw.
constexpr int kHgBuffers = 4096;
int32_t hostGfxCreateVertexBuffer(uint32_t bytes, HgBuffer* out);  // managed, no usage
// With usage (dynamic, write-only), a vertex format or 0 for none, and a pool:
// default-pool buffers must be released before a Reset.
int32_t hostGfxCreateVertexBufferEx(uint32_t bytes, uint32_t usage, uint32_t fvf, uint32_t pool, HgBuffer* out);
int32_t hostGfxCreateIndexBufferEx(uint32_t bytes, uint32_t usage, uint32_t pool, HgBuffer* out);
// Lock flags: no-overwrite and discard are for dynamic buffers only.
int32_t hostGfxLockBufferEx(HgBuffer b, uint32_t offset, uint32_t bytes, uint32_t flags, void** out);
int32_t hostGfxCreateIndexBuffer(uint32_t bytes, HgBuffer* out);  // 16-bit indices
void hostGfxReleaseBuffer(HgBuffer b);
int32_t hostGfxLockBuffer(HgBuffer b, uint32_t offset, uint32_t bytes, void** out);
int32_t hostGfxUnlockBuffer(HgBuffer b);

// Drawing.
int32_t hostGfxDrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t count);
int32_t hostGfxDrawIndexedPrimitive(uint32_t type, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex,
                                    uint32_t count);
int32_t hostGfxDrawPrimitiveUP(uint32_t type, uint32_t count, const void* vertices, uint32_t stride);

// Back ends: the software rasteriser, or OpenGL (a core profile through SDL)
// when a context can be made. Chosen before the device is created.
enum HostGfxBackendKind { HG_BACKEND_SOFTWARE, HG_BACKEND_OPENGL, HG_BACKEND_AUTO };
// Returns the back end now in use: AUTO and OPENGL fall back to the software
// one when no context can be made.
HostGfxBackendKind hostGfxSelectBackend(HostGfxBackendKind want);
HostGfxBackendKind hostGfxBackendInUse();
// A run nobody watches can leave the pixels out: draws are still checked and
// answered as usual, and counted, but nothing is rasterised. Off until asked.
void hostGfxSetDiscardPixels(bool on);
uint32_t hostGfxDiscardedDraws();
const char* hostGfxBackendName();
bool hostGfxGlAvailable();  // makes the context once, if it can

// Pixel formats: bytes per pixel (0 for block formats) and conversion of one
// row or block of a format into A8R8G8B8.
uint32_t hostGfxFormatBytes(uint32_t format);
uint8_t hostGfxStencilBits(uint32_t format);  // 8, 4, 1, or 0 for depth formats without stencil
bool hostGfxIsBlockFormat(uint32_t format);
void hostGfxDecodeDxtBlock(uint32_t format, const uint8_t* block, uint32_t out[16]);
uint32_t hostGfxPixelToArgb(uint32_t format, const uint8_t* p);
