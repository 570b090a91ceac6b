// Device stand-in front end: adapter, caps, resources, state and the trace.
#include "platform/host/gfx/device.h"

#include <cstring>

#include "platform/host/display_modes.h"
#include "platform/host/gfx/backend.h"
#include "platform/host/window.h"

namespace {
// When set, submit counts a draw and reports success without calling the back end. Validation and
// the trace entry still happen, so callers see the same results as with pixels.
bool gDiscardPixels;  // a headless run's pixels are left out
uint32_t gDiscardedDraws;

constexpr int kSurfaces = 1024;
constexpr int kTextures = 512;
constexpr int kBuffers = kHgBuffers;
constexpr int kTrace = 4096;
constexpr int kPrograms = 256;

// The four resource tables are fixed arrays and a handle is the slot's index plus 1, which leaves
// 0 free to mean none. Programs encode the slot differently, see program. A slot is in use while
// live is set, and creation takes the first free one, so a released handle's number can come back
// for a new resource.
HgSurfaceRec gSurfaces[kSurfaces];
HgTextureRec gTextures[kTextures];
HgBufferRec gBuffers[kBuffers];
HgProgramRec gPrograms[kPrograms];
// Left alone by hostGfxReset, so a program created after a reset does not repeat the serial of an
// earlier one in the same slot.
uint32_t gProgramSerial;
uint32_t gBehaviour;
HgState gState;
HostGfxTraceEntry gTrace[kTrace];
int gTraceCount;

// gCreated stands for the adapter interface and gDevice for the device made from it. gInScene is
// set between begin and end of a scene; draws need it set and present needs it clear.
bool gCreated, gDevice, gInScene;
HostGfxCoop gCoop;
HostGfxPresentParams gParams;
HgSurface gBackBuffer, gAutoDepth;
// Bytes charged to default-pool textures and surfaces. What reserve or texture creation adds here,
// freeSurface takes off again through the same bytesOf sum.
uint64_t gVideoUsed;
const HostGfxBackendOps* gOps = &hostGfxSoftOps;

// To be used before the processor reads or changes pixels: the back end may hold a newer picture,
// which is pulled into the record first. A null surface passes through as null, so lookups can be
// nested inside.
HgSurfaceRec* cpu(HgSurfaceRec* s) { return hostGfxCpuView(s, gOps); }
// After the processor changed a surface's pixels.
void touched(HgSurfaceRec* s) {
    // The changed number tells a back end that a copy it made of these pixels is out of date.
    if (s) s->cpuGeneration++;
}

// Device palettes: entries, whether set, and a generation that moves at each
// change so that textures drawn through a palette know when to re-expand.
uint32_t gPalettes[kHgPalettes][256];
// A palette has to be filled before it can be made current; this flag is what
// hostGfxSetCurrentTexturePalette checks.
bool gPaletteSet[kHgPalettes];
uint32_t gPaletteGeneration[kHgPalettes];
uint32_t gCurrentPalette = kHgNoPalette;

// Hands the result back so that a caller can record and return in one statement. Once the 4096
// entries are used up, further calls are not recorded and the count stays put, until the trace is
// cleared.
int32_t trace(HostGfxOp op, int32_t result, uint32_t a = 0, uint32_t b = 0) {
    if (gTraceCount < kTrace) gTrace[gTraceCount++] = HostGfxTraceEntry{op, result, a, b, {}};
    return result;
}

// The capabilities and format lists that the checks below consult. The list entries not filled
// here stay 0, which listed treats as no format.
HostGfxAdapter defaultAdapter() {
    HostGfxAdapter a{};
    a.desktopFormat = HG_FMT_X8R8G8B8;
    const HostGfxMode modes[] = {{640, 480, 60, HG_FMT_X8R8G8B8},  {800, 600, 60, HG_FMT_X8R8G8B8},
                                 {1024, 768, 60, HG_FMT_X8R8G8B8}, {640, 480, 60, HG_FMT_R5G6B5},
                                 {800, 600, 60, HG_FMT_R5G6B5},    {1024, 768, 60, HG_FMT_R5G6B5}};
    for (const HostGfxMode& m : modes) a.modes[a.modeCount++] = m;
    const uint32_t win[] = {HG_FMT_A8R8G8B8, HG_FMT_X8R8G8B8, HG_FMT_R5G6B5};
    const uint32_t full[] = {HG_FMT_X8R8G8B8, HG_FMT_A8R8G8B8, HG_FMT_R5G6B5};
    const uint32_t depth[] = {HG_FMT_D24S8, HG_FMT_D24X8, HG_FMT_D16};
    std::memcpy(a.windowedFormats, win, sizeof win);
    std::memcpy(a.fullScreenFormats, full, sizeof full);
    std::memcpy(a.depthFormats, depth, sizeof depth);
    a.caps.deviceType = HG_DEVTYPE_HAL;
    a.caps.caps2 = HG_CAPS2_CANRENDERWINDOWED;
    a.caps.devCaps = HG_DEVCAPS_HWTRANSFORMANDLIGHT;
    a.caps.presentationIntervals = HG_PRESENT_INTERVAL_ONE | HG_PRESENT_INTERVAL_TWO | HG_PRESENT_INTERVAL_IMMEDIATE;
    // Bit n stands for operation n + 1, so 0x3fff covers operations 1 to 14; hostGfxValidateDevice
    // tests the same bits.
    a.caps.textureOpCaps = 0x3fff | HG_TOPCAPS_MULTIPLYADD;  // every operation up to blend-factor-alpha, and multiply-add
    a.caps.maxTextureStages = 4;
    a.caps.maxSimultaneousTextures = 4;
    a.caps.pixelShaderVersion = 0x0101;
    a.caps.maxTextureWidth = a.caps.maxTextureHeight = 2048;
    a.caps.vertexShaderVersion = 0x0101;
    a.caps.maxVertexShaderConst = kHgVpConsts;
    a.caps.maxStreams = kHgStreams;
    a.caps.maxActiveLights = kHgLights;
    a.caps.zCmpCaps = a.caps.alphaCmpCaps = HG_PCMPCAPS_ALL;
    a.caps.textureCaps = HG_PTEXCAPS_POW2 | HG_PTEXCAPS_ALPHA | HG_PTEXCAPS_MIPMAP;
    return a;
}

// On a real display the adapter offers the desktop's own sizes, smallest
// first, each cut to the game's 4:3 shape (the largest such size inside it:
// a wider picture would be stretched; full screen scales it to the screen
// with bars instead); sizes below the game's 640 x 480 are of no use.
// None at all keeps the built-in list.
void takeDesktopModes(HostGfxAdapter& a) {
    constexpr int kMax = static_cast<int>(sizeof a.modes / sizeof a.modes[0]);
    HostGfxMode found[kMax];
    int count = 0;
    uint32_t w = 0, h = 0;
    for (int i = 0; hostEnumDisplayMode(i, &w, &h); i++) {
        // Compares w/h with 4/3 by cross products, which avoids fractions. 1920 x 1080 is wider
        // (5760 against 4320) and becomes 1440 x 1080; 1280 x 1024 is taller (3840 against 4096)
        // and becomes 1280 x 960.
        if (uint64_t{w} * 3 > uint64_t{h} * 4) w = static_cast<uint32_t>(uint64_t{h} * 4 / 3);
        else h = static_cast<uint32_t>(uint64_t{w} * 3 / 4);
        if (w < 640 || h < 480) continue;
        bool seen = false;
        // Several desktop sizes can shrink to the same picture, as 1366 x 768 and 1024 x 768 both
        // give 1024 x 768, and a listing may repeat a size for each refresh rate.
        for (int j = 0; j < count; j++) seen |= found[j].width == w && found[j].height == h;
        if (seen) continue;
        // Keep the smallest sizes when there are more than fit.
        int at = count;
        while (at > 0 && (found[at - 1].width > w || (found[at - 1].width == w && found[at - 1].height > h))) at--;
        // Insertion into a sorted array of fixed size. A size that belongs behind a full list is
        // dropped; otherwise the later entries move up by one, and in a full list the largest
        // falls off the end.
        if (at == kMax) continue;
        if (count < kMax) count++;
        for (int j = count - 1; j > at; j--) found[j] = found[j - 1];
        found[at] = HostGfxMode{w, h, 60, a.desktopFormat};
    }
    if (count == 0) return;
    for (int i = 0; i < count; i++) a.modes[i] = found[i];
    a.modeCount = count;
}

bool listed(const uint32_t* list, int n, uint32_t f) {
    // Unused places in the adapter's lists hold 0, so format 0 would otherwise be found in a list
    // that is not full.
    if (f == 0) return false;
    for (int i = 0; i < n; i++)
        if (list[i] == f) return true;
    return false;
}

// Maps a format to its twin without alpha, so that a back buffer with alpha can be compared with a
// display format that has none.
uint32_t noAlpha(uint32_t f) {
    switch (f) {
        case HG_FMT_A8R8G8B8: return HG_FMT_X8R8G8B8;
        case HG_FMT_A1R5G5B5: return HG_FMT_X1R5G5B5;
        case HG_FMT_A4R4G4B4: return HG_FMT_X4R4G4B4;
        default: return f;
    }
}

// Handle lookups. Zero, a number out of range and a released slot all give null, so callers need a
// single test for a bad handle.
HgSurfaceRec* surf(HgSurface s) { return (s > 0 && s <= kSurfaces && gSurfaces[s - 1].live) ? &gSurfaces[s - 1] : nullptr; }
HgTextureRec* tex(HgTexture t) { return (t > 0 && t <= kTextures && gTextures[t - 1].live) ? &gTextures[t - 1] : nullptr; }
HgBufferRec* buf(HgBuffer b) { return (b > 0 && b <= kBuffers && gBuffers[b - 1].live) ? &gBuffers[b - 1] : nullptr; }

bool isColourFormat(uint32_t f) { return hostGfxFormatBytes(f) != 0 || hostGfxIsBlockFormat(f); }
bool renderableFormat(uint32_t f) {
    return !hostGfxFaults.renderTargetFormatFails && (f == HG_FMT_A8R8G8B8 || f == HG_FMT_X8R8G8B8);
}
bool isDepthFormat(uint32_t f) {
    return f == HG_FMT_D32 || f == HG_FMT_D15S1 || f == HG_FMT_D24S8 || f == HG_FMT_D24X8 || f == HG_FMT_D24X4S4 ||
           f == HG_FMT_D16;
}

// Size of one level. Block formats count whole 4 x 4 blocks, so a 5 x 5 DXT1 level takes 2 x 2
// blocks of 8 bytes, 32 in all. Depth formats are charged 4 bytes a pixel, D16 included.
uint64_t bytesOf(uint32_t w, uint32_t h, uint32_t format) {
    if (hostGfxIsBlockFormat(format))
        return uint64_t((w + 3) / 4) * ((h + 3) / 4) * (format == HG_FMT_DXT1 ? 8 : 16);
    uint32_t bpp = isDepthFormat(format) ? 4 : hostGfxFormatBytes(format);
    return uint64_t(w) * h * bpp;  // 64-bit: large targets
}

// Reserves video memory for a default-pool resource; false when it is full.
bool reserve(uint64_t bytes) {
    // A limit of 0 means no limit; the use is still counted.
    if (hostGfxFaults.videoMemoryBytes && gVideoUsed + bytes > hostGfxFaults.videoMemoryBytes) return false;
    gVideoUsed += bytes;
    return true;
}

// Takes the first free slot and returns its handle, or 0 when the table is full. It does not
// charge video memory: the caller does that beforehand and must give the bytes back if this fails.
// Colour starts as zeros, depth as 1.0, the far end, and stencil as 0.
HgSurface newSurface(uint32_t w, uint32_t h, uint32_t format, bool defaultPool, HgTexture owner) {
    for (int i = 0; i < kSurfaces; i++) {
        HgSurfaceRec& s = gSurfaces[i];
        if (s.live) continue;
        gOps->drop(&s);
        s.live = true;
        s.backEndNewer = false;
        // Counts on from the slot's previous user instead of starting at 0, so the new surface
        // does not repeat the number the old one ended with.
        s.cpuGeneration++;
        s.width = w;
        s.height = h;
        s.format = format;
        s.isDepth = isDepthFormat(format);
        s.defaultPool = defaultPool;
        s.locked = false;
        s.lockable = false;
        s.owner = owner;
        size_t n = size_t(w) * h;
        // Fresh storage each time: resize then leaves the zeros the pages came with.
        HgPixels<uint32_t>().swap(s.argb);
        HgPixels<uint8_t>().swap(s.raw);
        std::vector<float>().swap(s.depth);
        HgPixels<uint8_t>().swap(s.stencil);
        if (s.isDepth) {
            s.depth.assign(n, 1.0f);
            s.stencil.resize(n);
        } else {
            s.argb.resize(n);
            // Only formats other than the two 32-bit ones keep a second copy in their own layout.
            // An empty raw therefore means that argb itself is what a lock hands out.
            if (format != HG_FMT_A8R8G8B8 && format != HG_FMT_X8R8G8B8) s.raw.resize(bytesOf(w, h, format));
        }
        return HgSurface(i + 1);
    }
    return 0;
}

// Also unbinds the surface if it is the current target or depth surface. A dead or zero handle is
// ignored, so callers may free a handle that was never filled.
void freeSurface(HgSurface id) {
    HgSurfaceRec* s = surf(id);
    if (!s) return;
    // Must come while width, height and format are still those of the allocation, so that exactly
    // the charged bytes are returned.
    if (s->defaultPool) gVideoUsed -= bytesOf(s->width, s->height, s->format);
    if (gState.rt == id) gState.rt = 0;
    if (gState.ds == id) gState.ds = 0;
    // The back end lets go of its copy before the storage disappears.
    gOps->drop(s);
    s->live = false;
    s->backEndNewer = false;
    HgPixels<uint32_t>().swap(s->argb);
    HgPixels<uint8_t>().swap(s->raw);
    std::vector<float>().swap(s->depth);
    HgPixels<uint8_t>().swap(s->stencil);
}

// Expands a texture level's own bytes into its A8R8G8B8 picture.
void expandLevel(const HgTextureRec& t, HgSurfaceRec& s) {
    // Counts as a change even when nothing needs converting, because a caller may have written
    // straight into argb.
    touched(&s);
    if (s.raw.empty()) {
        // The unused byte of X8R8G8B8 can hold anything the writer left there; setting it to 255
        // makes every pixel opaque. A8R8G8B8 needs no work.
        if (s.format == HG_FMT_X8R8G8B8)
            for (uint32_t& p : s.argb) p |= 0xff000000u;
        return;
    }
    if (hostGfxIsBlockFormat(s.format)) {
        uint32_t bw = (s.width + 3) / 4, bh = (s.height + 3) / 4, bsize = s.format == HG_FMT_DXT1 ? 8 : 16;
        uint32_t px[16];
        for (uint32_t by = 0; by < bh; by++)
            for (uint32_t bx = 0; bx < bw; bx++) {
                hostGfxDecodeDxtBlock(s.format, &s.raw[(size_t(by) * bw + bx) * bsize], px);
                for (uint32_t y = 0; y < 4; y++)
                    for (uint32_t x = 0; x < 4; x++) {
                        uint32_t X = bx * 4 + x, Y = by * 4 + y;
                        // Blocks may reach past the edge when a side is no multiple of 4. At width
                        // 5 the second block starts at x 4, and its other three columns are
                        // skipped.
                        if (X < s.width && Y < s.height) s.argb[size_t(Y) * s.width + X] = px[y * 4 + x];
                    }
            }
        return;
    }
    uint32_t bpp = hostGfxFormatBytes(s.format);
    size_t n = size_t(s.width) * s.height;
    for (size_t i = 0; i < n; i++) {
        const uint8_t* p = &s.raw[i * bpp];
        // Paletted pixels go through the texture's own palette, so that must be up to date before
        // this runs.
        s.argb[i] = s.format == HG_FMT_P8 ? t.palette[*p] : hostGfxPixelToArgb(s.format, p);
    }
}

// Puts the whole state block back to its start values, textures, streams, lights and program
// constants included. The current target and depth surface survive, since they refer to surfaces
// rather than settings.
void defaultState() {
    HgState& s = gState;
    HgSurface rt = s.rt, ds = s.ds;
    s = HgState{};
    s.rt = rt;
    s.ds = ds;
    s.rs[HG_RS_ZENABLE] = 1;
    s.rs[HG_RS_FILLMODE] = 3;
    s.rs[HG_RS_SHADEMODE] = 2;
    s.rs[HG_RS_ZWRITEENABLE] = 1;
    s.rs[HG_RS_SRCBLEND] = HG_BLEND_ONE;
    s.rs[HG_RS_DESTBLEND] = HG_BLEND_ZERO;
    s.rs[HG_RS_CULLMODE] = HG_CULL_CCW;
    s.rs[HG_RS_ZFUNC] = HG_CMP_LESSEQUAL;
    s.rs[HG_RS_ALPHAFUNC] = HG_CMP_ALWAYS;
    // Render states are 32-bit words; fog values are floats stored by their bit pattern.
    s.rs[HG_RS_FOGEND] = 0x3f800000u;  // 1.0f
    s.rs[HG_RS_FOGDENSITY] = 0x3f800000u;
    s.rs[HG_RS_STENCILFAIL] = s.rs[HG_RS_STENCILZFAIL] = s.rs[HG_RS_STENCILPASS] = HG_STENCILOP_KEEP;
    s.rs[HG_RS_STENCILFUNC] = HG_CMP_ALWAYS;
    s.rs[HG_RS_STENCILMASK] = s.rs[HG_RS_STENCILWRITEMASK] = 0xffffffffu;
    s.rs[HG_RS_TEXTUREFACTOR] = 0xffffffffu;
    s.rs[HG_RS_LIGHTING] = 1;
    s.rs[HG_RS_COLORVERTEX] = 1;
    s.rs[HG_RS_COLORWRITEENABLE] = 15;
    s.rs[HG_RS_BLENDOP] = HG_BLENDOP_ADD;
    for (int i = 0; i < kHgStages; i++) {
        uint32_t* t = s.tss[i];
        // Only stage 0 starts enabled. The chain of stages ends at the first one whose colour
        // operation is DISABLE, as hostGfxValidateDevice relies on.
        t[HG_TSS_COLOROP] = i == 0 ? HG_TOP_MODULATE : HG_TOP_DISABLE;
        t[HG_TSS_ALPHAOP] = i == 0 ? HG_TOP_SELECTARG1 : HG_TOP_DISABLE;
        t[HG_TSS_COLORARG1] = t[HG_TSS_ALPHAARG1] = HG_TA_TEXTURE;
        t[HG_TSS_COLORARG2] = t[HG_TSS_ALPHAARG2] = HG_TA_CURRENT;
        t[HG_TSS_TEXCOORDINDEX] = uint32_t(i);
        t[HG_TSS_ADDRESSU] = t[HG_TSS_ADDRESSV] = t[HG_TSS_ADDRESSW] = HG_TADDRESS_WRAP;
        t[HG_TSS_MAGFILTER] = t[HG_TSS_MINFILTER] = HG_TEXF_POINT;
        t[HG_TSS_MAXANISOTROPY] = 1;
    }
    // Elements 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, so all three transforms start
    // as the identity.
    for (float* m : {s.world, s.view, s.proj}) m[0] = m[5] = m[10] = m[15] = 1.0f;
    s.material.diffuse[0] = s.material.diffuse[1] = s.material.diffuse[2] = s.material.diffuse[3] = 1.0f;
}

// (Re)builds the back buffer and automatic depth surface from the parameters.
bool buildSwapChain(HostGfxPresentParams* pp) {
    HostWindow* w = pp->deviceWindow;
    (void)w;
    // Missing values are filled in in the caller's own structure, so the caller can read back the
    // size, count and format that were used.
    if (pp->backBufferWidth == 0) pp->backBufferWidth = 640;
    if (pp->backBufferHeight == 0) pp->backBufferHeight = 480;
    if (pp->backBufferCount == 0) pp->backBufferCount = 1;
    if (pp->backBufferFormat == HG_FMT_UNKNOWN) pp->backBufferFormat = hostGfxAdapter.desktopFormat;
    // The old pair goes first, so that its slots are free for the new one. On the first call both
    // handles are 0 and nothing happens.
    freeSurface(gBackBuffer);
    freeSurface(gAutoDepth);
    // The swap chain's surfaces are not marked as default pool: they are not charged to video
    // memory, and they do not block a reset in liveDefaultPoolTextures.
    gBackBuffer = newSurface(pp->backBufferWidth, pp->backBufferHeight, HG_FMT_A8R8G8B8, false, 0);
    gAutoDepth = pp->enableAutoDepthStencil
                     ? newSurface(pp->backBufferWidth, pp->backBufferHeight, pp->autoDepthStencilFormat, false, 0)
                     : 0;
    if (!gBackBuffer) return false;
    // The surface was made as A8R8G8B8 and gets the requested format only now, so its pixels stay
    // in argb with no raw copy, even for a 16-bit format.
    gSurfaces[gBackBuffer - 1].format = pp->backBufferFormat;
    gState.rt = gBackBuffer;
    gState.ds = gAutoDepth;
    gState.viewport = HostGfxViewport{0, 0, pp->backBufferWidth, pp->backBufferHeight, 0.0f, 1.0f};
    gParams = *pp;
    return true;
}

// Tells whether a resource still stands in the way of a reset. Managed and system-memory resources
// do not count.
bool liveDefaultPoolTextures() {
    for (const HgTextureRec& t : gTextures)
        if (t.live && t.pool == HG_POOL_DEFAULT) return true;
    // Covers stand-alone depth surfaces and render targets; levels of a texture have an owner and
    // were covered by the loop above.
    for (int i = 0; i < kSurfaces; i++) {
        const HgSurfaceRec& s = gSurfaces[i];
        if (s.live && s.defaultPool && s.owner == 0) return true;
    }
    for (const HgBufferRec& b : gBuffers)
        if (b.live && b.pool == HG_POOL_DEFAULT) return true;
    return false;
}

}  // namespace

HostGfxAdapter hostGfxAdapter = defaultAdapter();
HostGfxFaults hostGfxFaults;

HostGfxBackendKind hostGfxSelectBackend(HostGfxBackendKind want) {
    // Whatever the old back end holds is handed back before it goes.
    for (int i = 0; i < kSurfaces; i++) {
        HgSurfaceRec& s = gSurfaces[i];
        // Pulling has to come before drop, which discards the back end's copy, and both must go
        // through the old gOps before it is replaced.
        if (s.live) cpu(&s);
        gOps->drop(&s);
    }
    // OpenGL is taken only when it is available. The return value tells which back end was really
    // chosen, which can differ from want.
    gOps = (want != HG_BACKEND_SOFTWARE && hostGfxGlAvailable()) ? &hostGfxGlOps : &hostGfxSoftOps;
    return hostGfxBackendInUse();
}

// Switching in either direction restarts the count of discarded draws.
void hostGfxSetDiscardPixels(bool on) {
    gDiscardPixels = on;
    gDiscardedDraws = 0;
}
uint32_t hostGfxDiscardedDraws() { return gDiscardedDraws; }

HostGfxBackendKind hostGfxBackendInUse() { return gOps == &hostGfxGlOps ? HG_BACKEND_OPENGL : HG_BACKEND_SOFTWARE; }
const char* hostGfxBackendName() { return gOps->name; }

// Returns the module to its start state for a fresh run. Choosing the software back end comes
// first, because it pulls and drops what the old one held while the surfaces still exist.
void hostGfxReset() {
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    // Frees texture levels directly as surfaces; the texture records are simply wiped afterwards.
    for (int i = 0; i < kSurfaces; i++) freeSurface(HgSurface(i + 1));
    for (HgTextureRec& t : gTextures) t = HgTextureRec{};
    for (HgBufferRec& b : gBuffers) {
        b.live = false;
        std::vector<uint8_t>().swap(b.data);
    }
    for (HgProgramRec& p : gPrograms) p.live = false;
    gBehaviour = 0;
    gState = HgState{};
    gTraceCount = 0;
    gCreated = gDevice = gInScene = false;
    gCoop = HG_COOP_OK;
    gParams = HostGfxPresentParams{};
    gBackBuffer = gAutoDepth = 0;
    gVideoUsed = 0;
    // The palette entries themselves stay, but with the flags cleared none can be selected until
    // it is written again.
    std::memset(gPaletteSet, 0, sizeof gPaletteSet);
    std::memset(gPaletteGeneration, 0, sizeof gPaletteGeneration);
    gCurrentPalette = kHgNoPalette;
    hostGfxAdapter = defaultAdapter();
    hostGfxFaults = HostGfxFaults{};
    gDiscardPixels = false;
    gDiscardedDraws = 0;
}

int hostGfxTraceCount() { return gTraceCount; }
const HostGfxTraceEntry* hostGfxTrace(int i) { return (i >= 0 && i < gTraceCount) ? &gTrace[i] : nullptr; }
int hostGfxTraceCountOf(HostGfxOp op) {
    int n = 0;
    for (int i = 0; i < gTraceCount; i++) n += gTrace[i].op == op;
    return n;
}
void hostGfxTraceClear() { gTraceCount = 0; }

int32_t hostGfxCreate() {
    if (hostGfxFaults.createFails) return HG_ERR_NOTAVAILABLE;
    // Only a real desktop replaces the built-in mode list, and only at this point; the headless
    // back end keeps its fixed one.
    if (hostWindowBackend() == HOST_BACKEND_SDL) takeDesktopModes(hostGfxAdapter);
    gCreated = true;
    return HG_OK;
}
// Leaves an existing device alone; that has its own release call.
void hostGfxDestroy() { gCreated = false; }

int32_t hostGfxGetDeviceCaps(uint32_t deviceType, HostGfxCaps* out) {
    if (!gCreated || !out) return HG_ERR_INVALIDCALL;
    if (deviceType == HG_DEVTYPE_HAL && hostGfxFaults.halCapsFail) return HG_ERR_NOTAVAILABLE;
    if (deviceType == HG_DEVTYPE_REF && hostGfxFaults.refCapsFail) return HG_ERR_NOTAVAILABLE;
    if (deviceType != HG_DEVTYPE_HAL && deviceType != HG_DEVTYPE_REF) return HG_ERR_INVALIDCALL;
    *out = hostGfxAdapter.caps;
    // Both device types share the one capability record, so the type asked for is written over the
    // stored one.
    out->deviceType = deviceType;
    return HG_OK;
}

int32_t hostGfxGetDisplayMode(HostGfxMode* out) {
    if (!gCreated || !out || hostGfxFaults.displayModeFails) return HG_ERR_INVALIDCALL;
    *out = HostGfxMode{640, 480, 60, hostGfxAdapter.desktopFormat};
    return HG_OK;
}

int hostGfxModeCount() { return gCreated ? hostGfxAdapter.modeCount : 0; }
int32_t hostGfxEnumMode(int i, HostGfxMode* out) {
    if (!gCreated || !out || i < 0 || i >= hostGfxAdapter.modeCount) return HG_ERR_INVALIDCALL;
    *out = hostGfxAdapter.modes[i];
    return HG_OK;
}

int32_t hostGfxCheckDeviceType(uint32_t, uint32_t displayFormat, uint32_t backFormat, bool windowed) {
    if (!gCreated) return HG_ERR_INVALIDCALL;
    // The two formats must agree apart from alpha: X8R8G8B8 on the display goes with A8R8G8B8 in
    // the back buffer, but not with R5G6B5.
    if (noAlpha(backFormat) != noAlpha(displayFormat)) return HG_ERR_NOTAVAILABLE;
    if (windowed) {
        // A window shares the desktop, so its display format has to be the desktop's; full screen
        // needs at least one listed mode in that format instead.
        if (displayFormat != hostGfxAdapter.desktopFormat) return HG_ERR_NOTAVAILABLE;
        return listed(hostGfxAdapter.windowedFormats, 8, backFormat) ? HG_OK : HG_ERR_NOTAVAILABLE;
    }
    bool modeExists = false;
    for (int i = 0; i < hostGfxAdapter.modeCount; i++) modeExists |= hostGfxAdapter.modes[i].format == displayFormat;
    return modeExists && listed(hostGfxAdapter.fullScreenFormats, 8, backFormat) ? HG_OK : HG_ERR_NOTAVAILABLE;
}

int32_t hostGfxCheckDeviceFormat(uint32_t, uint32_t, uint32_t usage, uint32_t format) {
    if (!gCreated) return HG_ERR_INVALIDCALL;
    // Depth use is decided before render-target use, and a plain texture needs no more than a
    // known colour format.
    if (usage & HG_USAGE_DEPTHSTENCIL) return listed(hostGfxAdapter.depthFormats, 8, format) ? HG_OK : HG_ERR_NOTAVAILABLE;
    if (usage & HG_USAGE_RENDERTARGET)
        return renderableFormat(format) && !hostGfxFaults.renderTextureFails ? HG_OK : HG_ERR_NOTAVAILABLE;
    return isColourFormat(format) ? HG_OK : HG_ERR_NOTAVAILABLE;
}

int32_t hostGfxCheckDepthStencilMatch(uint32_t, uint32_t, uint32_t targetFormat, uint32_t depthFormat) {
    if (!gCreated) return HG_ERR_INVALIDCALL;
    if (!isColourFormat(targetFormat)) return HG_ERR_NOTAVAILABLE;
    return listed(hostGfxAdapter.depthFormats, 8, depthFormat) ? HG_OK : HG_ERR_NOTAVAILABLE;
}

// Checks the parameters against the capabilities, resets the state and builds the swap chain;
// gDevice is set only after all of that worked. Needs hostGfxCreate first, and allows one device
// at a time.
int32_t hostGfxCreateDevice(uint32_t deviceType, HostWindow* window, uint32_t behaviour, HostGfxPresentParams* pp) {
    if (!gCreated || gDevice || !pp) return trace(HGOP_CREATEDEVICE, HG_ERR_INVALIDCALL);
    // Each failed attempt uses up one count, so a value of 2 makes two calls fail and lets the
    // third through. The trace keeps the windowed flag and refresh rate of the attempt, which
    // shows what a caller retried with.
    if (hostGfxFaults.createDeviceFailures > 0) {
        hostGfxFaults.createDeviceFailures--;
        return trace(HGOP_CREATEDEVICE, HG_ERR_NOTAVAILABLE, pp->windowed, pp->fullScreenRefreshRateInHz);
    }
    if (deviceType != HG_DEVTYPE_HAL && deviceType != HG_DEVTYPE_REF) return trace(HGOP_CREATEDEVICE, HG_ERR_INVALIDCALL);
    if ((behaviour & HG_CREATE_MIXED_VERTEXPROCESSING) && !(hostGfxAdapter.caps.devCaps & HG_DEVCAPS_HWTRANSFORMANDLIGHT))
        return trace(HGOP_CREATEDEVICE, HG_ERR_INVALIDCALL);
    if (pp->windowed && !(hostGfxAdapter.caps.caps2 & HG_CAPS2_CANRENDERWINDOWED))
        return trace(HGOP_CREATEDEVICE, HG_ERR_NOTAVAILABLE);
    // Filled in for the caller too; present later takes the window from the saved copy of these
    // parameters.
    if (!pp->deviceWindow) pp->deviceWindow = window;
    defaultState();
    if (!buildSwapChain(pp)) return trace(HGOP_CREATEDEVICE, HG_E_OUTOFMEMORY);
    gBehaviour = behaviour;
    gDevice = true;
    gCoop = HG_COOP_OK;
    gInScene = false;
    return trace(HGOP_CREATEDEVICE, HG_OK, pp->windowed, pp->fullScreenRefreshRateInHz);
}

bool hostGfxHasDevice() { return gDevice; }

// Frees the back buffer and the automatic depth surface. Textures, buffers and programs keep their
// records and are released through their own calls.
void hostGfxReleaseDevice() {
    if (!gDevice) return;
    trace(HGOP_RELEASEDEVICE, HG_OK);
    freeSurface(gBackBuffer);
    freeSurface(gAutoDepth);
    gBackBuffer = gAutoDepth = 0;
    gDevice = false;
    gInScene = false;
}

// A lost device passes through two stages: LOST, where a reset is refused, then NOTRESET after
// hostGfxAllowReset, where a reset can bring it back to OK.
int32_t hostGfxTestCooperativeLevel() {
    if (!gDevice) return HG_ERR_INVALIDCALL;
    if (gCoop == HG_COOP_LOST) return HG_ERR_DEVICELOST;
    if (gCoop == HG_COOP_NOTRESET) return HG_ERR_DEVICENOTRESET;
    return HG_OK;
}

// Also accepted while the device is in order, for a change of size or mode. The caller releases
// its default-pool resources first and sets its render state again afterwards, since a successful
// reset puts the defaults back.
int32_t hostGfxResetDevice(HostGfxPresentParams* pp) {
    if (!gDevice || !pp) return trace(HGOP_RESET, HG_ERR_INVALIDCALL);
    if (gCoop == HG_COOP_LOST) return trace(HGOP_RESET, HG_ERR_DEVICELOST);
    if (hostGfxFaults.resetFailures > 0) {
        // As with device creation, each refused reset uses up one count.
        hostGfxFaults.resetFailures--;
        return trace(HGOP_RESET, HG_ERR_INVALIDCALL, pp->windowed);
    }
    // As the platform's own: every default-pool resource must be gone first.
    if (liveDefaultPoolTextures()) return trace(HGOP_RESET, HG_ERR_INVALIDCALL, pp->windowed);
    if (pp->windowed && !(hostGfxAdapter.caps.caps2 & HG_CAPS2_CANRENDERWINDOWED))
        return trace(HGOP_RESET, HG_ERR_INVALIDCALL, pp->windowed);
    defaultState();
    if (!buildSwapChain(pp)) return trace(HGOP_RESET, HG_E_OUTOFMEMORY);
    gCoop = HG_COOP_OK;
    gInScene = false;
    return trace(HGOP_RESET, HG_OK, pp->windowed, pp->backBufferWidth);
}

// A device that is lost or waiting for a reset answers DEVICELOST here;
// hostGfxTestCooperativeLevel tells the two apart. A scene must be closed before it can be shown.
int32_t hostGfxPresent() {
    if (!gDevice) return trace(HGOP_PRESENT, HG_ERR_INVALIDCALL);
    if (gCoop != HG_COOP_OK) return trace(HGOP_PRESENT, HG_ERR_DEVICELOST);
    if (gInScene) return trace(HGOP_PRESENT, HG_ERR_INVALIDCALL);
    gOps->present(surf(gBackBuffer), gParams.deviceWindow);
    return trace(HGOP_PRESENT, HG_OK);
}

int32_t hostGfxBeginScene() {
    if (!gDevice || gInScene) return trace(HGOP_BEGINSCENE, HG_ERR_INVALIDCALL);
    gInScene = true;
    return trace(HGOP_BEGINSCENE, HG_OK);
}

int32_t hostGfxEndScene() {
    if (!gDevice || !gInScene) return trace(HGOP_ENDSCENE, HG_ERR_INVALIDCALL);
    gInScene = false;
    return trace(HGOP_ENDSCENE, HG_OK);
}

int32_t hostGfxClear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
    if (!gDevice) return trace(HGOP_CLEAR, HG_ERR_INVALIDCALL);
    HgSurfaceRec* rt = surf(gState.rt);
    HgSurfaceRec* ds = surf(gState.ds);
    // Clearing depth or stencil without a depth surface is an error for the whole call, so the
    // colour is left alone as well.
    if ((flags & (HG_CLEAR_ZBUFFER | HG_CLEAR_STENCIL)) && !ds) return trace(HGOP_CLEAR, HG_ERR_INVALIDCALL, flags);
    if (!rt) return trace(HGOP_CLEAR, HG_ERR_INVALIDCALL, flags);
    gOps->clear(rt, ds, gState.viewport, flags, colour, z, stencil);
    return trace(HGOP_CLEAR, HG_OK, flags, colour);
}

void hostGfxLoseDevice() {
    if (gDevice) gCoop = HG_COOP_LOST;
}
void hostGfxAllowReset() {
    // Moves on only from LOST, so a call while the device is in order changes nothing.
    if (gDevice && gCoop == HG_COOP_LOST) gCoop = HG_COOP_NOTRESET;
}
HostGfxCoop hostGfxCoop() { return gCoop; }
const HostGfxPresentParams* hostGfxPresentParams() { return &gParams; }

void hostGfxSetRenderState(uint32_t state, uint32_t value) {
    if (state < HG_RS_COUNT) gState.rs[state] = value;
    // An unknown state number is not stored, but the attempt is still recorded with an error.
    trace(HGOP_SETRENDERSTATE, state < HG_RS_COUNT ? HG_OK : HG_ERR_INVALIDCALL, state, value);
}
uint32_t hostGfxGetRenderState(uint32_t state) { return state < HG_RS_COUNT ? gState.rs[state] : 0; }
void hostGfxSetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    bool ok = stage < kHgStages && state < HG_TSS_COUNT;
    if (ok) gState.tss[stage][state] = value;
    // Stage and state share one trace word, the stage in the upper half: stage 1, state 5 is
    // recorded as 0x10005.
    trace(HGOP_SETTEXTURESTAGESTATE, ok ? HG_OK : HG_ERR_INVALIDCALL, stage << 16 | state, value);
}
uint32_t hostGfxGetTextureStageState(uint32_t stage, uint32_t state) {
    return (stage < kHgStages && state < HG_TSS_COUNT) ? gState.tss[stage][state] : 0;
}
void hostGfxSetTexture(uint32_t stage, HgTexture texture) {
    // A dead handle unbinds the stage instead of leaving the previous texture in place.
    if (stage < kHgStages) gState.texture[stage] = tex(texture) ? texture : 0;
}
HgTexture hostGfxGetTexture(uint32_t stage) { return stage < kHgStages ? gState.texture[stage] : 0; }

void hostGfxSetTransform(uint32_t which, const float m[16]) {
    float* d = which == HG_TS_WORLD ? gState.world : which == HG_TS_VIEW ? gState.view
                                                 : which == HG_TS_PROJECTION ? gState.proj : nullptr;
    // An unknown transform name or a null matrix is ignored.
    if (d && m) std::memcpy(d, m, 16 * sizeof(float));
}
const float* hostGfxGetTransform(uint32_t which) {
    return which == HG_TS_WORLD ? gState.world : which == HG_TS_VIEW ? gState.view
                                             : which == HG_TS_PROJECTION ? gState.proj : nullptr;
}
void hostGfxSetViewport(const HostGfxViewport* vp) {
    if (vp) gState.viewport = *vp;
}
HostGfxViewport hostGfxGetViewport() { return gState.viewport; }
void hostGfxSetMaterial(const HostGfxMaterial* m) {
    if (m) gState.material = *m;
}
void hostGfxSetLight(uint32_t index, const HostGfxLight* light) {
    if (index < kHgLights && light) gState.light[index] = *light;
}
void hostGfxLightEnable(uint32_t index, bool on) {
    if (index < kHgLights) gState.lightOn[index] = on;
}
bool hostGfxLightEnabled(uint32_t index) { return index < kHgLights && gState.lightOn[index]; }
// The value is either a vertex format or a program handle; the lowest bit tells them apart when a
// draw is made. It is stored unchecked, and drawable refuses a handle whose program does not
// exist.
void hostGfxSetVertexShader(uint32_t fvf) {
    gState.fvf = fvf;
    trace(HGOP_SETVERTEXSHADER, HG_OK, fvf);
}
uint32_t hostGfxGetVertexShader() { return gState.fvf; }
void hostGfxSetPixelShader(uint32_t shader) { gState.pixelShader = shader; }
void hostGfxSetStreamSource(HgBuffer vb, uint32_t stride) { hostGfxSetStream(0, vb, stride); }
namespace {
// A device that reports no streams (it has no programs) still draws from one.
uint32_t streamsOffered() {
    uint32_t n = hostGfxAdapter.caps.maxStreams;
    // Gives at least 1 and at most kHgStreams, whatever the adapter record says, so a stream
    // number below the result is a valid index into the state arrays.
    return n == 0 ? 1 : n < uint32_t(kHgStreams) ? n : uint32_t(kHgStreams);
}
}  // namespace

uint32_t hostGfxDeviceBehaviour() { return gDevice ? gBehaviour : 0; }

int32_t hostGfxSetStream(uint32_t stream, HgBuffer vb, uint32_t stride) {
    if (stream >= streamsOffered()) return HG_ERR_INVALIDCALL;
    // A dead handle or an index buffer leaves the stream unbound, yet the call still succeeds.
    gState.stream[stream] = buf(vb) && !buf(vb)->isIndex ? vb : 0;
    gState.streamStride[stream] = stride;
    // Stream 0 is kept twice: draws by vertex format read vb and stride, draws with a program read
    // the stream arrays. Both must change together.
    if (stream == 0) {
        gState.vb = gState.stream[0];
        gState.stride = stride;
    }
    return HG_OK;
}

// --- vertex programs ---

namespace {
// Handles are odd: slot 0 is 3 and slot 1 is 5. For handle 3 the shift gives 1 and the subtraction
// 0. Handle 1 wraps to the largest 32-bit number, which the range test refuses.
HgProgramRec* program(uint32_t handle) {
    if (!(handle & 1)) return nullptr;
    uint32_t i = (handle >> 1) - 1;
    return i < uint32_t(kPrograms) && gPrograms[i].live ? &gPrograms[i] : nullptr;
}
}  // namespace

bool hostGfxIsVertexShaderHandle(uint32_t value) { return (value & 1) != 0; }

// Copies the parsed declaration and the code into the record, so the caller's own may go
// afterwards. The handle is set to 0 first and stays so on every failure.
int32_t hostGfxCreateVertexShader(const uint32_t* declaration, const HgVpProgram* code, uint32_t* handle, uint32_t) {
    if (handle) *handle = 0;
    if (!gDevice || !declaration || !code || !handle || code->count <= 0 || code->count > kHgVpMaxCode)
        return trace(HGOP_CREATEVERTEXSHADER, HG_ERR_INVALIDCALL);
    if (hostGfxFaults.createShaderFails) return trace(HGOP_CREATEVERTEXSHADER, HG_ERR_INVALIDCALL);
    HgVpDecl decl;
    if (!hostGfxVpParseDecl(declaration, &decl)) return trace(HGOP_CREATEVERTEXSHADER, HG_ERR_INVALIDCALL);
    // A declaration that reads a stream the adapter does not offer is refused here, so a draw need
    // not look for it.
    for (int i = 0; i < decl.count; i++)
        if (decl.input[i].stream >= streamsOffered()) return trace(HGOP_CREATEVERTEXSHADER, HG_ERR_INVALIDCALL);
    for (int i = 0; i < kPrograms; i++) {
        HgProgramRec& p = gPrograms[i];
        if (p.live) continue;
        p.live = true;
        // A slot is used again after a release; the new serial keeps a translation made for the
        // earlier program from being taken for this one.
        p.serial = ++gProgramSerial;
        p.decl = decl;
        p.code = *code;
        *handle = uint32_t(i + 1) << 1 | 1;
        return trace(HGOP_CREATEVERTEXSHADER, HG_OK, *handle);
    }
    return trace(HGOP_CREATEVERTEXSHADER, HG_E_OUTOFMEMORY);
}

int32_t hostGfxDeleteVertexShader(uint32_t handle) {
    HgProgramRec* p = program(handle);
    if (!p) return trace(HGOP_DELETEVERTEXSHADER, HG_ERR_INVALIDCALL, handle);
    p->live = false;
    // With the format back at 0 a vertex has no size, and drawable refuses draws until another
    // format or program is set.
    if (gState.fvf == handle) gState.fvf = 0;
    return trace(HGOP_DELETEVERTEXSHADER, HG_OK, handle);
}

int hostGfxLiveVertexShaders() {
    int n = 0;
    for (const HgProgramRec& p : gPrograms) n += p.live;
    return n;
}

int32_t hostGfxSetVertexShaderConstant(uint32_t reg, const void* data, uint32_t count) {
    // The count is compared with the room left after reg rather than added to it, so a huge count
    // cannot wrap round and pass.
    if (!data || reg >= uint32_t(kHgVpConsts) || count > uint32_t(kHgVpConsts) - reg)
        return trace(HGOP_SETVSCONSTANT, HG_ERR_INVALIDCALL, reg, count);
    // One constant is four floats, 16 bytes.
    std::memcpy(gState.vsConst[reg], data, size_t(count) * 16);
    // Noted before the call: when the trace is full no entry is added, and the last one belongs to
    // another call whose values must not be overwritten.
    const bool kept = gTraceCount < kTrace;
    trace(HGOP_SETVSCONSTANT, HG_OK, reg, count);
    // The trace keeps the first three constants at most; the recorded count is still the full one.
    if (kept) std::memcpy(gTrace[gTraceCount - 1].value, data, size_t(count < 3 ? count : 3) * 16);
    return HG_OK;
}

int32_t hostGfxGetVertexShaderConstant(uint32_t reg, void* data, uint32_t count) {
    if (!data || reg >= uint32_t(kHgVpConsts) || count > uint32_t(kHgVpConsts) - reg) return HG_ERR_INVALIDCALL;
    std::memcpy(data, gState.vsConst[reg], size_t(count) * 16);
    return HG_OK;
}

int32_t hostGfxValidateDevice(uint32_t* passes) {
    // Stays 0 on each failure below; success reports a single pass.
    if (passes) *passes = 0;
    if (!gDevice) return trace(HGOP_VALIDATEDEVICE, HG_ERR_INVALIDCALL);
    if (hostGfxFaults.validateFails) return trace(HGOP_VALIDATEDEVICE, HG_ERR_INVALIDCALL);
    // Every enabled stage must be one the device has and an operation it lists.
    const HostGfxCaps& c = hostGfxAdapter.caps;
    uint32_t textures = 0;
    // An alpha test is refused only for a comparison the device lacks; a value
    // that names no comparison is no capability question (draws ignore it).
    if (gState.rs[HG_RS_ALPHATESTENABLE]) {
        uint32_t f = gState.rs[HG_RS_ALPHAFUNC];
        // Comparisons are numbered from 1, so comparison f is tested at bit f - 1.
        if (f >= 1 && f <= 8 && !(c.alphaCmpCaps & (1u << (f - 1)))) return trace(HGOP_VALIDATEDEVICE, HG_ERR_INVALIDCALL, 99, f);
    }
    for (uint32_t i = 0; i < uint32_t(kHgStages); i++) {
        uint32_t cop = gState.tss[i][HG_TSS_COLOROP];
        // A disabled colour operation ends the chain, and later stages are not looked at even if
        // they hold settings.
        if (cop == HG_TOP_DISABLE) break;
        uint32_t aop = gState.tss[i][HG_TSS_ALPHAOP];
        // Operation n is bit n - 1 of the capabilities. The range test comes first, because a
        // shift by 32 or more is undefined. The alpha operation may also be DISABLE while colour
        // goes on.
        bool listed = cop >= 1 && cop <= 32 && (c.textureOpCaps & (1u << (cop - 1))) &&
                      (aop == HG_TOP_DISABLE || (aop >= 1 && aop <= 32 && (c.textureOpCaps & (1u << (aop - 1)))));
        if (i >= c.maxTextureStages || !listed) return trace(HGOP_VALIDATEDEVICE, HG_ERR_INVALIDCALL, i, cop);
        // Only a live texture counts towards the limit, so a stage that works on colours alone is
        // free of it.
        textures += tex(gState.texture[i]) != nullptr;
        if (textures > c.maxSimultaneousTextures) return trace(HGOP_VALIDATEDEVICE, HG_ERR_INVALIDCALL, i, cop);
    }
    if (passes) *passes = 1;
    return trace(HGOP_VALIDATEDEVICE, HG_OK);
}
// The base vertex is added to each index at draw time, and stays set even when the buffer handle
// is refused.
void hostGfxSetIndices(HgBuffer ib, uint32_t baseVertex) {
    gState.ib = buf(ib) ? ib : 0;
    gState.baseVertex = baseVertex;
}

// Checks the request, settles the level count, tests the video memory for the whole chain and only
// then fills a slot. Levels are surfaces owned by the texture. The handle stays 0 unless
// everything worked.
int32_t hostGfxCreateTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                             HgTexture* out) {
    if (out) *out = 0;
    if (!gDevice || !out || w == 0 || h == 0 || !isColourFormat(format)) return trace(HGOP_CREATETEXTURE, HG_ERR_INVALIDCALL);
    if (w > hostGfxAdapter.caps.maxTextureWidth || h > hostGfxAdapter.caps.maxTextureHeight)
        return trace(HGOP_CREATETEXTURE, HG_ERR_INVALIDCALL, w, h);
    if ((usage & HG_USAGE_RENDERTARGET) &&
        (pool != HG_POOL_DEFAULT || !renderableFormat(format) || hostGfxFaults.renderTextureFails))
        return trace(HGOP_CREATETEXTURE, HG_ERR_INVALIDCALL, w, h);
    // A full chain halves the longer side down to 1: 256 x 64 takes eight halvings and so nine
    // levels.
    uint32_t full = 1;
    for (uint32_t s = w > h ? w : h; s > 1; s >>= 1) full++;
    // 0 asks for the full chain, and a larger request is cut to it.
    if (levels == 0 || levels > full) levels = full;
    if (levels > kHgMaxLevels) levels = kHgMaxLevels;
    int slot = -1;
    for (int i = 0; i < kTextures; i++)
        if (!gTextures[i].live) { slot = i; break; }
    if (slot < 0) return trace(HGOP_CREATETEXTURE, HG_E_OUTOFMEMORY, w, h);
    bool vidmem = pool == HG_POOL_DEFAULT;
    uint64_t total = 0;
    // The shorter side stops at 1 while the longer one goes on, so level 7 of 256 x 64 is 2 x 1.
    for (uint32_t l = 0; l < levels; l++) total += bytesOf(w >> l ? w >> l : 1, h >> l ? h >> l : 1, format);
    if (vidmem && !reserve(total)) return trace(HGOP_CREATETEXTURE, HG_ERR_OUTOFVIDEOMEMORY, w, h);
    // The reservation served only to test that the whole chain fits. Charging level by level lets
    // freeSurface return each level's own bytes later.
    if (vidmem) gVideoUsed -= total;  // each level's surface takes its own share below
    HgTextureRec& t = gTextures[slot];
    t = HgTextureRec{};
    t.live = true;
    t.width = w;
    t.height = h;
    t.format = format;
    t.levels = levels;
    t.usage = usage;
    t.pool = pool;
    // Opaque black until a palette is set.
    for (int i = 0; i < 256; i++) t.palette[i] = 0xff000000u;
    t.dirty = true;
    HgTexture id = HgTexture(slot + 1);
    for (uint32_t l = 0; l < levels; l++) {
        uint32_t lw = w >> l ? w >> l : 1, lh = h >> l ? h >> l : 1;
        if (vidmem) gVideoUsed += bytesOf(lw, lh, format);
        t.level[l] = newSurface(lw, lh, format, vidmem, id);
        if (!t.level[l]) {
            // The record is already live, so the normal release can free the levels made so far;
            // the entries still at 0 are skipped.
            hostGfxReleaseTexture(id);
            return trace(HGOP_CREATETEXTURE, HG_E_OUTOFMEMORY, w, h);
        }
    }
    *out = id;
    return trace(HGOP_CREATETEXTURE, HG_OK, w, h);
}

int32_t hostGfxCreateDepthStencil(uint32_t w, uint32_t h, uint32_t format, HgSurface* out) {
    if (out) *out = 0;
    if (!gDevice || !out || !isDepthFormat(format) || w == 0 || h == 0) return HG_ERR_INVALIDCALL;
    // A format can be a known depth format and still be missing from this adapter's list, which
    // gives a different error.
    if (!listed(hostGfxAdapter.depthFormats, 8, format)) return HG_ERR_NOTAVAILABLE;
    if (!reserve(bytesOf(w, h, format))) return HG_ERR_OUTOFVIDEOMEMORY;
    *out = newSurface(w, h, format, true, 0);
    // The bytes were reserved before the slot was sought, so they go back when no slot is free.
    if (!*out) {
        gVideoUsed -= bytesOf(w, h, format);
        return HG_E_OUTOFMEMORY;
    }
    return HG_OK;
}

void hostGfxReleaseTexture(HgTexture id) {
    HgTextureRec* t = tex(id);
    if (!t) return;
    trace(HGOP_RELEASE, HG_OK, id);
    for (uint32_t l = 0; l < t->levels; l++) freeSurface(t->level[l]);
    // One texture may be bound to several stages, so all of them are searched.
    for (HgTexture& bound : gState.texture)
        if (bound == id) bound = 0;
    *t = HgTextureRec{};
}

void hostGfxReleaseSurface(HgSurface s) {
    HgSurfaceRec* r = surf(s);
    // Texture levels go with their texture and the swap chain's surfaces with the device, so
    // requests to release those are ignored.
    if (r && r->owner == 0 && s != gBackBuffer && s != gAutoDepth) freeSurface(s);
}

HgSurface hostGfxTextureSurface(HgTexture id, uint32_t level) {
    HgTextureRec* t = tex(id);
    return (t && level < t->levels) ? t->level[level] : 0;
}

// Hands out a pointer into the level's own storage, in the texture's format, valid until the
// surface is freed. For block formats the pitch is the length of a row of blocks: a DXT1 level 10
// wide has 3 blocks of 8 bytes, 24.
int32_t hostGfxLockTexture(HgTexture id, uint32_t level, void** bits, uint32_t* pitch) {
    HgSurfaceRec* s = cpu(surf(hostGfxTextureSurface(id, level)));
    if (!s || s->locked || !bits || !pitch) return HG_ERR_INVALIDCALL;
    s->locked = true;
    if (s->raw.empty()) {
        *bits = s->argb.data();
        *pitch = s->width * 4;
    } else {
        *bits = s->raw.data();
        *pitch = hostGfxIsBlockFormat(s->format) ? ((s->width + 3) / 4) * (s->format == HG_FMT_DXT1 ? 8 : 16)
                                                 : s->width * hostGfxFormatBytes(s->format);
    }
    return HG_OK;
}

// The written bytes become a picture only here, so a change made under the lock is not expanded
// for drawing before the unlock.
int32_t hostGfxUnlockTexture(HgTexture id, uint32_t level) {
    HgTextureRec* t = tex(id);
    HgSurfaceRec* s = surf(hostGfxTextureSurface(id, level));
    if (!t || !s || !s->locked) return HG_ERR_INVALIDCALL;
    s->locked = false;
    t->dirty = true;
    expandLevel(*t, *s);
    return HG_OK;
}

int32_t hostGfxSetPalette(HgTexture id, const uint32_t argb[256]) {
    HgTextureRec* t = tex(id);
    if (!t || t->format != HG_FMT_P8 || !argb) return HG_ERR_INVALIDCALL;
    std::memcpy(t->palette, argb, sizeof t->palette);
    // Forgets which device palette was applied, so that the next draw with a current device
    // palette expands the levels again instead of keeping this one.
    t->shownPalette = 0;
    for (uint32_t l = 0; l < t->levels; l++)
        if (HgSurfaceRec* s = surf(t->level[l])) expandLevel(*t, *s);
    return HG_OK;
}

uint32_t hostGfxTextureLevels(HgTexture id) {
    HgTextureRec* t = tex(id);
    return t ? t->levels : 0;
}

int32_t hostGfxSetPaletteEntries(uint32_t number, const uint32_t argb[256]) {
    if (!gDevice || number >= kHgPalettes || !argb) return HG_ERR_INVALIDCALL;
    std::memcpy(gPalettes[number], argb, sizeof gPalettes[number]);
    gPaletteSet[number] = true;
    // Textures are not touched now. submit compares generations and expands a texture when it is
    // next drawn, so a palette that changes often costs nothing for textures not in use.
    gPaletteGeneration[number]++;
    return HG_OK;
}

int32_t hostGfxSetCurrentTexturePalette(uint32_t number) {
    if (!gDevice || number >= kHgPalettes || !gPaletteSet[number]) return HG_ERR_INVALIDCALL;
    gCurrentPalette = number;
    return HG_OK;
}

uint32_t hostGfxGetCurrentTexturePalette() { return gCurrentPalette; }

int hostGfxLiveTextures() {
    int n = 0;
    for (const HgTextureRec& t : gTextures) n += t.live;
    return n;
}
int hostGfxLiveImageSurfaces() {
    int n = 0;
    for (const HgSurfaceRec& s : gSurfaces) n += s.live && s.owner == 0 && !s.isDepth && !s.defaultPool;
    return n;
}
uint64_t hostGfxVideoMemoryUsed() { return gVideoUsed; }

bool hostGfxTextureInfo(HgTexture id, uint32_t* w, uint32_t* h, uint32_t* format) {
    HgTextureRec* t = tex(id);
    if (!t) return false;
    if (w) *w = t->width;
    if (h) *h = t->height;
    if (format) *format = t->format;
    return true;
}

HgSurface hostGfxBackBuffer() { return gBackBuffer; }
HgSurface hostGfxAutoDepth() { return gAutoDepth; }

// The depth surface may be 0 for none. Nothing changes unless the whole pair is acceptable.
int32_t hostGfxSetRenderTarget(HgSurface colour, HgSurface depth) {
    HgSurfaceRec* c = surf(colour);
    HgSurfaceRec* d = depth ? surf(depth) : nullptr;
    if (!gDevice || !c || c->isDepth || (depth && (!d || !d->isDepth))) return trace(HGOP_SETRENDERTARGET, HG_ERR_INVALIDCALL);
    // A texture level can be drawn to only if its texture was created for it.
    if (c->owner) {
        const HgTextureRec* t = tex(c->owner);
        if (!t || !(t->usage & HG_USAGE_RENDERTARGET)) return trace(HGOP_SETRENDERTARGET, HG_ERR_INVALIDCALL);
    }
    // The depth surface may be larger than the target, but not smaller in either direction, since
    // both are addressed by the same pixel positions.
    if (d && (d->width < c->width || d->height < c->height)) return trace(HGOP_SETRENDERTARGET, HG_ERR_INVALIDCALL);
    gState.rt = colour;
    gState.ds = depth;
    // A new target sets the viewport to its full size, so a caller wanting a smaller one must set
    // it after this call.
    gState.viewport = HostGfxViewport{0, 0, c->width, c->height, 0.0f, 1.0f};
    return trace(HGOP_SETRENDERTARGET, HG_OK, c->width, c->height);
}
HgSurface hostGfxGetRenderTarget() { return gState.rt; }
HgSurface hostGfxGetDepthSurface() { return gState.ds; }

bool hostGfxSurfaceSize(HgSurface id, uint32_t* w, uint32_t* h) {
    HgSurfaceRec* s = surf(id);
    if (!s) return false;
    if (w) *w = s->width;
    if (h) *h = s->height;
    return true;
}

bool hostGfxReadSurface(HgSurface id, uint32_t* out, size_t words) {
    HgSurfaceRec* s = cpu(surf(id));
    // words counts 32-bit pixels, not bytes; a 640 x 480 surface needs 307200.
    if (!s || s->isDepth || !out || words < s->argb.size()) return false;
    std::memcpy(out, s->argb.data(), s->argb.size() * 4);
    return true;
}

uint32_t hostGfxReadPixel(HgSurface id, uint32_t x, uint32_t y) {
    HgSurfaceRec* s = cpu(surf(id));
    if (!s || s->isDepth || x >= s->width || y >= s->height) return 0;
    return s->argb[size_t(y) * s->width + x];
}

uint8_t hostGfxReadStencil(HgSurface id, uint32_t x, uint32_t y) {
    HgSurfaceRec* s = cpu(surf(id));
    if (!s || !s->isDepth || x >= s->width || y >= s->height) return 0;
    return s->stencil[size_t(y) * s->width + x];
}

namespace {
// Shared by the four creation calls. Contents start as zeros, and a null out or a size of 0 is
// refused.
int32_t createBuffer(uint32_t bytes, bool index, uint32_t usage, uint32_t fvf, uint32_t pool, HgBuffer* out) {
    if (out) *out = 0;
    if (!gDevice || !out || bytes == 0 || pool > HG_POOL_SYSTEMMEM) return HG_ERR_INVALIDCALL;
    // A dynamic buffer is one the processor rewrites while the device draws: never managed.
    if ((usage & HG_USAGE_DYNAMIC) && pool == HG_POOL_MANAGED) return HG_ERR_INVALIDCALL;
    for (int i = 0; i < kBuffers; i++) {
        HgBufferRec& b = gBuffers[i];
        if (b.live) continue;
        b.live = true;
        b.isIndex = index;
        b.locked = false;
        b.usage = usage;
        b.fvf = fvf;
        b.pool = pool;
        b.data.assign(bytes, 0);
        *out = HgBuffer(i + 1);
        return HG_OK;
    }
    return HG_E_OUTOFMEMORY;
}
}  // namespace

int32_t hostGfxCreateVertexBuffer(uint32_t bytes, HgBuffer* out) {
    return createBuffer(bytes, false, 0, 0, HG_POOL_MANAGED, out);
}
int32_t hostGfxCreateIndexBuffer(uint32_t bytes, HgBuffer* out) { return createBuffer(bytes, true, 0, 0, HG_POOL_MANAGED, out); }
int32_t hostGfxCreateVertexBufferEx(uint32_t bytes, uint32_t usage, uint32_t fvf, uint32_t pool, HgBuffer* out) {
    return createBuffer(bytes, false, usage, fvf, pool, out);
}
int32_t hostGfxCreateIndexBufferEx(uint32_t bytes, uint32_t usage, uint32_t pool, HgBuffer* out) {
    return createBuffer(bytes, true, usage, 0, pool, out);
}

void hostGfxReleaseBuffer(HgBuffer id) {
    HgBufferRec* b = buf(id);
    if (!b) return;
    // The buffer can be bound as vertices, indices and in several streams at once, and every one
    // of these must go, because the slot's number may soon name another buffer.
    if (gState.vb == id) gState.vb = 0;
    if (gState.ib == id) gState.ib = 0;
    for (HgBuffer& s : gState.stream)
        if (s == id) s = 0;
    b->live = false;
    std::vector<uint8_t>().swap(b->data);
}

int32_t hostGfxLockBuffer(HgBuffer id, uint32_t offset, uint32_t bytes, void** out) {
    return hostGfxLockBufferEx(id, offset, bytes, 0, out);
}

// Returns a pointer straight into the buffer's bytes; one lock at a time. The flags are only
// checked against the usage: DISCARD leaves the old contents where they are.
int32_t hostGfxLockBufferEx(HgBuffer id, uint32_t offset, uint32_t bytes, uint32_t flags, void** out) {
    HgBufferRec* b = buf(id);
    if (out) *out = nullptr;
    if (!b || b->locked || !out) return HG_ERR_INVALIDCALL;
    if ((flags & (HG_LOCK_NOOVERWRITE | HG_LOCK_DISCARD)) && !(b->usage & HG_USAGE_DYNAMIC)) return HG_ERR_INVALIDCALL;
    if ((flags & HG_LOCK_READONLY) && (b->usage & HG_USAGE_WRITEONLY)) return HG_ERR_INVALIDCALL;
    if (hostGfxFaults.lockFailures > 0) {
        // Counted down only for a lock that passed the checks above, so requests that are wrong in
        // themselves do not use it up.
        hostGfxFaults.lockFailures--;
        return HG_ERR_INVALIDCALL;
    }
    // A size of 0 means the rest of the buffer: offset 40 of 100 gives 60. An offset beyond the
    // end gives 0 here and is refused by the next test.
    if (bytes == 0) bytes = uint32_t(b->data.size()) - (offset < b->data.size() ? offset : uint32_t(b->data.size()));
    if (uint64_t(offset) + bytes > b->data.size()) return HG_ERR_INVALIDCALL;
    b->locked = true;
    *out = b->data.data() + offset;
    return HG_OK;
}

int32_t hostGfxUnlockBuffer(HgBuffer id) {
    HgBufferRec* b = buf(id);
    if (!b || !b->locked) return HG_ERR_INVALIDCALL;
    b->locked = false;
    return HG_OK;
}

namespace {

// Vertices a primitive count needs, by primitive type.
uint64_t verticesFor(uint32_t type, uint32_t count) {
    // Works in 64 bits, because three times a large 32-bit count would wrap. An unknown type gives
    // 0, which drawable takes as a refusal.
    switch (type) {
        case HG_PT_POINTLIST: return count;
        case HG_PT_LINELIST: return uint64_t(count) * 2;
        case HG_PT_LINESTRIP: return uint64_t(count) + 1;
        case HG_PT_TRIANGLELIST: return uint64_t(count) * 3;
        case HG_PT_TRIANGLESTRIP:
        case HG_PT_TRIANGLEFAN: return uint64_t(count) + 2;
        default: return 0;
    }
}

uint32_t fvfStride(uint32_t fvf) {
    // Sums the parts a vertex format names: a position with its fourth value takes 16 bytes, a
    // plain one 12, a normal 12, a colour 4. Position, normal, diffuse and one texture coordinate
    // pair make 12 + 12 + 4 + 8 = 36.
    uint32_t n = (fvf & HG_FVF_XYZRHW) ? 16 : (fvf & HG_FVF_XYZ) ? 12 : 0;
    if (fvf & HG_FVF_NORMAL) n += 12;
    if (fvf & HG_FVF_DIFFUSE) n += 4;
    if (fvf & HG_FVF_SPECULAR) n += 4;
    // Bits 8 to 11 hold the number of texture coordinate sets, each counted as two floats.
    n += ((fvf >> 8) & 0xf) * 8;
    return n;
}

// A program's streams for a draw from vertex first: every stream it declares
// bound, wide enough, and holding vertexCount vertices from first (for stream
// 0 of a draw from the caller's memory, only the width counts).
bool programStreams(const HgProgramRec& p, uint32_t first, uint64_t vertexCount, HgDraw& d, const uint8_t* up,
                    uint32_t upStride) {
    for (int s = 0; s < kHgStreams; s++) {
        // Streams the program does not read need not be bound and stay null in the draw record.
        if (!(p.decl.streamsUsed & (1u << s))) continue;
        if (up) {
            // The caller's memory can supply stream 0 only, so a program that declares another
            // stream cannot be drawn this way.
            if (s != 0 || upStride < p.decl.streamBytes[0]) return false;
            d.streams[0] = up;
            d.streamStride[0] = upStride;
            continue;
        }
        HgBufferRec* b = buf(gState.stream[s]);
        uint32_t stride = gState.streamStride[s];
        if (!b || stride < p.decl.streamBytes[s]) return false;
        // The last vertex needed must end inside the buffer: first 10, 6 vertices and stride 32
        // need 512 bytes.
        if ((uint64_t(first) + vertexCount) * stride > b->data.size()) return false;
        d.streams[s] = b->data.data() + size_t(first) * stride;
        d.streamStride[s] = stride;
    }
    return true;
}

// The draw record of the current state; false when a program's streams do not fit.
bool prepare(HgDraw& d, uint32_t type, uint32_t count, const uint8_t* vertices, uint32_t vertexCount, uint32_t stride,
             const uint16_t* indices) {
    // Fills in what does not depend on the textures; submit adds those. The record points at the
    // live state block and buffers, so it serves for this one draw only.
    d = HgDraw{};
    d.state = &gState;
    d.type = type;
    d.primCount = count;
    d.vertices = vertices;
    d.vertexCount = vertexCount;
    d.stride = stride;
    d.fvf = gState.fvf;
    d.indices = indices;
    d.target = surf(gState.rt);
    d.depth = surf(gState.ds);
    // A missing target is the one failure here; a missing depth surface is allowed.
    return d.target != nullptr;
}

int32_t submit(HgDraw& d) {
    // Leaves before any texture work, so palettes are not expanded either while pixels are
    // discarded.
    if (gDiscardPixels) {
        gDiscardedDraws++;
        return HG_OK;
    }
    for (int i = 0; i < kHgStages; i++) {
        HgTextureRec* t = tex(gState.texture[i]);
        d.texture[i] = t;
        d.textureLevel0[i] = t ? surf(t->level[0]) : nullptr;
        d.textureLevelCount[i] = t ? t->levels : 0;
        // shownPalette holds the palette's number plus 1, because 0 means none shown yet: palette
        // 3 is stored as 4. A different number or a newer generation makes the levels out of date.
        // Without a current device palette the texture's own one stays in force.
        if (t && t->format == HG_FMT_P8 && gCurrentPalette < kHgPalettes &&
            (t->shownPalette != gCurrentPalette + 1 || t->shownGeneration != gPaletteGeneration[gCurrentPalette])) {
            // Drawn through the current device palette: expand the levels with it once per change.
            std::memcpy(t->palette, gPalettes[gCurrentPalette], sizeof t->palette);
            for (uint32_t l = 0; l < t->levels; l++)
                if (HgSurfaceRec* s = surf(t->level[l])) expandLevel(*t, *s);
            t->shownPalette = gCurrentPalette + 1;
            t->shownGeneration = gPaletteGeneration[gCurrentPalette];
        }
        // Looked up afresh for every draw, as the handles in the texture record are not pointers.
        for (uint32_t l = 0; l < d.textureLevelCount[i]; l++) d.textureLevels[i][l] = surf(t->level[l]);
    }
    gOps->draw(d);
    return HG_OK;
}

// The tests all draws share: an open scene, at least one primitive of a known type, and vertices
// that can be read. With a program, widths are left to programStreams, which knows each stream.
bool drawable(uint32_t type, uint32_t count, uint32_t stride) {
    if (!gDevice || !gInScene || count == 0 || verticesFor(type, count) == 0) return false;
    if (hostGfxIsVertexShaderHandle(gState.fvf)) return program(gState.fvf) != nullptr;
    return stride >= fvfStride(gState.fvf) && fvfStride(gState.fvf) > 0;
}

}  // namespace

// A program handle takes its vertices from the declared streams, a vertex format from stream 0
// alone. Either way the range is checked before a pointer is formed, and a refused draw is traced
// with its type and count.
int32_t hostGfxDrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t count) {
    HgProgramRec* prog = program(gState.fvf);
    HgBufferRec* vb = buf(gState.vb);
    if ((!vb && !prog) || !drawable(type, count, gState.stride)) return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
    uint64_t n = verticesFor(type, count);
    HgDraw d;
    if (prog) {
        if (!prepare(d, type, count, nullptr, uint32_t(n), 0, nullptr) || !programStreams(*prog, startVertex, n, d, nullptr, 0))
            return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
        d.program = prog;
        // Stream 0 is repeated in vertices and stride, so both views of the draw record agree.
        d.vertices = d.streams[0];
        d.stride = d.streamStride[0];
        return trace(HGOP_DRAW, submit(d), type, count);
    }
    // Start and vertex count are checked as one range: start 4 with two listed triangles needs 10
    // vertices of the current stride.
    if ((uint64_t(startVertex) + n) * gState.stride > vb->data.size()) return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
    if (!prepare(d, type, count, vb->data.data() + size_t(startVertex) * gState.stride, uint32_t(n), gState.stride, nullptr))
        return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
    return trace(HGOP_DRAW, submit(d), type, count);
}

int32_t hostGfxDrawIndexedPrimitive(uint32_t type, uint32_t minIndex, uint32_t numVertices, uint32_t startIndex,
                                    uint32_t count) {
    HgProgramRec* prog = program(gState.fvf);
    HgBufferRec* vb = buf(gState.vb);
    HgBufferRec* ib = buf(gState.ib);
    if ((!vb && !prog) || !ib || !drawable(type, count, gState.stride))
        return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
    uint64_t n = verticesFor(type, count);
    // Indices are 16 bits wide, hence two bytes each. This must hold before the loop below reads
    // them.
    if ((uint64_t(startIndex) + n) * 2 > ib->data.size()) return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
    const uint16_t* idx = reinterpret_cast<const uint16_t*>(ib->data.data()) + startIndex;
    // Every index, with the base vertex, must land inside the vertex buffer and the stated range.
    uint64_t vbVerts = prog ? UINT64_MAX : vb->data.size() / gState.stride;
    uint32_t top = 0;
    for (uint64_t i = 0; i < n; i++) {
        uint64_t v = uint64_t(gState.baseVertex) + idx[i];
        // The stated range applies to the raw index, before the base vertex is added; the buffer
        // limit applies to the sum. One bad index refuses the whole draw.
        if (idx[i] < minIndex || idx[i] >= uint64_t(minIndex) + numVertices || v >= vbVerts)
            return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
        // Becomes one more than the highest index, which is the number of vertices to be present:
        // indices 4, 7 and 5 give 8.
        if (idx[i] >= top) top = idx[i] + 1u;
    }
    HgDraw d;
    if (prog) {
        // Each declared stream must hold every vertex an index names.
        if (!prepare(d, type, count, nullptr, top, 0, idx) || !programStreams(*prog, gState.baseVertex, top, d, nullptr, 0))
            return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
        d.program = prog;
        d.vertices = d.streams[0];
        d.stride = d.streamStride[0];
        return trace(HGOP_DRAW, submit(d), type, count);
    }
    // The pointer moves to the base vertex, so a back end uses the indices as they are. The
    // subtraction cannot go below 0, since the loop found at least one vertex at or after the base
    // inside the buffer.
    if (!prepare(d, type, count, vb->data.data() + size_t(gState.baseVertex) * gState.stride,
                 uint32_t(vbVerts - gState.baseVertex), gState.stride, idx))
        return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
    return trace(HGOP_DRAW, submit(d), type, count);
}

// Draws from the caller's memory without touching the bound buffers. The length of that memory is
// not known here, so the caller answers for it holding count primitives of stride-sized vertices.
int32_t hostGfxDrawPrimitiveUP(uint32_t type, uint32_t count, const void* vertices, uint32_t stride) {
    if (!vertices || !drawable(type, count, stride)) return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
    uint64_t n = verticesFor(type, count);
    HgDraw d;
    const uint8_t* v = static_cast<const uint8_t*>(vertices);
    if (!prepare(d, type, count, v, uint32_t(n), stride, nullptr)) return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
    if (HgProgramRec* prog = program(gState.fvf)) {
        if (!programStreams(*prog, 0, n, d, v, stride)) return trace(HGOP_DRAW, HG_ERR_INVALIDCALL, type, count);
        d.program = prog;
    }
    return trace(HGOP_DRAW, submit(d), type, count);
}

// --- image surfaces ---

int32_t hostGfxCreateImageSurface(uint32_t w, uint32_t h, uint32_t format, HgSurface* out) {
    if (out) *out = 0;
    // The byte count is 0 for block formats, which excludes them. Paletted surfaces are refused
    // because a stand-alone surface has no palette.
    if (!gDevice || !out || w == 0 || h == 0 || hostGfxFormatBytes(format) == 0 || format == HG_FMT_P8)
        return HG_ERR_INVALIDCALL;
    if (hostGfxFaults.imageSurfaceFails) return HG_E_OUTOFMEMORY;
    *out = newSurface(w, h, format, false, 0);
    return *out ? HG_OK : HG_E_OUTOFMEMORY;
}

namespace {
// Surfaces that may be locked on their own: stand-alone colour surfaces outside the default pool,
// plus render targets created as lockable. Texture levels go through hostGfxLockTexture.
HgSurfaceRec* imageSurface(HgSurface id) {
    HgSurfaceRec* s = surf(id);
    return (s && s->owner == 0 && !s->isDepth && (!s->defaultPool || s->lockable)) ? s : nullptr;
}
// The picture of a surface written as bytes, expanded for drawing and reading.
void expandSurface(HgSurfaceRec& s) {
    // A level needs its texture's palette for the conversion; a stand-alone surface gets an empty
    // record in its place.
    if (s.owner) {
        if (const HgTextureRec* t = tex(s.owner)) expandLevel(*t, s);
        return;
    }
    HgTextureRec none{};
    expandLevel(none, s);
}
}  // namespace

int32_t hostGfxLockSurface(HgSurface id, void** bits, uint32_t* pitch) {
    // A lockable render target may have been drawn to by the back end, so its pixels are fetched
    // before the pointer is handed out.
    HgSurfaceRec* s = cpu(imageSurface(id));
    if (!s || s->locked || !bits || !pitch || hostGfxFaults.surfaceLockFails) return HG_ERR_INVALIDCALL;
    s->locked = true;
    if (s->raw.empty()) {
        *bits = s->argb.data();
        *pitch = s->width * 4;
    } else {
        *bits = s->raw.data();
        *pitch = s->width * hostGfxFormatBytes(s->format);
    }
    return HG_OK;
}

int32_t hostGfxUnlockSurface(HgSurface id) {
    HgSurfaceRec* s = imageSurface(id);
    if (!s || !s->locked) return HG_ERR_INVALIDCALL;
    s->locked = false;
    expandSurface(*s);
    touched(s);
    return HG_OK;
}

// Copies the whole source to the top left corner of the destination, which may be larger. Formats
// must be equal, since bytes are copied without conversion, and neither surface may be locked.
int32_t hostGfxCopyRects(HgSurface src, HgSurface dst) {
    HgSurfaceRec* a = cpu(surf(src));
    // The destination is pulled too: where it is larger than the source, the pixels outside the
    // copied part must be the current ones.
    HgSurfaceRec* b = cpu(surf(dst));
    if (!a || !b || a == b || a->isDepth || b->isDepth || a->locked || b->locked || a->format != b->format ||
        hostGfxIsBlockFormat(a->format) || a->width > b->width || a->height > b->height)
        return HG_ERR_INVALIDCALL;
    bool bytes = !a->raw.empty();
    uint32_t bpp = bytes ? hostGfxFormatBytes(a->format) : 4;
    const uint8_t* from = bytes ? a->raw.data() : reinterpret_cast<const uint8_t*>(a->argb.data());
    uint8_t* to = bytes ? b->raw.data() : reinterpret_cast<uint8_t*>(b->argb.data());
    // Goes row by row because the two widths may differ, and with them the distance between rows.
    for (uint32_t y = 0; y < a->height; y++)
        std::memcpy(to + size_t(y) * b->width * bpp, from + size_t(y) * a->width * bpp, size_t(a->width) * bpp);
    // The copy wrote the stored bytes only, so the picture used for drawing has to be made from
    // them again.
    expandSurface(*b);
    touched(b);
    // A level that received pixels makes its whole texture count as changed.
    if (HgTextureRec* t = tex(b->owner)) t->dirty = true;
    return HG_OK;
}

int32_t hostGfxCreateRenderTarget(uint32_t w, uint32_t h, uint32_t format, uint32_t multiSample, bool lockable,
                                  HgSurface* out) {
    if (out) *out = 0;
    // Multisampling is not offered, so a request other than 0 is refused.
    if (!gDevice || !out || w == 0 || h == 0 || multiSample != 0 || !renderableFormat(format)) return HG_ERR_INVALIDCALL;
    if (w > hostGfxAdapter.caps.maxTextureWidth || h > hostGfxAdapter.caps.maxTextureHeight) return HG_ERR_INVALIDCALL;
    if (!reserve(bytesOf(w, h, format))) return HG_ERR_OUTOFVIDEOMEMORY;
    HgSurface s = newSurface(w, h, format, true, 0);
    if (!s) {
        gVideoUsed -= bytesOf(w, h, format);
        return HG_E_OUTOFMEMORY;
    }
    // newSurface clears the flag, so it is set afterwards; it is what lets imageSurface accept a
    // default-pool surface.
    gSurfaces[s - 1].lockable = lockable;
    *out = s;
    return HG_OK;
}

// Copies from a system-memory texture to one the device draws from, level by level. Both need the
// same format and size, but may differ in their number of levels.
int32_t hostGfxUpdateTexture(HgTexture srcId, HgTexture dstId) {
    HgTextureRec* a = tex(srcId);
    HgTextureRec* b = tex(dstId);
    if (!a || !b || a == b || a->pool != HG_POOL_SYSTEMMEM || b->pool == HG_POOL_SYSTEMMEM || a->format != b->format ||
        a->width != b->width || a->height != b->height)
        return HG_ERR_INVALIDCALL;
    // An unchanged source is a success without work. The mark belongs to the source, not to the
    // pair: after one update a second destination receives nothing until the source changes again.
    if (!a->dirty) return HG_OK;
    uint32_t levels = a->levels < b->levels ? a->levels : b->levels;
    for (uint32_t l = 0; l < levels; l++)
        if (int32_t r = hostGfxCopyRects(a->level[l], b->level[l]); r != HG_OK) return r;
    // Cleared only after every level went across, so a failed copy is tried in full the next time.
    a->dirty = false;
    return HG_OK;
}

int32_t hostGfxAddDirtyRect(HgTexture id, const int32_t*) {
    HgTextureRec* t = tex(id);
    if (!t) return HG_ERR_INVALIDCALL;
    t->dirty = true;  // the whole texture goes at the next update, whatever the rectangle
    return HG_OK;
}

int32_t hostGfxGetLevelDesc(HgTexture id, uint32_t level, HostGfxLevelDesc* out) {
    HgTextureRec* t = tex(id);
    HgSurfaceRec* s = surf(hostGfxTextureSurface(id, level));
    if (!t || !s || !out) return HG_ERR_INVALIDCALL;
    *out = HostGfxLevelDesc{t->format, t->usage, t->pool, s->width, s->height};
    return HG_OK;
}

// Finds a level's number by searching the owner's list, as the surface record keeps the texture
// but not the level. False for stand-alone surfaces, with the outputs left alone.
bool hostGfxSurfaceOwner(HgSurface id, HgTexture* texture, uint32_t* level) {
    HgSurfaceRec* s = surf(id);
    HgTextureRec* t = s ? tex(s->owner) : nullptr;
    if (!t || !texture || !level) return false;
    for (uint32_t l = 0; l < t->levels; l++)
        if (t->level[l] == id) {
            *texture = s->owner;
            *level = l;
            return true;
        }
    return false;
}

bool hostGfxSurfaceInfo(HgSurface id, uint32_t* w, uint32_t* h, uint32_t* format) {
    HgSurfaceRec* s = surf(id);
    if (!s) return false;
    if (w) *w = s->width;
    if (h) *h = s->height;
    if (format) *format = s->format;
    return true;
}

int32_t hostGfxCheckTextureRequirements(uint32_t* w, uint32_t* h, uint32_t* levels, uint32_t, uint32_t* format,
                                        uint32_t) {
    const uint32_t maxW = hostGfxAdapter.caps.maxTextureWidth, maxH = hostGfxAdapter.caps.maxTextureHeight;
    // Rounds a side up to a power of two and cuts it to the limit: 100 becomes 128, 3000 becomes
    // 2048 under a limit of 2048, and 0 becomes 1. A null pointer means the caller does not ask
    // about that side.
    auto fit = [](uint32_t* side, uint32_t most) {
        if (!side) return;
        uint32_t p = 1;
        while (p < *side && p < most) p <<= 1;
        *side = p > most ? most : p;
    };
    // An adapter record that states no limit is taken as 2048.
    fit(w, maxW ? maxW : 2048);
    fit(h, maxH ? maxH : 2048);
    if (levels && *levels == 0) *levels = 1;
    // Formats that cannot be used as they are, the paletted one among them, are replaced by
    // A8R8G8B8; the call corrects the values and does not fail.
    if (format && (!isColourFormat(*format) || *format == HG_FMT_P8)) *format = HG_FMT_A8R8G8B8;
    return HG_OK;
}
