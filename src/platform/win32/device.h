// The 3D device and window modes: creation with its format choices and
// fallbacks, present, window/full-screen switching and lost-device recovery.
#pragma once
#include <cstdint>

#include "platform/host/gfx/device.h"
#include "platform/host/window.h"

struct DisplayDeviceState {
    bool direct3D;  // the 3D object exists
    bool device;    // the device exists
    uint32_t adapter, deviceType;
    HostWindow* window;
    void* instance;
    HostGfxPresentParams present;
    HostGfxCaps caps;
    uint32_t requestedWidth, requestedHeight, renderWidth, renderHeight;
    uint32_t refreshRate, syncMode, backBufferCount;
    uint32_t desktopFormat, fullScreenFormat, displayFormat;
    bool hasStencil;
    uint32_t behaviourFlags;
    int32_t savedLeft, savedTop;
    uint32_t savedStyle, savedExStyle;
    uint32_t backBufferFormats[8];
    int backBufferFormatCount;
    uint32_t depthFormats[8];
    int depthFormatCount;
    int32_t sceneResult;
    bool initialised, running, fullScreen, fullScreenWanted, fullScreenApplying;
    bool windowedPossible, fullScreenPossible, resizePending, notifyingLost;
    uint8_t foregroundPulls;
    bool deviceChanged;  // a game controller arrived (nothing reads it)
    int foregroundForced;  // times the window was pulled to the front
};
extern DisplayDeviceState pcDisplay;

uint32_t pcFormatWithAlpha(uint32_t format);
uint32_t pcFormatNoAlpha(uint32_t format);
int pcGetVirtualWidth();   // 512
int pcGetVirtualHeight();  // 448

int pcGfxStart(HostWindow* window, void* instance);  // 0 started; 1 failed or already run
int pcD3DInit(HostWindow* window, void* instance);
int pcCreateDevice();  // 0 success, 1 failure
void pcReleaseDevice();
int pcPresentDevice();
void pcBeginSceneIfReady();
int pcDeviceReady();

void pcSetBackBufferSize(uint32_t width, uint32_t height);
void pcSetRenderSize(uint32_t width, uint32_t height);
void pcSetRefreshRate(int hz);
int pcGetRefreshRate();
void pcSetSyncMode(uint32_t mode);
void pcSetBackBufferCount(uint32_t n);
int pcSetFullScreen(int wanted);
int pcIsFullScreen();
void pcSetRunning(int running);
int pcIsRunning();
uint32_t pcGetDisplayFormat();
int pcHasStencil();
uint32_t pcGetRequestedWidth();
uint32_t pcGetRequestedHeight();
uint32_t pcGetRenderWidth();
uint32_t pcGetRenderHeight();
uint32_t pcGetAdapter();
uint32_t pcGetDeviceType();
const HostGfxCaps* pcGetCaps();
uint32_t pcGetBehaviourFlags();
void pcForceForeground(HostWindow* window);

// Steps of the above, exposed for tests.
uint32_t pcChooseWindowedFormat();
void pcChooseFullScreenFormat();
void pcFillPresentParams();
int pcPrepareDevice();
int pcApplyDisplayMode();
void pcAfterModeChange();
bool pcResetDevice(HostGfxPresentParams* params);
int pcResetOnce(HostGfxPresentParams* params);
void pcClampWindowPos(int32_t* left, int32_t* top, int32_t width, int32_t height, int32_t screenWidth,
                      int32_t screenHeight);

// Device textures travel through the renderer's records as pointers: the
// handle's number, never an address.
inline void* pcDeviceTexturePtr(HgTexture t) { return reinterpret_cast<void*>(uintptr_t(t)); }
inline HgTexture pcDeviceTextureOf(void* p) {
    uintptr_t v = reinterpret_cast<uintptr_t>(p);
    return v <= 0xffffffffu ? HgTexture(v) : 0;
}

void pcDeviceStateReset();  // tests: forget the device layer
