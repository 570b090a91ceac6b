// The 3D device and window modes.
#pragma once
#include "platform/host/window.h"

void pcSetRefreshRate(int hz);
int pcGfxStart(HostWindow* window, void* instance);  // nonzero when the device exists
int pcSetFullScreen(int wanted);
int pcIsFullScreen();
void pcSetRunning(int running);
int pcIsRunning();
int pcDeviceReady();
void pcReleaseDevice();
