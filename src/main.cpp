// calvora9: starts the game. --headless runs without a window, --frames N
// stops after N frames, --data DIR names the data folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/audio.h"
#include "platform/host/gfx/device.h"
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"

namespace {
int usage() {
    std::fprintf(stderr, "usage: calvora9 [--headless] [--frames N] [--data DIR]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            pcLaunch.headless = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            unsigned long n = std::strtoul(argv[++i], &end, 10);
            if (!end || *end || n > 0xffffffffu) return usage();
            pcLaunch.frameLimit = static_cast<uint32_t>(n);
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            // The game changes to its installation folder before it opens the data folder.
            static char dataDir[1024];
            if (hostAbsolutePath(argv[++i], dataDir, sizeof dataDir) == 0) return usage();
            pcLaunch.dataDir = dataDir;
        } else {
            return usage();
        }
    }
    HostBackend backend = hostWindowBackendSelect(pcLaunch.headless ? HOST_BACKEND_HEADLESS : HOST_BACKEND_SDL);
    // Without a display nothing waits for the screen: headless frames run as fast as they can.
    pcPacingEnabled = backend == HOST_BACKEND_SDL;
    pcPictureSeen = backend == HOST_BACKEND_SDL;
    // OpenGL draws when a context can be made; headless runs keep the software device.
    hostGfxSelectBackend(backend == HOST_BACKEND_SDL ? HG_BACKEND_AUTO : HG_BACKEND_SOFTWARE);
    hostAudioBackendSelect(backend == HOST_BACKEND_SDL ? HOST_AUDIO_SDL : HOST_AUDIO_NULL);
    return WinMain(nullptr, nullptr, "", 10);
}
