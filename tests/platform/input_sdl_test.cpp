// The SDL input back end under a real display (skipped without one).
#include <gtest/gtest.h>

#include "platform/host/input.h"
#include "platform/host/window.h"
#include "platform/win32/ctrlbind.h"
#include "platform/win32/dinput.h"
#include "platform/win32/pad.h"
#include "platform/win32/settings.h"
#include "support/reset.h"

namespace {

// Hands each message to the default procedure, so the window does nothing of its own that could
// disturb the input under test.
intptr_t quietProc(HostWindow* w, uint32_t m, uintptr_t wp, intptr_t lp) { return hostDefWindowProc(w, m, wp, lp); }

struct SdlInput : ::testing::Test {
    void SetUp() override {
        c9Reset();
        // The selector returns the back end now in force, so any other answer means SDL could not
        // start. The skip leaves SetUp before a window is made, and the test body does not run.
        if (hostWindowBackendSelect(HOST_BACKEND_SDL) != HOST_BACKEND_SDL) GTEST_SKIP() << "no display";
        ASSERT_EQ(hostRegisterClass("c9 input test", quietProc), 0);
        window = hostCreateWindow("c9 input test", "input test", HWS_VISIBLE, 0, 320, 240);
        ASSERT_NE(window, nullptr);
        pcSettingsDefaults();
        // The bits the tests expect from padGetHeld are those of these default bindings, so the
        // record is filled before padInit runs in a test.
        pcCtrlDefaults(pcSettingsRecord());
    }
    void TearDown() override { c9Reset(); }
    static void pump() {
        HostMsg m;
        while (hostPeekMessage(&m)) hostDispatchMessage(&m);
    }
    // One frame empties the message queue first and updates the pads after it, so an event
    // injected before the call counts in that same frame.
    static void frames(int n) {
        for (int i = 0; i < n; i++) {
            pump();
            padUpdateAll();
        }
    }
    HostWindow* window = nullptr;
};

TEST_F(SdlInput, KeyEventsReachPadZero) {
    padInit();
    frames(5);
    ASSERT_TRUE(pcInputManager.Find(hostSysKeyboardGuid) != nullptr);
    struct Case {
        int scancode;  // SDL's
        uint32_t held;
    };
    const Case cases[] = {{27, 1u << 14}, {40, 1u << 14}, {82, 1u << 4}, {4, 1u << 15}, {44, 1u << 3}};  // X Enter Up A Space
    for (const Case& c : cases) {
        ASSERT_TRUE(hostSdlInjectKey(c.scancode, true));
        frames(1);
        EXPECT_EQ(padGetHeld(0), c.held) << c.scancode;
        // X and Enter share bit 14. Each key is let go and the mask checked back at zero before
        // the next, so a stuck X cannot pass for Enter.
        ASSERT_TRUE(hostSdlInjectKey(c.scancode, false));
        frames(1);
        EXPECT_EQ(padGetHeld(0), 0u) << c.scancode;
    }
    // A tap pressed and let go between two frames is held for one frame, not lost.
    ASSERT_TRUE(hostSdlInjectKey(44, true));
    ASSERT_TRUE(hostSdlInjectKey(44, false));
    frames(1);
    EXPECT_EQ(padGetHeld(0), 1u << 3);
    frames(1);
    EXPECT_EQ(padGetHeld(0), 0u);
    // Alt+Enter is the window's, never a button.
    hostSdlInjectKey(226, true);
    hostSdlInjectKey(40, true);
    frames(1);
    // Enter alone gave bit 14 in the table above, so a zero here comes from Alt being down.
    EXPECT_EQ(padGetHeld(0), 0u);
    hostSdlInjectKey(40, false);
    hostSdlInjectKey(226, false);
}

TEST_F(SdlInput, VirtualJoystickDrivesAPadAndKeepsItsIdAcrossReplugging) {
    padInit();
    int a = hostSdlVirtualPadAttach(12, 2, 1);
    int b = hostSdlVirtualPadAttach(12, 2, 1);
    if (a < 0 || b < 0) GTEST_SKIP() << "no virtual joysticks in this SDL";
    // The countdown is zeroed before each scan in these tests, so that the scan takes in the
    // change just made instead of leaving it for later.
    padInput.refreshCountdown = 0;
    padScanPorts();
    // One device was there before, at index 0; the two virtual pads follow at 1 and 2.
    ASSERT_EQ(padDevCount(), 3);
    HostGuid ga, gb;
    ASSERT_TRUE(padDevGuid(1, &ga));
    ASSERT_TRUE(padDevGuid(2, &gb));
    EXPECT_FALSE(ga == gb) << "two identical pads are told apart";
    // The slots are bound by id and not by place in the list, which is what lets slot 2 find its
    // pad again after the replugging below.
    padSetSlotDevice(1, ga);
    padSetSlotDevice(2, gb);
    frames(5);
    EXPECT_EQ(padRecords[1].rawStatus, 0);
    EXPECT_EQ(padGetHeld(1), 0u);
    hostSdlVirtualPadButton(a, 0, true);
    // The two pads press different buttons, so unequal masks show that neither slot reads the
    // other's pad.
    hostSdlVirtualPadButton(b, 4, true);
    frames(1);
    EXPECT_NE(padGetHeld(1), 0u);
    EXPECT_NE(padGetHeld(2), 0u);
    EXPECT_NE(padGetHeld(1), padGetHeld(2));
    hostSdlVirtualPadButton(a, 0, false);
    frames(1);
    EXPECT_EQ(padGetHeld(1), 0u);

    // Unplug the second and plug a new one of the same kind: it comes back under the same id.
    hostSdlVirtualPadDetach(b);
    padInput.refreshCountdown = 0;
    padScanPorts();
    EXPECT_EQ(padDevCount(), 2);
    // The old handle ended with the detach, so b takes the new one. Slot 2 is not bound again: it
    // still holds gb.
    b = hostSdlVirtualPadAttach(12, 2, 1);
    ASSERT_GE(b, 0);
    padInput.refreshCountdown = 0;
    padScanPorts();
    HostGuid again;
    ASSERT_TRUE(padDevGuid(2, &again));
    EXPECT_TRUE(again == gb);
    hostSdlVirtualPadButton(b, 4, true);
    // The button stays down through all five frames, so the check does not depend on which of them
    // picks the device up.
    frames(5);
    EXPECT_NE(padGetHeld(2), 0u) << "the same pad, through its old binding";
    hostSdlVirtualPadDetach(a);
    hostSdlVirtualPadDetach(b);
}

// Each virtual pad tells the id the game's device list has it under.
TEST_F(SdlInput, AVirtualPadNamesItsOwnIdInTheDeviceList) {
    int a = hostSdlVirtualPadAttach(12, 2, 0);
    int b = hostSdlVirtualPadAttach(12, 2, 0);
    if (a < 0 || b < 0) GTEST_SKIP() << "no virtual joysticks in this SDL";
    // Attached before the input starts, both are in the first device list.
    padInit();
    ASSERT_EQ(padDevCount(), 3);
    HostGuid first, second, ga, gb;
    ASSERT_TRUE(padDevGuid(1, &first));
    ASSERT_TRUE(padDevGuid(2, &second));
    ASSERT_TRUE(hostSdlVirtualPadGuid(a, &ga));
    ASSERT_TRUE(hostSdlVirtualPadGuid(b, &gb));
    EXPECT_FALSE(ga == gb);
    // The list may hold the two pads in either order, so both pairings pass.
    EXPECT_TRUE((ga == first && gb == second) || (ga == second && gb == first));
    HostGuid none;
    EXPECT_FALSE(hostSdlVirtualPadGuid(3, &none));
    EXPECT_FALSE(hostSdlVirtualPadGuid(-1, &none));
    hostSdlVirtualPadDetach(a);
    EXPECT_FALSE(hostSdlVirtualPadGuid(a, &none)) << "a detached pad has no id";
    hostSdlVirtualPadDetach(b);
}

TEST_F(SdlInput, JoystickAxesAndHatsArriveInTheGameUnits) {
    padInit();
    // The arguments are buttons, axes and hats: the device then reports 4 buttons, 1 hat and mask
    // 0x07, one bit for each of 3 axes.
    int a = hostSdlVirtualPadAttach(4, 3, 1);
    if (a < 0) GTEST_SKIP() << "no virtual joysticks in this SDL";
    padInput.refreshCountdown = 0;
    padScanPorts();
    HostGuid g;
    ASSERT_TRUE(padDevGuid(1, &g));
    auto* d = static_cast<DIJoystickDevice*>(pcInputManager.Find(g));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->buttonCount, 4u);
    EXPECT_EQ(d->hatCount, 1u);
    EXPECT_EQ(d->axisMask, 0x07);
    // An axis is shifted by 32768 into 0 to 65535, so -32768 gives 0 and 100 gives 32868. Hat bits
    // 1, 2, 4 and 8 are up, right, down and left; they become hundredths of a degree clockwise
    // from up, so 1 | 2 gives 4500, and a centred hat gives 65535.
    struct Case {
        uint8_t hatBits;
        int16_t axis;
        uint32_t hat;
        int32_t value;
    };
    const Case cases[] = {
        {0, 0, 65535, 32768},    {1, -32768, 0, 0},        {1 | 2, 32767, 4500, 65535}, {2, -1, 9000, 32767},
        {2 | 4, 1, 13500, 32769}, {4, 100, 18000, 32868},  {4 | 8, 0, 22500, 32768},    {8 | 1, 0, 31500, 32768},
    };
    for (const Case& c : cases) {
        hostSdlVirtualPadHat(a, 0, c.hatBits);
        hostSdlVirtualPadAxis(a, 2, c.axis);
        pump();
        // The device is updated directly, without padUpdateAll, so the checks see its own state
        // before any button mapping.
        d->Update(1.0f / 60);
        EXPECT_EQ(d->state.hat[0], c.hat) << int(c.hatBits);
        EXPECT_EQ(d->state.axis[2], c.value) << c.axis;
    }
    hostSdlVirtualPadDetach(a);
}

}  // namespace
