// Entry point, the game window, the message loop and the shutdown chain.
#pragma once
#include <cstdint>

#include "platform/host/window.h"
#include "runtime/steps.h"

struct PlatformState {
    HostWindow* window;
    void* instance;
    int32_t showCommand;
    uint8_t idleState;   // 0 start, 1 running
    uint8_t leaveLoop;   // end the loop after this idle step
    uint8_t cursorShown;
    int32_t skipRun;     // frames still drawn without presenting
};
extern PlatformState pcPlatform;

struct TaskSwitchGuard {
    HostWindow* window;
    uint8_t legacyOs;
    uint8_t active;
};
extern TaskSwitchGuard pcTaskSwitchGuard;

extern const char* const pcWindowClassName;
extern const char* const pcWindowTitle;
extern const char* const pcMutexName;
extern const char* const pcFatalMessages[4];

// How the program was started (command line of this platform).
struct PcLaunchOptions {
    bool headless;       // no window even when a display exists
    uint32_t frameLimit;  // 0: run until closed
    const char* dataDir;  // null: the default data folder
    const char* scriptFile;  // --script: an input script played into the game (null: none)
    const char* recordFile;  // --record: the session written down as a script (null: none)
    const char* shotsDir;    // --shots: where a script's pictures go (null: the current folder)
    bool unpaced;            // frames run as fast as they can, even in a window
};
extern PcLaunchOptions pcLaunch;

// How the last WinMain ended, for the program's exit code (WinMain itself
// returns 0 after a refusal or a fatal error).
enum PcEndCause { PC_END_NORMAL = 0, PC_END_FATAL = 1, PC_END_OTHER_COPY = 2 };
extern PcEndCause pcEndCause;
// Game frames the idle step has run since the start.
uint32_t pcGameFramesRun();

int WinMain(void* instance, void* prevInstance, const char* cmdLine, int showCommand);
int pcStartupChecks();
int pcRegisterWindowClass(void* instance);
HostWindow* pcCreateGameWindow(int showCommand, void* instance, int width, int height);
intptr_t pcWindowProc(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void pcIdleStep();
int pcInitSystems();
void pcShutdownAll();
[[noreturn]] void pcFatalError(int code, const char* detail);
[[noreturn]] void pcFatalMessage(const char* text);
void pcRequestQuit(int now);
HostWindow* pcGetWindow();
void pcBlockTaskSwitch();
void pcUnblockTaskSwitch();
void pcTaskSwitchSetWindow(HostWindow* window);
// The message text pcFatalError shows for a code and detail.
void pcFatalText(int code, const char* detail, char* out, int size);

extern const SysStep pcShutdownSteps[];
extern const int pcShutdownStepCount;
extern void (*pcShutdownObserver)(const char* name);
// Tests and the input script player: told after every game frame, with the frames played so far.
extern void (*pcFrameObserver)(uint32_t frame);

// Forgets the platform state (tests start clean).
void pcPlatformReset();
