/*
 * Checks that the program may start, opens the game window, then alternates between draining
 * window messages and running one idle step until something ends the loop. The first idle step
 * brings up settings, graphics and the game's systems; later ones play a game frame when the game
 * is running and the device is ready. A quit message, the leaveLoop flag and, once the chain is
 * armed, a thrown fatal error lead to the same shutdown chain, which runs once per start.
 * pcPlatform carries the window, the start state and the loop flag between WinMain, the window
 * procedure and the idle step.
 */
#include "platform/win32/winmain.h"

#include <cstdio>
#include <cstring>

#include "platform/host/system.h"
#include "platform/win32/datafolder.h"
#include "platform/win32/device.h"
#include "platform/win32/display.h"
#include "platform/win32/movie.h"
#include "platform/win32/present.h"
#include "platform/win32/savefolder.h"
#include "platform/win32/settings.h"
#include "platform/win32/sound.h"
#include "runtime/drawlist.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/modestack.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "ui/ui.h"

PlatformState pcPlatform;
TaskSwitchGuard pcTaskSwitchGuard;
PcLaunchOptions pcLaunch;
PcEndCause pcEndCause;
void (*pcShutdownObserver)(const char* name);
// May be null. It is called after the count goes up, so the first call gets 1.
void (*pcFrameObserver)(uint32_t frame);

const char* const pcWindowClassName = "{FAD2F3FB-BD36-4e6b-A287-A1052274BC3E}";
const char* const pcWindowTitle = "Calvora 9";
const char* const pcMutexName = "E92E2734-328E-4dfc-A135-7202AF99C4B4";
// Indexed by the fatal code. A new entry needs the range check in pcFatalText and the array size
// in the header changed with it.
const char* const pcFatalMessages[4] = {
    "Fatal error has occured.",
    "Can't initialized Direct3D.",
    "File IO error.",
    "Can't read file.",
};

namespace {

// These ids come back in wParam of HMSG_HOTKEY, where pcWindowProc compares against the same
// constants.
constexpr int kHotKeyAltTab = 1395;
constexpr int kHotKeyAltShiftTab = 1395 + 4096;
constexpr uint32_t kMsgHostLookup = HMSG_USER + 16;
constexpr int kShowDefault = 10;

// Thrown by the fatal path; caught only by WinMain, so every frame between
// unwinds normally instead of being jumped over.
struct PcFatalUnwind {};

bool gChainArmed;  // COM and the timer period are up: the chain must run
bool gChainDone;
uint32_t gGameFrames;
SettingsRecord gSettingsCopy;

// Leaves by exception, so it may only be reached from code running under WinMain's try block. The
// close message is posted, not sent, so that this call goes on to show the box before anything
// handles the close. During the start-up checks pcPlatform.window has not been set yet.
[[noreturn]] void showAndLeave(const char* text, const char* caption) {
    pcEndCause = PC_END_FATAL;
    hostPostMessage(pcPlatform.window, HMSG_CLOSE, 0, 0);
    hostMessageBox(text, caption, HMB_ICONSTOP | HMB_SYSTEMMODAL);
    throw PcFatalUnwind{};
}

void stepGraphicsEngine() { sysGraphicsShutdown(); }
void stepMovie() { mvShutdown(); }
void stepScreen() {
    pcScreenStop();
    pcReleaseDevice();
}
void stepSoundStop() { pcSoundStop(); }
void stepSaveFiles() { pcSaveShutdown(); }
void stepStreamPlayers() { sndPlayersShutdown(); }
void stepKit() { sndKitStop(); }
void stepFileSystem() { pcDataFolderStop(); }
void stepSoundRelease() {
    pcSoundRelease();
    sndRequestShutdown();
}
void stepLibraries() {
    hostComUninit();
    hostSocketsCleanup();
    hostTimerEndPeriod(1);
}

}  // namespace

// Sound is stopped ahead of the stream players, the audio kit and the sound release: pcSoundStop
// returns only after both sound threads have ended, so later steps can free what those threads
// used. COM and the timer period, raised first in WinMain, go last.
const SysStep pcShutdownSteps[] = {
    {"graphics engine", stepGraphicsEngine}, {"movie player", stepMovie},
    {"screen layer and device", stepScreen}, {"sound stopped", stepSoundStop},
    {"save-folder files", stepSaveFiles},    {"stream players", stepStreamPlayers},
    {"audio kit", stepKit},                  {"file system", stepFileSystem},
    {"sound released", stepSoundRelease},    {"COM, sockets and timer period", stepLibraries},
};
const int pcShutdownStepCount = sizeof pcShutdownSteps / sizeof pcShutdownSteps[0];

void pcShutdownAll() {
    if (gChainDone) return;
    // Set before the steps run: if a step ends in a fatal error, WinMain's catch calls this again
    // and must not start the chain a second time.
    gChainDone = true;
    sysRunSteps(pcShutdownSteps, pcShutdownStepCount, pcShutdownObserver);
}

// Codes outside 0..3 fall back to message 0, and a null detail counts as empty, which still prints
// the brackets: "File IO error. ()".
void pcFatalText(int code, const char* detail, char* out, int size) {
    if (code < 0 || code > 3) code = 0;
    if (!detail) detail = "";
    const char* msg = pcFatalMessages[code];
    // The 4 covers the space, the two brackets and the terminating zero. Code 1 with "init" needs
    // 27 + 4 + 4 = 35 bytes and gives "Can't initialized Direct3D. (init)". A detail that would
    // not fit is dropped whole rather than cut.
    if (std::strlen(msg) + std::strlen(detail) + 4 <= 1024) std::snprintf(out, static_cast<size_t>(size), "%s (%s)", msg, detail);
    else std::snprintf(out, static_cast<size_t>(size), "%s", msg);
}

void pcFatalError(int code, const char* detail) {
    char text[1024];
    pcFatalText(code, detail, text, sizeof text);
    showAndLeave(text, "Fatal error");
}

void pcFatalMessage(const char* text) { showAndLeave(text ? text : "", pcWindowTitle); }

// With now set, the loop ends after the current idle step without a close message. Otherwise
// HMSG_CLOSE is sent to the window, where pcWindowProc leaves it to the default procedure.
void pcRequestQuit(int now) {
    if (now) pcPlatform.leaveLoop = 1;
    else hostSendMessage(pcPlatform.window, HMSG_CLOSE, 0, 0);
}

HostWindow* pcGetWindow() { return pcPlatform.window; }

uint32_t pcGameFramesRun() { return gGameFrames; }

// --- task-switch guard ---

void pcBlockTaskSwitch() {
    TaskSwitchGuard& g = pcTaskSwitchGuard;
    if (g.active) return;
    // Modifier 1 is Alt and 5 is Alt plus Shift, as in the Win32 RegisterHotKey flags.
    bool a = hostRegisterHotKey(g.window, kHotKeyAltTab, 1, HVK_TAB);
    bool b = hostRegisterHotKey(g.window, kHotKeyAltShiftTab, 5, HVK_TAB);
    g.active = a && b ? 1 : 0;
}

void pcUnblockTaskSwitch() {
    TaskSwitchGuard& g = pcTaskSwitchGuard;
    if (!g.active) return;
    hostUnregisterHotKey(g.window, kHotKeyAltTab);
    hostUnregisterHotKey(g.window, kHotKeyAltShiftTab);
    g.active = 0;
}

void pcTaskSwitchSetWindow(HostWindow* window) {
    // The keys are registered against the stored window, so they have to be released before that
    // window is replaced.
    if (pcTaskSwitchGuard.active) pcUnblockTaskSwitch();
    pcTaskSwitchGuard.window = window;
}

// --- start-up ---

int pcStartupChecks() {
    char path[1024];
    hostModulePath(path, sizeof path);
    int drive = hostDriveType(path);
    if (drive == 5 || drive == 6) showAndLeave("This program cannot be run from the CD/DVD-ROM.", pcWindowTitle);
    if (!pcHasInstallDir()) showAndLeave("The game is not properly installed.", pcWindowTitle);
    // The archives are looked for when the file system starts; nothing to test here.
    int lock = hostInstanceLockCreate(pcGetUserDir(), pcMutexName);
    // The lock result has three cases: negative means it could not be made, zero means another
    // copy holds it, and anything else means this copy owns it.
    if (lock < 0) {
        // The lock lives in the settings folder: say which folder and why before the fatal box.
        hostSay("cannot use the settings folder%s", hostFolderProblem());
        pcFatalError(0, "mutex");
    }
    if (lock == 0) {
        // If the Settings window turns out to be the holder, pcFatalMessage replaces this cause
        // with PC_END_FATAL. Otherwise the running copy is raised and the 0 returned makes WinMain
        // leave quietly.
        pcEndCause = PC_END_OTHER_COPY;
        if (hostOtherWindowExists(pcGetUserDir(), "Settings"))
            pcFatalMessage("This program cannot be started if \"Settings\" is performing.");
        hostRaiseOtherInstance();
        return 0;
    }
    return 1;
}

int pcRegisterWindowClass(void*) { return hostRegisterClass(pcWindowClassName, pcWindowProc); }

// Show commands outside the listed cases, such as 1 for a normal start, create the window without
// HWS_VISIBLE. It then stays hidden until the first idle step shows it, after the display settings
// have been applied.
HostWindow* pcCreateGameWindow(int showCommand, void*, int width, int height) {
    uint32_t style = HWS_CAPTION_SYSMENU_MINMAX;
    switch (showCommand) {
        case 4: case 5: case 8: case 9:
            style |= HWS_VISIBLE | HWS_CLIPCHILDREN;
            break;
        case 3:
            style |= HWS_VISIBLE | HWS_CLIPCHILDREN | HWS_MAXIMIZE;
            break;
        case 2: case 6: case 7:
            style |= HWS_VISIBLE | HWS_CLIPCHILDREN | HWS_MINIMIZE;
            break;
        default:
            break;
    }
    return hostCreateWindow(pcWindowClassName, pcWindowTitle, style, 0x300, width, height);
}

intptr_t pcWindowProc(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case HMSG_CREATE:
            hostSetForeground(window);
            // pcPlatform.window is assigned only once creation has returned, so the guard takes
            // the window from the parameter.
            pcTaskSwitchSetWindow(window);
            return 0;
        case HMSG_DESTROY:
            pcSetRunning(0);
            // The hot keys must go while the guard still holds the window; the next call clears
            // it.
            pcUnblockTaskSwitch();
            pcTaskSwitchSetWindow(nullptr);
            hostPostQuitMessage(0);
            return 0;
        case HMSG_SIZE:
            hostInvalidate(window);
            return 0;
        case HMSG_PAINT:
        case HMSG_ERASEBKGND:
        case HMSG_WINDOWPOSCHANGING:
        case HMSG_NCMOUSEMOVE:
        case HMSG_CHAR:
        case HMSG_COMMAND:
        case HMSG_ENTERMENULOOP:
        case HMSG_EXITMENULOOP:
            return 0;
        case HMSG_SETCURSOR:
            // The low word of lParam is the hit-test code. Outside the client area the pointer is
            // shown again, and HMSG_MOUSEMOVE hides it once it is back over the picture. On Win32
            // show and hide calls are counted, so cursorShown keeps them strictly alternating.
            if ((lParam & 0xffff) == HHT_CLIENT) return 0;
            if (!pcPlatform.cursorShown) {
                hostShowCursor(true);
                pcPlatform.cursorShown = 1;
            }
            return 0;
        case HMSG_MOUSEMOVE:
            if (pcPlatform.cursorShown) {
                hostShowCursor(false);
                pcPlatform.cursorShown = 0;
            }
            return 0;
        case HMSG_GETMINMAXINFO:
            if (auto* info = reinterpret_cast<HostMinMaxInfo*>(lParam)) {
                info->minTrackWidth = 320;
                info->minTrackHeight = 240;
            }
            return 0;
        case HMSG_KEYDOWN:
        case HMSG_KEYUP:
        case HMSG_SYSKEYUP:
            txtKeyOnMessage(message, wParam);
            return 0;
        case HMSG_SYSKEYDOWN:
            txtKeyOnMessage(message, wParam);
            // Alt+Enter switches full screen and Alt+F4 asks for a close. Returning 0 keeps these
            // keys from the default procedure.
            if (wParam == HVK_RETURN) pcToggleFullScreen();
            else if (wParam == HVK_F4) hostPostMessage(window, HMSG_CLOSE, 0, 0);
            return 0;
        case HMSG_SYSCOMMAND:
            // The system uses the low four bits of a system command itself, so they are masked off
            // before comparing. Maximizing becomes the full-screen switch, and the screen saver is
            // refused.
            if ((wParam & 0xfff0) == HSC_MAXIMIZE) {
                pcToggleFullScreen();
                return 0;
            }
            if ((wParam & 0xfff0) == HSC_SCREENSAVE) return 0;
            return hostDefWindowProc(window, message, wParam, lParam);
        case HMSG_HOTKEY:
            if (wParam == kHotKeyAltTab || wParam == kHotKeyAltShiftTab) {
                // Full screen is left for a window; when already windowed the key is simply
                // swallowed.
                if (pcIsFullScreen()) pcToggleFullScreen();
                return 0;
            }
            return hostDefWindowProc(window, message, wParam, lParam);
        case kMsgHostLookup:
            netLookupSetDone();
            netLookupComplete(wParam, lParam);
            return hostDefWindowProc(window, message, wParam, lParam);
        default:
            return hostDefWindowProc(window, message, wParam, lParam);
    }
}

int pcInitSystems() {
    // The pointer starts out visible, so the first mouse move over the client area must find the
    // flag set in order to hide it.
    pcPlatform.cursorShown = 1;
    pcSetRefreshRate(60);
    // A failure here returns 0, which pcIdleStep turns into fatal code 1, the Direct3D message.
    if (pcGfxStart(pcPlatform.window, pcPlatform.instance) != 0) return 0;
    // The launch option has to be in place before pcDataFolderStart.
    if (pcLaunch.dataDir) pcSetDataFolder(pcLaunch.dataDir);
    pcDataFolderStart();
    sysBoot(0, nullptr);
    pcEnumDisplayModes();
    mvInit();
    return 1;
}

void pcIdleStep() {
    if (pcPlatform.idleState == 0) {
        pcSetArrowCursor(0);
        // The archive reader's ".\dat\" resolves against the installation folder;
        // the installed languages are read from the registry whenever asked.
        pcSetCurrentDir(pcGetInstallDir());
        // Settings are read before the systems start but applied after, because the display calls
        // below follow pcGfxStart.
        pcSettingsLoad();
        pcSettingsGet(&gSettingsCopy);
        if (!pcInitSystems()) pcFatalError(1, "init");
        pcSetDisplayMode(gSettingsCopy.width, gSettingsCopy.height);
        pcSetTextureSize(gSettingsCopy.textureSize);
        if (gSettingsCopy.fullScreen) pcSetFullScreen(1);
        pcSetBrightness(gSettingsCopy.brightness);
        hostShowWindow(pcPlatform.window, kShowDefault);
        hostUpdateWindow(pcPlatform.window);
        // Set last, so frames begin on the next pass with everything up.
        pcSetRunning(1);
        pcPlatform.idleState = 1;
        return;
    }
    // WinMain drains messages between passes, so the window still answers at least twice a second
    // while nothing runs.
    if (!pcIsRunning()) {
        hostSleepMs(500);
        return;
    }
    if (!pcDeviceReady()) {
        hostSleepMs(500);
        pcPresent(0);
        return;
    }
    sysFrameUpdate();
    // Pausing skips only the mode dispatch; updating, drawing, sound steps and frame counting go
    // on.
    if (!sysPauseFlag) sysModeDispatch();
    pcFrameSkipDecide(&pcPlatform.skipRun);
    // The device is asked again after the update. The frame counts even when it could not be
    // drawn.
    if (pcDeviceReady()) pcRenderFrame();
    gGameFrames++;
    pcSoundFrameStep();
    if (pcFrameObserver) pcFrameObserver(gGameFrames);
    // With a limit of 100, the pass that raises the count to 100 sets the flag, and WinMain shuts
    // down right after it.
    if (pcLaunch.frameLimit && gGameFrames >= pcLaunch.frameLimit) pcPlatform.leaveLoop = 1;
}

int WinMain(void* instance, void*, const char*, int showCommand) {
    int exitCode = 0;
    try {
        if (!pcStartupChecks()) {
            hostInstanceLockClose();
            return 0;
        }
        if (pcRegisterWindowClass(instance) != 0) pcFatalError(0, "init class");
        HostWindow* window = pcCreateGameWindow(showCommand, instance, 640, 480);
        if (!window) pcFatalError(0, "init window");
        pcPlatform.window = window;
        pcPlatform.instance = instance;
        pcPlatform.showCommand = showCommand;
        pcPlatform.idleState = 0;
        pcPlatform.leaveLoop = 0;
        // Desktops here are never 8 bits deep; the window always renders.
        hostComInit();
        hostTimerBeginPeriod(1);
        // From here a fatal error must run the chain. Before this point COM and the timer period
        // are not both up, so the catch skips it.
        gChainArmed = true;
        for (;;) {
            HostMsg msg;
            bool quit = false;
            while (hostPeekMessage(&msg)) {
                if (msg.message == HMSG_QUIT) {
                    pcShutdownAll();
                    exitCode = static_cast<int>(msg.wParam);
                    // The break leaves only the message loop; this flag carries the decision to
                    // the outer one.
                    quit = true;
                    break;
                }
                hostTranslateMessage(&msg);
                hostDispatchMessage(&msg);
            }
            if (quit) break;
            pcIdleStep();
            if (pcPlatform.leaveLoop) {
                pcShutdownAll();
                exitCode = 0;
                break;
            }
        }
    } catch (const PcFatalUnwind&) {
        // Unlike a plain jump out, the fatal path runs the shutdown chain here:
        // the sector-stream worker is a joinable thread that would abort the
        // program at exit, and the sound output thread would go on calling into
        // freed state, so leaving without the chain crashes or hangs.
        if (gChainArmed) pcShutdownAll();
        exitCode = 0;
    }
    pcUnblockTaskSwitch();
    hostDestroyWindow(pcPlatform.window);
    pcPlatform.window = nullptr;
    // Released last, so no second copy can take the lock while this one is still shutting down.
    hostInstanceLockClose();
    return exitCode;
}

// pcLaunch, both observers and gSettingsCopy keep their values; a caller that changed them has to
// restore them itself.
void pcPlatformReset() {
    pcPlatform = PlatformState{};
    pcEndCause = PC_END_NORMAL;
    pcTaskSwitchGuard = TaskSwitchGuard{};
    gChainArmed = false;
    gChainDone = false;
    gGameFrames = 0;
}
