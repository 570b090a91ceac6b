// Least bodies until the device layer is built: the device is always ready.
#include "platform/host/system.h"
#include "platform/win32/device.h"

namespace {
int gRunning, gStarted, gFullScreen;
}

void pcSetRefreshRate(int) {}
int pcGfxStart(HostWindow*, void*) {
    if (hostFaults.deviceFails) return 0;
    gStarted = 1;
    return 1;
}
int pcSetFullScreen(int wanted) {
    gFullScreen = wanted;
    return 0;
}
int pcIsFullScreen() { return gFullScreen; }
void pcSetRunning(int running) { gRunning = running; }
int pcIsRunning() { return gRunning; }
int pcDeviceReady() { return gStarted; }
void pcReleaseDevice() { gStarted = 0; }
