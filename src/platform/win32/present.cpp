// Frame pacing and presentation: the present step, the frame limiter, frame
// skipping, the screen layer's start and stop and the per-frame defaults.
#include "platform/win32/present.h"

#include <cstring>
#include <mutex>

#include "platform/host/window.h"

#include "platform/host/gfx/device.h"
#include "platform/host/system.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "render/fade.h"
#include "render/renderer.h"

bool pcPacingEnabled = true;
bool pcFrameSkipHeld = false;
bool pcPictureSeen = true;
bool pcNoPerfCounter;
PacingState pcPacing;

namespace {

// A short name for the shared pcPacing, not a copy.
PacingState& P = pcPacing;

constexpr uint64_t kCounterFreq = 1000000000ull;  // the host clock counts nanoseconds

// Nanoseconds with the counter, milliseconds without; the stored due times are in the same unit.
uint64_t nowUnits() { return P.hasCounter ? hostTicksNs() : hostTicksNs() / 1000000u; }

void setDefaults() {
    P = PacingState{};
    P.presentInterval = 1;
    P.frameStep = 1;
    P.limiterFrames = 1;
    P.periodsLast = 1;
    P.clearColor[3] = 255;
}

// Sets the defaults before main runs. pcPacing is defined earlier in this file, so it is already
// initialised here.
struct PacingInit {
    PacingInit() { setDefaults(); }
} gPacingInit;

}  // namespace

void pcPacingReset() {
    // This also clears hasCounter, so pcLimiterInit has to run again before the limiter can use
    // the nanosecond clock. pcPacingEnabled and pcPictureSeen keep their values.
    setDefaults();
    pcNoPerfCounter = false;
    pcFrameSkipHeld = false;
    pcControllerArrivalsReset();
}

void pcSetFrameStep(uint32_t step) { P.frameStep = step; }
uint32_t pcGetFrameStep() { return P.frameStep; }
void pcSetPresentInterval(uint32_t n) {
    P.presentInterval = n;
    // The limiter follows the interval at once; pcSetLimiterFrames can override it until pcPresent
    // puts the interval back.
    P.limiterFrames = n;
}
uint32_t pcGetPresentInterval() { return P.presentInterval; }
void pcSetLimiterFrames(uint32_t n) { P.limiterFrames = n; }
uint32_t pcGetPeriodsLast() { return P.periodsLast; }

void pcSkipNextPresent() {
    P.skipNext = 1;
    // Models and effects stay off while the skipped frame is processed; pcPresent turns them on
    // again.
    P.drawSuspended = true;
    grModelDrawSetDisabled(1);
    pcSetEffectSkip(1);
}

void pcLimiterInit() {
    if (!pcNoPerfCounter) {
        P.hasCounter = 1;
        P.counterFreq = kCounterFreq;
        // The first period is measured from this moment.
        P.counterDue = hostTicksNs();
        P.counterRest = 0;
    } else {
        P.hasCounter = 0;
        // The fallback counts whole milliseconds, so it asks for a 1 ms timer.
        hostTimerBeginPeriod(1);
        P.tickDue = uint32_t(hostTicksNs() / 1000000u);
        P.tickRest = 0;
    }
}

// Waits until at least n refresh periods have passed since the last due time. Periods already
// missed are stepped over without waiting, and their count lands in periodsLast, which
// pcFrameSkipDecide reads as lateness. At 60 Hz and n = 1, a frame 40 ms behind passes two missed
// periods, waits about 10 ms for the third and reports 3.
void pcFrameLimiter() {
    if (!pcPacingEnabled) {  // headless runs go as fast as they can
        P.periodsLast = 1;
        P.periodsTotal += 1;
        return;
    }
    uint32_t n = P.limiterFrames;
    uint32_t rate = uint32_t(pcGetRefreshRate());
    bool unforced = false;
    if (n == 0) {
        // periodsLast keeps its earlier value on this path.
        if (pcIsFullScreen() || rate == 0) return;  // the display's vertical sync paces
        n = 1;
        unforced = true;
    }
    if (rate == 0) rate = 60;
    // Limits the wait to one second's worth of periods.
    if (n > rate) n = rate;
    uint64_t perSecond = P.hasCounter ? P.counterFreq : 1000;
    uint64_t due = P.hasCounter ? P.counterDue : P.tickDue;
    uint64_t rest = P.hasCounter ? P.counterRest : P.tickRest;
    uint32_t i = 0, waits = 0;
    for (;; i++) {
        if (i >= n && waits > 0) break;
        // An unforced window that is late does not catch up: the schedule restarts from now and
        // one period is reported.
        if (unforced && i >= n) {
            due = nowUnits();
            rest = 0;
            break;
        }
        // One period on without drift: the remainder carries what 1/rate leaves over.
        rest += perSecond;
        // At 60 Hz in nanoseconds the steps are 16666666, 16666667 and 16666667, which add up to
        // exactly 50 ms.
        due += rest / rate;
        rest %= rate;
        uint64_t now = nowUnits();
        if (now >= due) continue;
        waits++;
        uint64_t ms = (due - now) * 1000 / perSecond;  // 64-bit: ticks times 1000
        // Sleeps one millisecond short of the whole milliseconds left, then polls up to the due
        // time, since a sleep may overrun. With 10.5 ms to go it sleeps 9.
        if (ms > 2) hostSleepMs(uint32_t((ms < 1000 ? ms : 1000) - 1));
        while (nowUnits() < due) hostSleepMs(0);
    }
    if (P.hasCounter) {
        P.counterDue = due;
        P.counterRest = rest;
    } else {
        P.tickDue = uint32_t(due);
        P.tickRest = uint32_t(rest);
    }
    P.periodsLast = i;
    P.periodsTotal += i;
}

void pcPresent(int) {
    // Effects are closed before the picture is presented, and reopened below for the next frame.
    pcEffectsFinish();
    // A skipped frame presents nothing and only lifts the suspension set by pcSkipNextPresent.
    if (P.skipNext) {
        P.skipNext = 0;
        P.drawSuspended = false;
        grModelDrawSetDisabled(0);
        pcSetEffectSkip(0);
    } else {
        pcPresentDevice();
    }
    // Without a ready device no new frame is opened, and a limiter override stays in force.
    if (!pcDeviceReady()) return;
    pcResetRenderStates();
    pcEffectsBegin();
    P.limiterFrames = P.presentInterval;
    pcSetRefreshRate(0);
}

// Skips frames after the limiter reports lateness, at most three in a row. Three late periods skip
// this frame and set skipRun to 2; the next call skips again and leaves 1; the call after that
// clears it and lets a frame be drawn.
void pcFrameSkipDecide(int32_t* skipRun) {
    if (!skipRun || !pcDeviceReady()) return;
    // Nothing is skipped during a flash, and a run in progress is kept as it stands.
    if (P.flashLevel != 0.0f) return;
    if (P.presentInterval > 1 || pcFrameSkipHeld) {
        *skipRun = 0;
        return;
    }
    if (*skipRun > 1) {
        pcSkipNextPresent();
        (*skipRun)--;
        return;
    }
    // The frame that ends a run is drawn however late it is, so skipping cannot go on without a
    // picture.
    if (*skipRun == 1) {
        *skipRun = 0;
        return;
    }
    uint32_t late = P.periodsLast;
    if (late <= 1) return;
    pcSkipNextPresent();
    *skipRun = int32_t(late < 3 ? late : 3) - 1;
}

void pcSetClearColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    P.clearColor[0] = r;
    P.clearColor[1] = g;
    P.clearColor[2] = b;
    P.clearColor[3] = a;
}

void pcClearScreen() {
    uint32_t flags = HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER;
    if (pcHasStencil()) {
        hostGfxSetRenderState(HG_RS_STENCILENABLE, 1);
        hostGfxSetRenderState(HG_RS_STENCILFUNC, HG_CMP_ALWAYS);
        hostGfxSetRenderState(HG_RS_STENCILWRITEMASK, 0xffffffffu);
        hostGfxSetRenderState(HG_RS_STENCILPASS, HG_STENCILOP_ZERO);
        flags |= HG_CLEAR_STENCIL;
    }
    // Packed as alpha, red, green, blue with alpha fixed at 255: 16, 32, 48 gives 0xff102030.
    uint32_t colour = 255u << 24 | uint32_t(P.clearColor[0]) << 16 | uint32_t(P.clearColor[1]) << 8 | P.clearColor[2];
    hostGfxClear(flags, colour, 1.0f, 0);
}

// Puts the material, render states and four texture stages back to known values, so what one frame
// or effect left behind does not reach the next. Blending and dithering are not in the tables;
// pcApplyFrameRenderStates sets those.
void pcResetRenderStates() {
    HostGfxMaterial m{};
    m.diffuse[0] = m.diffuse[1] = m.diffuse[2] = m.diffuse[3] = 1.0f;
    m.ambient[3] = 1.0f;
    m.specular[0] = m.specular[1] = m.specular[2] = m.specular[3] = 1.0f;
    hostGfxSetMaterial(&m);
    struct State {
        uint32_t state, value;
    };
    static const State kStates[] = {
        {HG_RS_ZENABLE, 1},         {HG_RS_ZWRITEENABLE, 1},        {HG_RS_ALPHATESTENABLE, 0},
        {HG_RS_CULLMODE, HG_CULL_NONE}, {HG_RS_ZFUNC, HG_CMP_LESSEQUAL}, {HG_RS_FOGENABLE, 0},
        {HG_RS_SPECULARENABLE, 0},  {HG_RS_ZBIAS, 0},               {HG_RS_STENCILENABLE, 0},
        {HG_RS_LIGHTING, 0},        {HG_RS_AMBIENT, 0},             {HG_RS_VERTEXBLEND, 0},
        {HG_RS_COLORWRITEENABLE, 15}, {HG_RS_BLENDOP, HG_BLENDOP_ADD},
    };
    for (const State& s : kStates) hostGfxSetRenderState(s.state, s.value);
    static const State kStage[] = {
        {HG_TSS_TEXCOORDINDEX, 0},           {HG_TSS_TEXTURETRANSFORMFLAGS, 0}, {HG_TSS_ADDRESSU, HG_TADDRESS_WRAP},
        {HG_TSS_ADDRESSV, HG_TADDRESS_WRAP}, {HG_TSS_ADDRESSW, HG_TADDRESS_WRAP}, {HG_TSS_MAGFILTER, HG_TEXF_LINEAR},
        {HG_TSS_MINFILTER, HG_TEXF_LINEAR},  {HG_TSS_MIPFILTER, HG_TEXF_LINEAR}, {HG_TSS_MIPMAPLODBIAS, 0},
        {HG_TSS_MAXMIPLEVEL, 0},             {HG_TSS_MAXANISOTROPY, 1},
    };
    for (uint32_t stage = 0; stage < 4; stage++)
        for (const State& s : kStage) hostGfxSetTextureStageState(stage, s.state, s.value);
}

void pcApplyFrameRenderStates(bool dither) {
    hostGfxSetRenderState(HG_RS_DITHERENABLE, dither ? 1 : 0);
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
    hostGfxSetRenderState(HG_RS_ZENABLE, 1);
    hostGfxSetRenderState(HG_RS_LIGHTING, 0);
    hostGfxSetRenderState(HG_RS_SPECULARENABLE, 0);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_AMBIENT, 0);
}

int pcScreenStart() {
    if (P.started) return 0;
    P.started = true;
    P.presentInterval = 1;
    pcSetBackBufferSize(640, 480);
    // The viewport, render states and effects below all need the device, so it is created first.
    if (pcCreateDevice() != 0) return 1;
    HostGfxViewport vp{0, 0, pcGetRenderWidth(), pcGetRenderHeight(), 0.0f, 1.0f};
    hostGfxSetViewport(&vp);
    // The renderer's view: the render size first, then the console's 512 x 448
    // screen with its 512 x 384 picture rectangle for 2D layout.
    grViewSetScreenSize(int(pcGetRenderWidth()), int(pcGetRenderHeight()));
    grViewSetViewport(0.0f, 0.0f, float(pcGetRenderWidth()), float(pcGetRenderHeight()));
    grViewSetAspect(1.3333334f);  // 4:3 whatever the render size
    // Fog reaches full strength at 13000, the same distance as the far clip plane.
    grViewSetFogRange(1000.0f, 13000.0f);
    grViewSetFogColour(0.0f, 1.0f, 0.0f);
    grViewSetNearClip(32.0f);
    grViewSetFarClip(13000.0f);
    grViewSetScreenSize(pcGetVirtualWidth(), pcGetVirtualHeight());
    grViewSetViewport(0.0f, 0.0f, 512.0f, 384.0f);
    grProbeTexFactor();
    pcResetRenderStates();
    pcClearScreen();
    grFadeInit();
    pcEffectsInit();
    // Opens effects for the first frame; later frames get this from pcPresent.
    pcEffectsBegin();
    return 0;
}

void pcScreenStop() {
    // Effects go before the device they were set up on.
    pcEffectsRelease();
    pcReleaseDevice();
    P.started = false;
}

void pcSetFlashLevel(float level) {
    P.flashLevel = level;
    // The level becomes the alpha of a white overlay: 0.5 gives 127 and 0x7fffffff. Levels above 1
    // are capped in the colour only, and flashLevel keeps the value given.
    int32_t c = int32_t(level * 255.0f);
    if (c > 255) c = 255;
    if (c > 0) {
        P.flashColour = uint32_t(c) << 24 | 0xffffffu;
        pcFlashSet(P.flashColour, true);
    } else {
        pcFlashSet(0, false);
    }
}
float pcGetFlashLevel() { return P.flashLevel; }

void pcSetArrowCursor(int cursor) { P.arrowCursor = cursor; }

// Called on display mode changes; full screen selects cursor 0, a window the arrow.
void pcSetCursorShown(void*, int windowed) { P.currentCursor = windowed ? P.arrowCursor : 0; }

namespace {

std::mutex gArrivalLock;  // the device-change message can come inside any message pump
PcControllerArrival gArrivals[kPcArrivals];
int gArrivalCount;

// The window subclass: full-screen frame answers, the cursor, a fixed size,
// and controller arrivals; everything else goes to the window's own procedure.
intptr_t subclassProc(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    HostWndProc old = P.oldWindowProc;
    // Until a device exists every message goes straight to the window's own procedure.
    if (!pcDisplay.device) return hostCallWindowProc(old, window, message, wParam, lParam);
    switch (message) {
        case HMSG_NCHITTEST:
            if (pcIsFullScreen()) return HHT_CLIENT;
            break;
        case HMSG_NCACTIVATE:
            if (pcIsFullScreen()) return 0;
            break;
        case HMSG_SETCURSOR:
            // The low word of lParam is the hit-test code; returning 1 tells the system the cursor
            // is handled.
            if ((lParam & 0xffff) == HHT_CLIENT) {
                P.cursorSet = P.currentCursor;
                return 1;
            }
            break;
        case HMSG_GETMINMAXINFO:
            if (auto* info = reinterpret_cast<HostMinMaxInfo*>(lParam)) {
                // Equal minimum and maximum sizes keep the user from resizing the window.
                info->minTrackWidth = info->maxTrackWidth = int32_t(pcGetRenderWidth());
                info->minTrackHeight = info->maxTrackHeight = int32_t(pcGetRenderHeight());
            }
            return 0;
        case HMSG_WINDOWPOSCHANGING:
            return 0;
        case HMSG_DEVICECHANGE: {
            auto* b = reinterpret_cast<const HostDeviceBroadcast*>(lParam);
            // The header's device type is checked before name is read, because other broadcast
            // types have a different layout.
            if (wParam != HDBT_DEVICEARRIVAL || !b || b->deviceType != HDBT_DEVTYP_DEVICEINTERFACE) break;
            {
                std::lock_guard<std::mutex> hold(gArrivalLock);
                // Once the list is full, further arrivals are not stored but still set
                // deviceChanged.
                if (gArrivalCount < kPcArrivals) {
                    PcControllerArrival& a = gArrivals[gArrivalCount++];
                    std::memcpy(a.name, b->name, sizeof a.name);
                    // The copy may cut a longer name, so the end is written explicitly.
                    a.name[sizeof a.name - 1] = 0;
                    a.deviceType = b->deviceType;
                }
            }
            pcDisplay.deviceChanged = true;
            return 1;
        }
        default:
            break;
    }
    return hostCallWindowProc(old, window, message, wParam, lParam);
}

}  // namespace

void pcWatchControllers() {
    if (P.watching) return;
    P.watching = true;
    HostWindow* window = pcDisplay.window;
    // Installed once and kept through pcUnwatchControllers. A second installation would store
    // subclassProc as its own old procedure, and forwarding would then call itself without end.
    if (window && !P.subclassed) {
        P.oldWindowProc = hostSetWindowProc(window, subclassProc);
        P.subclassed = true;
    }
    grOnDisplayModeAdd(pcSetCursorShown, nullptr);
    P.currentCursor = pcIsFullScreen() ? 0 : P.arrowCursor;
    P.deviceNotify = hostRegisterDeviceNotification(window);
}

void pcUnwatchControllers() {
    if (P.deviceNotify) hostUnregisterDeviceNotification(P.deviceNotify);
    // Zero means no registration, so a repeated call does not unregister twice.
    P.deviceNotify = 0;
    P.watching = false;
}

int pcControllerArrivalCount() {
    std::lock_guard<std::mutex> hold(gArrivalLock);
    return gArrivalCount;
}

PcControllerArrival pcControllerArrival(int index) {
    std::lock_guard<std::mutex> hold(gArrivalLock);
    // Returns a copy made under the lock; an index out of range gives an empty record.
    return index >= 0 && index < gArrivalCount ? gArrivals[index] : PcControllerArrival{};
}

void pcControllerArrivalsReset() {
    std::lock_guard<std::mutex> hold(gArrivalLock);
    gArrivalCount = 0;
}
