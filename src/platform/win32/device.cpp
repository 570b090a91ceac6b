// The game's one 3D device: formats, creation, present, window modes and
// lost-device recovery. Runs on the main thread.
#include "platform/win32/device.h"

#include <cstring>

#include "platform/host/system.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "render/renderer.h"

DisplayDeviceState pcDisplay;

namespace {

// A reference, not a copy: assigning a fresh DisplayDeviceState to D resets pcDisplay itself.
DisplayDeviceState& D = pcDisplay;

// The order is the preference: both format choosers return the first listed format that the device
// accepts.
const uint32_t kBackBufferPrefs[] = {HG_FMT_A8R8G8B8, HG_FMT_A1R5G5B5, HG_FMT_A4R4G4B4, HG_FMT_X8R8G8B8,
                                     HG_FMT_X1R5G5B5, HG_FMT_X4R4G4B4, HG_FMT_R5G6B5};
// The three formats with stencil bits come first, so one without stencil is chosen only when none
// of those is accepted.
const uint32_t kDepthPrefs[] = {HG_FMT_D24S8, HG_FMT_D24X4S4, HG_FMT_D15S1, HG_FMT_D24X8, HG_FMT_D32, HG_FMT_D16};
constexpr uint32_t kStylePopupVisible = 0x90000000u;

bool inBackBufferList(uint32_t f) {
    for (int i = 0; i < D.backBufferFormatCount; i++)
        if (D.backBufferFormats[i] == f) return true;
    return false;
}

// Does nothing in full screen, so the position and style of the last windowed state survive until
// the game returns to a window.
void saveWindowPlacement() {
    if (D.fullScreen) return;
    HostRect r;
    if (hostGetWindowRect(D.window, &r)) {
        D.savedLeft = r.left;
        D.savedTop = r.top;
    } else {
        D.savedLeft = D.savedTop = 0;
    }
    D.savedStyle = hostWindowStyle(D.window);
    D.savedExStyle = hostWindowExStyle(D.window);
}

// Reads back what the device was really given, because creation and reset may alter the
// parameters. Call it only after one of them has succeeded.
void notePresentParams() {
    D.backBufferCount = D.present.backBufferCount;
    D.displayFormat = pcFormatNoAlpha(D.present.backBufferFormat);
    uint32_t z = D.present.autoDepthStencilFormat;
    D.hasStencil = D.present.enableAutoDepthStencil && (z == HG_FMT_D24S8 || z == HG_FMT_D24X4S4 || z == HG_FMT_D15S1);
}

void clearAll() {
    // Only buffers that exist may be named, since Direct3D fails a clear that asks for a missing
    // depth or stencil buffer. hasStencil must therefore be current, which is why
    // notePresentParams runs before this.
    uint32_t flags = HG_CLEAR_TARGET | (D.present.enableAutoDepthStencil ? uint32_t(HG_CLEAR_ZBUFFER) : 0u) |
                     (D.hasStencil ? uint32_t(HG_CLEAR_STENCIL) : 0u);
    hostGfxClear(flags, 0, 1.0f, 0);
}

}  // namespace

// A format without unused bits has no alpha twin and comes back unchanged, as R5G6B5 does.
uint32_t pcFormatWithAlpha(uint32_t f) {
    switch (f) {
        case HG_FMT_X8R8G8B8: return HG_FMT_A8R8G8B8;
        case HG_FMT_X1R5G5B5: return HG_FMT_A1R5G5B5;
        case HG_FMT_X4R4G4B4: return HG_FMT_A4R4G4B4;
        default: return f;
    }
}

// Gives the matching screen format for device checks, as a display mode carries no alpha: A8R8G8B8
// becomes X8R8G8B8.
uint32_t pcFormatNoAlpha(uint32_t f) {
    switch (f) {
        case HG_FMT_A8R8G8B8: return HG_FMT_X8R8G8B8;
        case HG_FMT_A1R5G5B5: return HG_FMT_X1R5G5B5;
        case HG_FMT_A4R4G4B4: return HG_FMT_X4R4G4B4;
        default: return f;
    }
}

int pcGetVirtualWidth() { return 512; }
int pcGetVirtualHeight() { return 448; }

// Opens the graphics interface and fills in the starting state, but creates no device. It returns
// 1 on failure and also when already initialised; initialised is set last, so pcCreateDevice
// refuses to run after a failure here.
int pcD3DInit(HostWindow* window, void* instance) {
    if (D.initialised) return 1;
    D.window = window;
    D.instance = instance;
    D.requestedWidth = D.renderWidth = 640;
    D.requestedHeight = D.renderHeight = 480;
    D.refreshRate = 60;
    D.syncMode = 1;
    D.backBufferCount = 2;
    // Both modes count as possible until the format choosers have asked the device. With false
    // here, the early pcSetFullScreen call in pcGfxStart would override the mode it was given.
    D.windowedPossible = D.fullScreenPossible = true;
    // Zero counts make pcCreateDevice fill in its own preference lists.
    D.backBufferFormatCount = D.depthFormatCount = 0;
    if (grResetListsCreate() != 0) return 1;
    if (hostFaults.deviceFails || hostGfxCreate() != HG_OK) return 1;
    D.direct3D = true;
    D.adapter = 0;
    D.deviceType = HG_DEVTYPE_HAL;
    // When the hardware type gives no capabilities, the reference type is asked, and the start
    // fails only if neither answers.
    if (hostGfxGetDeviceCaps(D.deviceType, &D.caps) != HG_OK) {
        D.deviceType = HG_DEVTYPE_REF;
        if (hostGfxGetDeviceCaps(D.deviceType, &D.caps) != HG_OK) return 1;
    }
    D.present = HostGfxPresentParams{};
    D.present.swapEffect = HG_SWAPEFFECT_DISCARD;
    D.present.deviceWindow = window;
    D.present.flags = HG_PRESENTFLAG_LOCKABLE_BACKBUFFER;
    D.initialised = true;
    return 0;
}

int pcGfxStart(HostWindow* window, void* instance) {
    if (pcD3DInit(window, instance) != 0) return 1;
    // These setters replace the defaults of pcD3DInit and so must follow it. The size equals the
    // default, so this call returns early and leaves no resize pending.
    pcSetBackBufferSize(640, 480);
    pcSetRefreshRate(0);
    pcSetSyncMode(0);
    pcSetBackBufferCount(1);
    pcSetFullScreen(0);
    return 0;
}

// Picks a back-buffer format that can be shown in a window on the desktop's format. The candidates
// are that format and its alpha twin, and the preference list decides between them: on an X8R8G8B8
// desktop with the default list, A8R8G8B8 wins when both are accepted.
uint32_t pcChooseWindowedFormat() {
    D.windowedPossible = false;
    // In full screen the current display mode is the game's own, so the desktop format noted
    // earlier is kept.
    if (!D.fullScreen) {
        HostGfxMode mode;
        if (hostGfxGetDisplayMode(&mode) != HG_OK) return HG_FMT_X8R8G8B8;
        D.desktopFormat = mode.format;
    }
    uint32_t cand[2] = {pcFormatWithAlpha(D.desktopFormat), D.desktopFormat};
    bool ok[2] = {};
    for (int i = 0; i < 2; i++) {
        ok[i] = inBackBufferList(cand[i]) &&
                hostGfxCheckDeviceType(D.deviceType, D.desktopFormat, cand[i], true) == HG_OK;
        if (ok[i]) D.windowedPossible = true;
    }
    // The return value looks the same as a successful choice; windowedPossible is what tells the
    // two apart.
    if (!D.windowedPossible) return HG_FMT_X8R8G8B8;
    for (int i = 0; i < D.backBufferFormatCount; i++)
        for (int c = 0; c < 2; c++)
            if (ok[c] && D.backBufferFormats[i] == cand[c]) return cand[c];
    return HG_FMT_X8R8G8B8;
}

// Collects the distinct back-buffer formats that the display modes accept, up to 32, then takes
// the first one in the preference list that is in the set.
void pcChooseFullScreenFormat() {
    uint32_t set[32];
    int n = 0;
    int modes = hostGfxModeCount();
    for (int m = 0; m < modes; m++) {
        HostGfxMode mode;
        // A mode that cannot be read is passed over, so one bad index does not end the search.
        if (hostGfxEnumMode(m, &mode) != HG_OK) continue;
        uint32_t cand[2] = {mode.format, pcFormatWithAlpha(mode.format)};
        for (uint32_t c : cand) {
            if (hostGfxCheckDeviceType(D.deviceType, mode.format, c, false) != HG_OK) continue;
            bool have = false;
            for (int i = 0; i < n; i++) have |= set[i] == c;
            if (!have && n < 32) set[n++] = c;
        }
    }
    // This value remains when modes were accepted but none of their formats is in the preference
    // list.
    D.fullScreenFormat = HG_FMT_X8R8G8B8;
    D.fullScreenPossible = n > 0;
    if (!n) return;
    for (int i = 0; i < D.backBufferFormatCount; i++)
        for (int j = 0; j < n; j++)
            if (set[j] == D.backBufferFormats[i]) {
                D.fullScreenFormat = set[j];
                return;
            }
}

// Turns the wanted mode into D.present and adjusts the window to match. Back-buffer size and count
// are left to the callers.
void pcFillPresentParams() {
    // Must come before the style changes below, or the popup style could be saved as the windowed
    // one.
    saveWindowPlacement();
    // Holds the mode now being tried; callers copy it to D.fullScreen later, so until then
    // D.fullScreen still tells the previous mode.
    D.fullScreenApplying = D.fullScreenWanted;
    HostGfxPresentParams& p = D.present;
    if (D.fullScreenApplying) {
        // Waiting for the display needs both a refresh rate and a sync mode; the zeros set by
        // pcGfxStart give the immediate interval.
        uint32_t interval = (D.refreshRate && D.syncMode) ? HG_PRESENT_INTERVAL_ONE : HG_PRESENT_INTERVAL_IMMEDIATE;
        // The capabilities are consulted only once a device exists, and an interval they do not
        // list falls back to the default.
        if (D.device && !(D.caps.presentationIntervals & interval)) interval = HG_PRESENT_INTERVAL_DEFAULT;
        p.windowed = 0;
        p.fullScreenPresentationInterval = interval;
        p.fullScreenRefreshRateInHz = D.refreshRate;
        p.backBufferFormat = D.fullScreenFormat;
        if (hostIsIconic(D.window)) hostShowWindow(D.window, HSW_RESTORE);
        hostSetWindowPos(D.window, HHWND_TOPMOST, 0, 0, 0, 0, HSWP_NOSIZE | HSWP_NOMOVE | HSWP_NOACTIVATE);
        // Without HSWP_NOACTIVATE, this second call also activates the window.
        hostSetWindowPos(D.window, HHWND_TOP, 0, 0, 0, 0, HSWP_NOSIZE | HSWP_NOMOVE);
        hostSetWindowStyle(D.window, kStylePopupVisible);
    } else {
        p.windowed = 1;
        p.fullScreenPresentationInterval = 0;
        p.fullScreenRefreshRateInHz = 0;
        p.backBufferFormat = pcChooseWindowedFormat();
        // A frame change that keeps the Z order, then the style the window had.
        hostSetWindowPos(D.window, HHWND_TOP, 0, 0, 0, 0, HSWP_NOSIZE | HSWP_NOMOVE | HSWP_NOZORDER | HSWP_FRAMECHANGED);
        // Zero means that no windowed style has been saved yet, so the window keeps the one it
        // has.
        if (D.savedStyle) hostSetWindowStyle(D.window, D.savedStyle);
    }
    // Cleared before the search, so when no depth format passes, the device gets no depth buffer
    // and clearAll leaves depth and stencil out.
    p.enableAutoDepthStencil = 0;
    p.autoDepthStencilFormat = 0;
    uint32_t plain = pcFormatNoAlpha(p.backBufferFormat);
    for (int i = 0; i < D.depthFormatCount; i++) {
        uint32_t z = D.depthFormats[i];
        // A depth format must be usable with the screen format and also pair with the chosen back
        // buffer; the first that passes both tests wins.
        if (hostGfxCheckDeviceFormat(D.deviceType, plain, HG_USAGE_DEPTHSTENCIL, z) == HG_OK &&
            hostGfxCheckDepthStencilMatch(D.deviceType, plain, p.backBufferFormat, z) == HG_OK) {
            p.autoDepthStencilFormat = z;
            p.enableAutoDepthStencil = 1;
            break;
        }
    }
}

// Settles formats, mode and device type before creation. The loop runs at most twice: once for the
// hardware type and, if its final check fails, once more for the reference type.
int pcPrepareDevice() {
    if (hostGfxGetDeviceCaps(D.deviceType, &D.caps) != HG_OK) return 1;
    for (;;) {
        pcChooseFullScreenFormat();
        if (D.caps.caps2 & HG_CAPS2_CANRENDERWINDOWED) pcChooseWindowedFormat();
        else D.windowedPossible = false;
        // Has to follow both choosers, because it reads the possible flags they set and may switch
        // the wanted mode to the one that works.
        pcSetFullScreen(D.fullScreenWanted);
        saveWindowPlacement();
        pcFillPresentParams();
        if (!D.fullScreenApplying) D.resizePending = true;
        D.fullScreen = D.fullScreenApplying;
        grOnDisplayModeRun(!D.fullScreen);
        if (hostGfxCheckDeviceType(D.deviceType, pcFormatNoAlpha(D.present.backBufferFormat), D.present.backBufferFormat,
                                   !D.fullScreen) == HG_OK)
            return 0;
        if (D.deviceType != HG_DEVTYPE_HAL) return 1;
        D.deviceType = HG_DEVTYPE_REF;
        // Capabilities belong to a device type, so they are read again before the choosers repeat
        // their checks.
        if (hostGfxGetDeviceCaps(D.deviceType, &D.caps) != HG_OK) return 1;
    }
}

int pcCreateDevice() {
    if (!D.initialised || D.device) return 1;
    HostGfxMode mode;
    if (hostGfxGetDisplayMode(&mode) != HG_OK) return 1;
    D.desktopFormat = mode.format;
    // A list that already has entries is kept; only an empty one gets the defaults.
    if (D.backBufferFormatCount == 0) {
        std::memcpy(D.backBufferFormats, kBackBufferPrefs, sizeof kBackBufferPrefs);
        D.backBufferFormatCount = int(sizeof kBackBufferPrefs / sizeof kBackBufferPrefs[0]);
    }
    if (D.depthFormatCount == 0) {
        std::memcpy(D.depthFormats, kDepthPrefs, sizeof kDepthPrefs);
        D.depthFormatCount = int(sizeof kDepthPrefs / sizeof kDepthPrefs[0]);
    }
    if (pcPrepareDevice() != 0) return 1;
    D.behaviourFlags = (D.deviceType == HG_DEVTYPE_HAL && (D.caps.devCaps & HG_DEVCAPS_HWTRANSFORMANDLIGHT))
                           ? HG_CREATE_MIXED_VERTEXPROCESSING
                           : HG_CREATE_SOFTWARE_VERTEXPROCESSING;
    HostGfxPresentParams& p = D.present;
    p.backBufferWidth = D.requestedWidth;
    p.backBufferHeight = D.requestedHeight;
    p.backBufferCount = D.backBufferCount;
    // Each try works on a copy, so a failed call cannot leave altered values in p for the next
    // one.
    auto attempt = [&] {
        HostGfxPresentParams q = p;
        if (hostGfxCreateDevice(D.deviceType, D.window, D.behaviourFlags, &q) != HG_OK) return false;
        p = q;
        return true;
    };
    bool ok = attempt();
    // A window is tried twice with the same values and then once as full screen at rate 0. Full
    // screen is tried at the wanted rate, then at 0, then at the unlimited rate.
    if (!ok && p.windowed) {
        ok = attempt();
        if (!ok) {
            p.windowed = 0;
            p.fullScreenRefreshRateInHz = 0;
            ok = attempt();
        }
    } else if (!ok) {
        p.fullScreenRefreshRateInHz = 0;
        ok = attempt();
        if (!ok) {
            p.fullScreenRefreshRateInHz = HG_PRESENT_RATE_UNLIMITED;
            ok = attempt();
        }
    }
    if (!ok) return 1;
    D.device = true;
    notePresentParams();
    // The device was just made at the requested size. Left set, the flag raised by pcPrepareDevice
    // would make the next present reset the device again.
    D.resizePending = false;
    clearAll();
    // Any nonzero sceneResult means that no scene is open, and pcBeginSceneIfReady starts one only
    // in that state.
    D.sceneResult = HG_ERR_INVALIDCALL;
    pcBeginSceneIfReady();
    pcLimiterInit();
    pcWatchControllers();
    grTargetsInit();
    return 0;
}

void pcReleaseDevice() {
    if (D.device) {
        if (D.sceneResult == 0) hostGfxEndScene();
        // Direct3D holds references to whatever is bound, so textures, shaders, indices and
        // streams are unbound before the targets and the device go.
        hostGfxSetTexture(0, 0);
        hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_NORMAL);
        hostGfxSetPixelShader(0);
        hostGfxSetIndices(0, 0);
        hostGfxSetStreamSource(0, 0);
        grTargetsShutdown();
        pcUnwatchControllers();
        hostGfxReleaseDevice();
    }
    if (D.direct3D) hostGfxDestroy();
    // Comes last because it clears the device and direct3D flags tested above. It also forgets
    // window, sizes and formats, so pcD3DInit must run again before another device is created.
    D = DisplayDeviceState{};
}

// Harmless to call twice, since an open scene returns at once. If the device is not ready,
// sceneResult stays nonzero and a later call tries again.
void pcBeginSceneIfReady() {
    if (!D.device || D.sceneResult == 0) return;
    if (hostGfxTestCooperativeLevel() != HG_OK) return;
    D.sceneResult = hostGfxBeginScene();
}

int pcDeviceReady() { return (D.device && hostGfxTestCooperativeLevel() == HG_OK) ? 1 : 0; }

// Ends a frame: waits in the limiter, closes the scene, presents, recovers a lost device or
// applies a pending mode change, and opens the next scene. It returns 0 on each path, so the
// result says nothing about success.
int pcPresentDevice() {
    if (!D.device) return 0;
    pcFrameLimiter();
    if (D.sceneResult == 0) {
        hostGfxEndScene();
        D.sceneResult = HG_ERR_INVALIDCALL;
    }
    int32_t r = hostGfxPresent();
    if (r == HG_ERR_DEVICELOST) {
        // A lost device can be reset only after it reports HG_ERR_DEVICENOTRESET. Until then the
        // frame is dropped, and the next present asks again.
        if (hostGfxTestCooperativeLevel() == HG_ERR_DEVICENOTRESET) {
            pcFillPresentParams();
            if (pcResetDevice(&D.present)) pcAfterModeChange();
        }
        pcBeginSceneIfReady();
        return 0;
    }
    // pcApplyDisplayMode also returns 1 when nothing had to change. After a switch to full screen,
    // which sets foregroundPulls to 2, the window is therefore pulled forward on that frame and
    // once more on the next.
    if (pcApplyDisplayMode() != 0 && D.foregroundPulls > 0) {
        pcForceForeground(D.window);
        D.foregroundPulls--;
    }
    pcBeginSceneIfReady();
    return 0;
}

// Returns 1 when the wanted state already holds or has taken effect, and 0 when the reset failed.
int pcApplyDisplayMode() {
    if (D.fullScreenWanted == D.fullScreen && !D.resizePending) return 1;
    uint32_t keptW = D.present.backBufferWidth, keptH = D.present.backBufferHeight;
    if (D.resizePending) {
        D.present.backBufferWidth = D.requestedWidth;
        D.present.backBufferHeight = D.requestedHeight;
    }
    pcFillPresentParams();
    if (!pcResetDevice(&D.present)) {
        // Puts back the size the device last had. The wanted mode and resizePending stay as they
        // are, so the next present tries again.
        D.present.backBufferWidth = keptW;
        D.present.backBufferHeight = keptH;
        return 0;
    }
    // A windowed result always goes through the resize step below, which restores the frame's size
    // and position.
    if (!D.fullScreenApplying) D.resizePending = true;
    pcAfterModeChange();
    if (D.resizePending) {
        D.resizePending = false;
        int32_t w = int32_t(D.requestedWidth), h = int32_t(D.requestedHeight);
        if (D.fullScreen) {
            hostSetWindowPos(D.window, HHWND_TOP, 0, 0, w, h, HSWP_NOZORDER);
        } else {
            // The requested size is that of the client area. If the frame turns 640 x 480 into
            // (-3, -22, 643, 483), the outer size is 646 x 505.
            HostRect r{0, 0, w, h};
            hostAdjustWindowRectEx(&r, D.savedStyle, D.savedExStyle);
            int32_t outerW = r.right - r.left, outerH = r.bottom - r.top;
            int screenW = 0, screenH = 0;
            hostScreenSize(&screenW, &screenH);
            // Copies are clamped, so the saved position itself is not altered.
            int32_t left = D.savedLeft, top = D.savedTop;
            pcClampWindowPos(&left, &top, outerW, outerH, screenW, screenH);
            // HHWND_NOTOPMOST undoes the topmost placement made for full screen.
            hostSetWindowPos(D.window, HHWND_NOTOPMOST, left, top, outerW, outerH, HSWP_SHOWWINDOW);
        }
    }
    return 1;
}

void pcAfterModeChange() {
    // After a lost-device recovery nothing else resizes the window, so this flag leaves that to
    // pcApplyDisplayMode on the next present.
    if (!D.fullScreenApplying) D.resizePending = true;
    D.fullScreen = D.fullScreenApplying;
    grOnDisplayModeRun(!D.fullScreen);
}

void pcClampWindowPos(int32_t* left, int32_t* top, int32_t width, int32_t height, int32_t screenWidth,
                      int32_t screenHeight) {
    auto clamp = [](int32_t* at, int32_t size, int32_t screen) {
        // With size 646 on a screen of 800, position 200 moves to 154, -5 moves to 0, and a window
        // of 800 or more starts at 0. The 64-bit sum keeps a very large position from overflowing.
        if (size >= screen || *at < 1) *at = 0;
        else if (int64_t(*at) + size > screen) *at = screen - size;
    };
    clamp(left, width, screenWidth);
    clamp(top, height, screenHeight);
}

bool pcResetDevice(HostGfxPresentParams* params) {
    // A failed reset returns with notifyingLost still set. Later attempts then skip the lost
    // callbacks, and the reset callbacks run once, when an attempt succeeds.
    if (!D.notifyingLost) {
        D.notifyingLost = true;
        grOnDeviceLostRun();
    }
    if (D.sceneResult == 0) {
        hostGfxEndScene();
        D.sceneResult = HG_ERR_INVALIDCALL;
    }
    if (pcResetOnce(params) != 0) {
        // The fallback rates are written into params itself, so the rate that worked stays there
        // after success.
        params->fullScreenRefreshRateInHz = 0;
        if (pcResetOnce(params) != 0) {
            params->fullScreenRefreshRateInHz = HG_PRESENT_RATE_UNLIMITED;
            if (pcResetOnce(params) != 0) return false;
        }
    }
    // D.fullScreen still holds the previous mode here, so params is asked as well to catch a
    // switch into full screen.
    if (D.fullScreen || !params->windowed) hostShowCursor(false);
    if (D.notifyingLost) {
        grOnDeviceResetRun();
        D.notifyingLost = false;
    }
    if (D.sceneResult != 0 && hostGfxTestCooperativeLevel() == HG_OK) D.sceneResult = hostGfxBeginScene();
    return true;
}

// One reset attempt at the given rate, made twice if the first call fails. On failure params keeps
// its values, since the host works on a copy; while the device is still lost, no reset is tried.
int pcResetOnce(HostGfxPresentParams* params) {
    if (hostGfxTestCooperativeLevel() == HG_ERR_DEVICELOST) return 1;
    HostGfxPresentParams q = *params;
    if (hostGfxResetDevice(&q) != HG_OK) {
        q = *params;
        if (hostGfxResetDevice(&q) != HG_OK) return 1;
    }
    *params = q;
    // D.fullScreen changes only later, in pcAfterModeChange, so it still tells the mode before
    // this reset.
    bool wasWindowed = !D.fullScreen;
    notePresentParams();
    clearAll();
    if (!params->windowed && wasWindowed) D.foregroundPulls = 2;
    return 0;
}

void pcSetBackBufferSize(uint32_t width, uint32_t height) {
    // An unchanged size returns early, which avoids a needless reset. A new size is only marked
    // here and applied at a later present; it also overwrites the render size, so pcSetRenderSize
    // has to come afterwards.
    if (width == D.requestedWidth && height == D.requestedHeight) return;
    D.requestedWidth = D.renderWidth = width;
    D.requestedHeight = D.renderHeight = height;
    D.resizePending = true;
}

// Changes the render size alone and causes no device reset.
void pcSetRenderSize(uint32_t width, uint32_t height) {
    D.renderWidth = width;
    D.renderHeight = height;
}

void pcSetRefreshRate(int hz) { D.refreshRate = hz > 0 ? uint32_t(hz) : 0; }
int pcGetRefreshRate() { return int(D.refreshRate); }
void pcSetSyncMode(uint32_t mode) {
    D.syncMode = mode;
    pcSetLimiterFrames(mode);
}
void pcSetBackBufferCount(uint32_t n) { D.backBufferCount = n; }

// Records the wish; on a running device pcApplyDisplayMode makes the switch at a later present.
// The result is 1 when a mode had to be overridden. If neither mode is possible, the second test
// decides and full screen is wanted.
int pcSetFullScreen(int wanted) {
    int changed = 0;
    bool full = wanted != 0;
    if (full && !D.fullScreenPossible) {
        full = false;
        changed = 1;
    }
    if (!full && !D.windowedPossible) {
        full = true;
        changed = 1;
    }
    D.fullScreenWanted = full;
    if (full) pcBlockTaskSwitch();
    else pcUnblockTaskSwitch();
    return changed;
}

int pcIsFullScreen() { return D.fullScreen ? 1 : 0; }
void pcSetRunning(int running) { D.running = running != 0; }
int pcIsRunning() { return D.running ? 1 : 0; }
uint32_t pcGetDisplayFormat() { return D.displayFormat; }
int pcHasStencil() { return D.hasStencil ? 1 : 0; }
uint32_t pcGetRequestedWidth() { return D.requestedWidth; }
uint32_t pcGetRequestedHeight() { return D.requestedHeight; }
uint32_t pcGetRenderWidth() { return D.renderWidth; }
uint32_t pcGetRenderHeight() { return D.renderHeight; }
uint32_t pcGetAdapter() { return D.adapter; }
uint32_t pcGetDeviceType() { return D.deviceType; }
const HostGfxCaps* pcGetCaps() { return &D.caps; }
uint32_t pcGetBehaviourFlags() { return D.behaviourFlags; }

void pcForceForeground(HostWindow* window) {
    D.foregroundForced++;
    hostSetForeground(window);
}

void pcDeviceSetTexture(uint32_t stage, void* texture) { hostGfxSetTexture(stage, pcDeviceTextureOf(texture)); }

// A palette number that was never given entries leaves the current one as it is.
void pcDeviceSetTexturePalette(uint32_t palette) { hostGfxSetCurrentTexturePalette(palette); }

int pcAdapterModeCount() { return hostGfxModeCount(); }

int pcAdapterModeGet(int index, uint32_t* width, uint32_t* height, uint32_t* format) {
    HostGfxMode mode;
    // All three pointers are required, and none is written unless the mode could be read.
    if (!width || !height || !format || hostGfxEnumMode(index, &mode) != HG_OK) return 0;
    *width = mode.width;
    *height = mode.height;
    *format = mode.format;
    return 1;
}

// Drops the state without ending a scene or unbinding anything, unlike pcReleaseDevice.
void pcDeviceStateReset() {
    D = DisplayDeviceState{};
    hostGfxReset();
}
