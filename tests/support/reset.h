// Puts the program's global state back to how a fresh start finds it.
#pragma once
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/drawlist.h"
#include "render/renderer.h"
#include "runtime/modestack.h"
#include "runtime/primitive.h"

inline std::string c9TempDir() {
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/c9test.XXXXXX";
        dir = mkdtemp(tmpl);
    }
    return dir;
}

inline void c9Reset() {
    setenv("XDG_DOCUMENTS_DIR", c9TempDir().c_str(), 1);
    hostSystemReset();
    hostWindowReset();
    hostWindowBackendSelect(HOST_BACKEND_HEADLESS);
    pcPlatformReset();
    pcLaunch = PcLaunchOptions{};
    pcDeviceStateReset();
    pcPacingReset();
    sprDevReset();
    pcEffectsReset();
    grResetListsCreate();
    pcPacingEnabled = false;
    sysBootStateReset();
    sysBootObserver = nullptr;
    pcShutdownObserver = nullptr;
}
