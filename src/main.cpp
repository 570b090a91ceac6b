// calvora9: starts the game. calvora9 --help lists the options.
#include <cstdio>

#include "platform/host/audio.h"
#include "platform/host/gfx/device.h"
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/cmdline.h"
#include "platform/win32/movie.h"
#include "platform/win32/present.h"
#include "platform/win32/sound.h"
#include "platform/win32/winmain.h"
#include "top/scenario.h"

int main(int argc, char** argv) {
    char why[1200];
    switch (pcParseCommandLine(argc, argv, &pcLaunch, why, sizeof why)) {
        case PC_CMD_HELP:
            std::fputs(pcUsageText, stdout);
            return 0;
        case PC_CMD_BAD:
            hostSay("%s", why);
            return 2;
        case PC_CMD_RUN:
            break;
    }
    // A bad script line is named before the game starts.
    if (pcLaunch.scriptFile && !scenScriptLoad(pcLaunch.scriptFile, why, sizeof why)) {
        hostSay("%s", why);
        return 2;
    }
    HostBackend backend = hostWindowBackendSelect(pcLaunch.headless ? HOST_BACKEND_HEADLESS : HOST_BACKEND_SDL);
    if (!pcLaunch.headless && backend != HOST_BACKEND_SDL)
        hostSay("no display (DISPLAY and WAYLAND_DISPLAY are unset or cannot be opened): running without a window");
    // Without a display nothing waits for the screen: headless frames run as fast as they can.
    pcPacingEnabled = backend == HOST_BACKEND_SDL && !pcLaunch.unpaced;
    mvPaced = pcPacingEnabled;
    pcSoundFrameDriven = !pcPacingEnabled;
    pcPictureSeen = backend == HOST_BACKEND_SDL;
    // OpenGL draws when a context can be made; headless runs keep the software device.
    hostGfxSelectBackend(backend == HOST_BACKEND_SDL ? HG_BACKEND_AUTO : HG_BACKEND_SOFTWARE);
    // Nobody sees a headless picture: its stadium alone would cost tens of ms a frame on the software device.
    hostGfxSetDiscardPixels(!pcPictureSeen);
    hostAudioBackendSelect(backend == HOST_BACKEND_SDL ? HOST_AUDIO_SDL : HOST_AUDIO_NULL);
    const bool scripted = pcLaunch.scriptFile || pcLaunch.recordFile;
    if (scripted) {
        scenRunStart(ScenRunOptions{pcLaunch.scriptFile != nullptr, backend == HOST_BACKEND_SDL, pcLaunch.shotsDir,
                                    pcLaunch.recordFile});
        pcFrameObserver = scenFrame;
    }
    const int code = WinMain(nullptr, nullptr, "", 10);
    if (scripted) {
        char summary[1400];
        scenRunEnd(summary, sizeof summary);
        if (summary[0]) std::printf("calvora9: %s\n", summary);
        // A script that did not play to its end (a wait ran out, the game ended first) fails the run.
        if (pcEndCause == PC_END_NORMAL && pcLaunch.scriptFile && (!scenRunFinished() || scenRunResult()))
            return 1;
    }
    switch (pcEndCause) {
        case PC_END_FATAL:
            return 1;  // the box's text is on standard error already
        case PC_END_OTHER_COPY:
            // A window was brought to the front; a run without a window has nothing to show and did not start.
            if (backend == HOST_BACKEND_SDL) return 0;
            hostSay("another copy of the game is running (it holds \"%s\"): this one did not start",
                    hostInstanceLockPath()[0] ? hostInstanceLockPath() : "the instance lock");
            return 1;
        case PC_END_NORMAL:
            break;
    }
    if (code == 0 && pcLaunch.frameLimit) std::printf("calvora9: ran %u frames\n", pcGameFramesRun());
    return code;
}
