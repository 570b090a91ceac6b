/*
 * Runs WinMain and the window procedure against a host whose failures are switched on through
 * hostFaults and whose calls are counted in hostRecord. Apart from the message-text test, a test
 * starts from c9Reset, then sets the faults, launch options or queued messages it needs, and
 * checks what is left afterwards. Where shutdown matters, pcShutdownObserver collects the step
 * names in gChain for comparison with kChain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/device.h"
#include "runtime/modestack.h"
#include "support/reset.h"
#include "platform/win32/present.h"
#include "support/paths.h"

// The code picks the sentence and the detail goes in brackets after it. Codes without a sentence
// of their own, here 7 and -1, fall back to that of code 0, and a null detail reads as an empty
// one.
TEST(FatalError, MessageTexts) {
    struct Case {
        int code;
        const char* detail;
        std::string text;
    };
    // One character too long for the 1024-byte buffer below. The last row skips the first
    // character, so 24 + 996 + 4 = 1024 fills it exactly, terminator included. An oversized detail
    // is dropped whole, brackets too, not cut short.
    const std::string longDetail(997, 'x');
    const Case cases[] = {
        {0, "init class", "Fatal error has occured. (init class)"},
        {1, "init", "Can't initialized Direct3D. (init)"},
        {2, "x", "File IO error. (x)"},
        {3, "", "Can't read file. ()"},
        {7, nullptr, "Fatal error has occured. ()"},
        {-1, "mutex", "Fatal error has occured. (mutex)"},
        {0, longDetail.c_str(), "Fatal error has occured."},  // 24 + 997 + 4 bytes do not fit
        {0, longDetail.c_str() + 1, "Fatal error has occured. (" + longDetail.substr(1) + ")"},
    };
    for (const Case& c : cases) {
        char out[1024];
        pcFatalText(c.code, c.detail, out, sizeof out);
        EXPECT_EQ(out, c.text) << "code " << c.code;
    }
}

namespace {
// Global because the observer is a plain function pointer and cannot capture a local list. Tests
// clear it themselves before a run.
std::vector<std::string> gChain;
void recordChain(const char* name) { gChain.emplace_back(name); }
// Compared as a whole list, so a step that is missing, repeated or out of order fails the test.
const std::vector<std::string> kChain = {
    "graphics engine", "movie player",   "screen layer and device", "sound stopped",  "save-folder files",
    "stream players",  "audio kit",      "file system",             "sound released", "COM, sockets and timer period",
};
}  // namespace

TEST(WinMain, RefusedStartsShowTheirMessageAndEndQuietly) {
    struct Case {
        const char* name;
        void (*arrange)();
        const char* text;
        const char* caption;
        // Checked through the COM count: COM is initialised only once the window exists, so a
        // failed window leaves it at 0 and a failed device at 1.
        bool windowMade;
        bool chainRuns;
    };
    const Case cases[] = {
        {"optical drive", [] { hostFaults.driveType = 5; }, "This program cannot be run from the CD/DVD-ROM.", "Calvora 9", false, false},
        {"no lock", [] { hostFaults.instanceLockFails = true; }, "Fatal error has occured. (mutex)", "Fatal error", false, false},
        {"settings tool", [] {
             // Both faults are needed: a held lock without the settings window brings the first
             // copy forward and shows no box.
             hostFaults.instanceAlreadyHeld = true;
             hostFaults.settingsWindowUp = true;
         }, "This program cannot be started if \"Settings\" is performing.",
         "Calvora 9", false, false},
        {"class", [] { hostFaults.registerClassFails = true; }, "Fatal error has occured. (init class)", "Fatal error", false, false},
        {"window", [] { hostFaults.createWindowFails = true; }, "Fatal error has occured. (init window)", "Fatal error",
         false, false},
        {"device", [] { hostFaults.deviceFails = true; }, "Can't initialized Direct3D. (init)", "Fatal error",
         true, true},
    };
    for (const Case& c : cases) {
        c9Reset();
        // Must follow the reset, so that a row runs with its own faults only.
        c.arrange();
        gChain.clear();
        pcShutdownObserver = recordChain;
        // A refused start also returns 0, so the failure shows only in the message box and the
        // counters.
        EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0) << c.name;
        EXPECT_EQ(hostRecord.messageBoxes, 1) << c.name;
        EXPECT_STREQ(hostRecord.lastBoxText, c.text) << c.name;
        EXPECT_STREQ(hostRecord.lastBoxCaption, c.caption) << c.name;
        EXPECT_EQ(hostRecord.lastBoxFlags, HMB_ICONSTOP | HMB_SYSTEMMODAL) << c.name;
        EXPECT_EQ(hostRecord.comInits, c.windowMade ? 1 : 0) << c.name;
        // A fatal error after start-up still ends the threads and devices through the chain.
        EXPECT_EQ(gChain, c.chainRuns ? kChain : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(hostRecord.comUninits, hostRecord.comInits) << c.name;
    }
}

TEST(WinMain, SecondCopyRaisesTheFirstAndShowsNothing) {
    c9Reset();
    hostFaults.instanceAlreadyHeld = true;
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    EXPECT_EQ(hostRecord.messageBoxes, 0);
    EXPECT_EQ(hostRecord.raiseRequests, 1);
    // The second copy leaves before COM is started, so there is nothing to shut down.
    EXPECT_EQ(hostRecord.comInits, 0);
}

TEST(WinMain, HeadlessRunBootsIntoTheAttractLoopAndShutsDownInOrder) {
    c9Reset();
    gChain.clear();
    pcShutdownObserver = recordChain;
    pcPictureSeen = false;  // headless, as the program sets it: no window shows the picture
    hostGfxSetDiscardPixels(true);
    pcLaunch.frameLimit = 1300;  // the three logos take about 700 frames of it
    pcLaunch.dataDir = c9BuildPath("/dat");  // the start needs its archives
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    EXPECT_EQ(gChain, kChain);
    EXPECT_EQ(sysFrameInfo.frames, 1301u) << "one count at boot, one per drawn frame";
    // The attract loop passes through both modes, and the frame limit may fall in either.
    EXPECT_TRUE(sysModeGet(0) == SYS_MODE_3_ATTRACT || sysModeGet(0) == SYS_MODE_12_DEMO) << sysModeGet(0);
    EXPECT_GE(sysAttractCounter, 2u);
    EXPECT_EQ(hostRecord.messageBoxes, 0);
    EXPECT_EQ(hostRecord.timerBegins, 1);
    EXPECT_EQ(hostRecord.timerEnds, 1);
    EXPECT_EQ(hostRecord.socketStartups, hostRecord.socketCleanups);
}

TEST(WinMain, ClosingTheWindowEndsThroughQuitWithTheChain) {
    c9Reset();
    gChain.clear();
    pcShutdownObserver = recordChain;
    // Queued before the call because WinMain returns only when the run is over.
    hostHeadlessPushMessage(HMSG_SYSKEYDOWN, HVK_F4, 0);  // Alt+F4 posts a close
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    EXPECT_EQ(gChain, kChain);
    EXPECT_EQ(pcGetWindow(), nullptr);
}

namespace {
// Does by hand what these tests need from start-up: the class is registered before the window is
// created, and the window is stored in pcPlatform. It uses EXPECT because ASSERT cannot be used in
// a function that returns a value.
HostWindow* makeWindow() {
    c9Reset();
    EXPECT_EQ(pcRegisterWindowClass(nullptr), 0);
    HostWindow* w = pcCreateGameWindow(10, nullptr, 640, 480);
    pcPlatform.window = w;
    return w;
}
}  // namespace

TEST(WindowProc, WindowStyleFollowsTheShowCommand) {
    struct Case {
        int show;
        uint32_t style;
    } cases[] = {{5, 0x12cb0000}, {9, 0x12cb0000}, {3, 0x13cb0000}, {2, 0x32cb0000}, {7, 0x32cb0000},
                 {0, 0x00cb0000}, {10, 0x00cb0000}};
    // Against the 0x12cb0000 of shows 5 and 9, show 3 adds 0x01000000 and shows 2 and 7 add
    // 0x20000000; 0 and 10 keep only 0x00cb0000.
    for (const Case& c : cases) {
        c9Reset();
        ASSERT_EQ(pcRegisterWindowClass(nullptr), 0);
        HostWindow* w = pcCreateGameWindow(c.show, nullptr, 640, 480);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(hostWindowStyle(w), c.style) << "show " << c.show;
        EXPECT_STREQ(hostWindowTitle(w), "Calvora 9");
        int width, height;
        // The requested 640x480 is the client area, so the frame has to come on top of it.
        hostWindowClientSize(w, &width, &height);
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
    }
}

TEST(WindowProc, CursorHidesOverTheClientAndShowsOverTheFrame) {
    HostWindow* w = makeWindow();
    // Starts from a visible cursor, so that the 0 after the move is the handler's doing.
    pcPlatform.cursorShown = 1;
    pcWindowProc(w, HMSG_MOUSEMOVE, 0, 0);
    EXPECT_EQ(pcPlatform.cursorShown, 0);
    pcWindowProc(w, HMSG_SETCURSOR, 0, HHT_CLIENT);
    EXPECT_EQ(pcPlatform.cursorShown, 0) << "over the client area the cursor stays hidden";
    pcWindowProc(w, HMSG_SETCURSOR, 0, 2);  // the caption
    EXPECT_EQ(pcPlatform.cursorShown, 1);
    HostMinMaxInfo info{};
    pcWindowProc(w, HMSG_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(info.minTrackWidth, 320);
    EXPECT_EQ(info.minTrackHeight, 240);
}

TEST(WindowProc, TaskSwitchGuardRegistersBothHotKeysOnce) {
    HostWindow* w = makeWindow();
    EXPECT_EQ(pcTaskSwitchGuard.window, w) << "the window is handed to the guard when created";
    pcBlockTaskSwitch();
    EXPECT_EQ(pcTaskSwitchGuard.active, 1);
    EXPECT_EQ(hostHotKeyFor(1, HVK_TAB), 1395);
    EXPECT_EQ(hostHotKeyFor(5, HVK_TAB), 5491);
    pcBlockTaskSwitch();  // already active: nothing
    // Taking the window away also releases the guard: it turns inactive and the lookup gives -1,
    // meaning no such hot key.
    pcTaskSwitchSetWindow(nullptr);
    EXPECT_EQ(pcTaskSwitchGuard.active, 0);
    EXPECT_EQ(hostHotKeyFor(1, HVK_TAB), -1);
}

TEST(WindowProc, CloseMessageDestroysAndPostsQuit) {
    HostWindow* w = makeWindow();
    // Set by hand, since no WinMain runs here; the 0 below then proves that the close cleared it.
    pcSetRunning(1);
    hostDefWindowProc(w, HMSG_CLOSE, 0, 0);
    EXPECT_EQ(pcIsRunning(), 0);
    HostMsg msg;
    // Stops here if the queue is empty, because msg would be read uninitialised.
    ASSERT_TRUE(hostPeekMessage(&msg));
    EXPECT_EQ(msg.message, HMSG_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
}
