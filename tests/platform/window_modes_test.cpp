// The window side of the device layer: the subclass that hears controller
// arrivals, restyling and placement on window/full-screen switches, and
// textures bound through the device.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/host/window.h"
#include "platform/win32/device.h"
#include "platform/win32/present.h"
#include "platform/win32/screen_calls.h"
#include "platform/win32/winmain.h"
#include "render/texobj.h"
#include "runtime/texture.h"
#include "support/reset.h"

namespace {

// Queued messages reach the window procedure only when they are dispatched, so a test calls this
// before it looks at their effect. It returns once the queue is empty.
void pump() {
    HostMsg m;
    while (hostPeekMessage(&m)) hostDispatchMessage(&m);
}

// Gives each test a fresh 640x480 window but no device, so that a test can also look at the window
// before the device exists and choose when to call startDevice.
class WindowModes : public ::testing::Test {
protected:
    HostWindow* window = nullptr;
    void SetUp() override {
        c9Reset();
        // The placement cases work out their corners from this width, unless they set another.
        hostHeadlessSetScreenSize(1024, 768);
        ASSERT_EQ(pcRegisterWindowClass(nullptr), 0);
        window = pcCreateGameWindow(5, nullptr, 640, 480);
        ASSERT_NE(window, nullptr);
    }
    // Returns void because the ASSERT macros leave the function with a plain return.
    void startDevice() {
        ASSERT_EQ(pcGfxStart(window, nullptr), 0);
        ASSERT_EQ(pcCreateDevice(), 0);
    }
    // Uses EXPECT since it returns a value; if the query fails, the caller gets a rectangle of
    // zeros.
    HostRect rect() {
        HostRect r{};
        EXPECT_TRUE(hostGetWindowRect(window, &r));
        return r;
    }
};

}  // namespace

TEST_F(WindowModes, ControllerArrivalReachesTheWindowThroughTheSubclass) {
    hostQueueDeviceChange(HDBT_DEVICEARRIVAL, "before the device");
    pump();
    EXPECT_EQ(pcControllerArrivalCount(), 0) << "no window is registered before the device exists";
    startDevice();
    hostQueueDeviceChange(HDBT_DEVICEARRIVAL, "Pad One");
    hostQueueDeviceChange(HDBT_DEVICEREMOVECOMPLETE, "Pad One");
    pump();
    ASSERT_EQ(pcControllerArrivalCount(), 1) << "a removal is not an arrival";
    EXPECT_STREQ(pcControllerArrival(0).name, "Pad One");
    EXPECT_EQ(pcControllerArrival(0).deviceType, uint32_t(HDBT_DEVTYP_DEVICEINTERFACE));
    EXPECT_TRUE(pcDisplay.deviceChanged);
    // The subclass fixes the tracking size at the render size; without a
    // device the window's own procedure answers again.
    HostMinMaxInfo info{};
    // Sent directly, not queued, so the answer is in info as soon as the call returns.
    hostSendMessage(window, HMSG_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(info.minTrackWidth, 640);
    EXPECT_EQ(info.maxTrackHeight, 480);
    EXPECT_EQ(hostSendMessage(window, HMSG_WINDOWPOSCHANGING, 0, 0), 0);
    pcReleaseDevice();
    // Cleared so that the render size from the first answer cannot pass for the window's own. The
    // 0 expected in maxTrackWidth below means that the field was left as it was.
    info = HostMinMaxInfo{};
    hostSendMessage(window, HMSG_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(info.minTrackWidth, 320);
    EXPECT_EQ(info.maxTrackWidth, 0);
    hostQueueDeviceChange(HDBT_DEVICEARRIVAL, "after the release");
    pump();
    // The count stays at 1: releasing the device stops new arrivals but keeps the one already
    // recorded.
    EXPECT_EQ(pcControllerArrivalCount(), 1) << "the registration ends with the device";
}

// As in the other tests here, pcPresentDevice follows pcSetFullScreen before the mode is read
// back.
TEST_F(WindowModes, FullScreenFrameAnswersOnlyInFullScreen) {
    startDevice();
    ASSERT_EQ(pcSetFullScreen(1), 0);
    pcPresentDevice();
    ASSERT_EQ(pcIsFullScreen(), 1);
    // Any point counts as client area, so no caption or border can be hit in full screen.
    EXPECT_EQ(hostSendMessage(window, HMSG_NCHITTEST, 0, 0), HHT_CLIENT);
    EXPECT_EQ(hostSendMessage(window, HMSG_NCACTIVATE, 1, 0), 0);
    pcSetFullScreen(0);
    pcPresentDevice();
    ASSERT_EQ(pcIsFullScreen(), 0);
    EXPECT_EQ(hostSendMessage(window, HMSG_NCACTIVATE, 1, 0), 1) << "the window's own answer";
}

TEST_F(WindowModes, PlacementAfterSwitchingToFullScreenAndBack) {
    // Caption style with the client edge: 5-pixel sides, a 24-pixel top.
    struct Case {
        const char* name;
        int screenW, left, top;
        int wantLeft, wantTop;
    };
    // With 5-pixel sides the 640-pixel client needs a window 650 wide. From 900 it would end at
    // 1550, so it moves left to 1024-650=374. On a 600-pixel screen the same sum gives -50, which
    // becomes 0. From 100 it ends at 750 and stays put.
    const Case cases[] = {
        {"saved corner kept", 1024, 100, 50, 100, 50},
        {"corner at 0 or above the screen stays at 0", 1024, -20, 0, 0, 0},
        {"past the right edge moves left", 1024, 900, 50, 1024 - 650, 50},
        {"wider than the screen goes to 0", 600, 300, 50, 0, 50},
    };
    for (const Case& c : cases) {
        // Run again for each case, so that each one starts from a reset state with a new window
        // and no device.
        SetUp();
        // Must follow SetUp, which puts the width back to 1024.
        hostHeadlessSetScreenSize(c.screenW, 768);
        const uint32_t style = hostWindowStyle(window);
        // HSWP_NOSIZE makes the two zeros for the size count for nothing. The window is moved
        // before the switch, because this is the corner it should come back to.
        hostSetWindowPos(window, HHWND_TOP, c.left, c.top, 0, 0, HSWP_NOSIZE | HSWP_NOZORDER);
        startDevice();
        ASSERT_EQ(pcSetFullScreen(1), 0) << c.name;
        pcPresentDevice();
        ASSERT_EQ(pcIsFullScreen(), 1) << c.name;
        EXPECT_EQ(hostWindowStyle(window), 0x90000000u) << c.name << ": pop-up and visible";
        EXPECT_TRUE(hostWindowTopmost(window)) << c.name;
        // A new size while full screen puts the window over the screen's corner.
        pcSetBackBufferSize(800, 600);
        pcPresentDevice();
        HostRect r = rect();
        EXPECT_EQ(r.left, 0) << c.name;
        EXPECT_EQ(r.top, 0) << c.name;
        // The window is exactly as large as the back buffer, as the pop-up style has no frame to
        // add.
        EXPECT_EQ(r.right, 800) << c.name;
        EXPECT_EQ(r.bottom, 600) << c.name;
        // Back to 640x480 before leaving full screen, since the expected corners assume a window
        // 650 wide.
        pcSetBackBufferSize(640, 480);
        pcSetFullScreen(0);
        pcPresentDevice();
        ASSERT_EQ(pcIsFullScreen(), 0) << c.name;
        EXPECT_EQ(hostWindowStyle(window), style) << c.name << ": the saved style";
        EXPECT_FALSE(hostWindowTopmost(window)) << c.name;
        r = rect();
        EXPECT_EQ(r.left, c.wantLeft) << c.name;
        EXPECT_EQ(r.top, c.wantTop) << c.name;
        int cw = 0, ch = 0;
        // Measures the inside of the window, so the frame must have been added around the 640x480
        // and not taken out of it.
        hostWindowClientSize(window, &cw, &ch);
        EXPECT_EQ(cw, 640) << c.name;
        EXPECT_EQ(ch, 480) << c.name;
    }
}

TEST_F(WindowModes, MinimisedWindowIsRestoredForFullScreen) {
    startDevice();
    hostShowWindow(window, 6);  // minimised
    // Makes sure the window really was minimised, as the last check would otherwise prove nothing.
    ASSERT_TRUE(hostIsIconic(window));
    pcSetFullScreen(1);
    pcPresentDevice();
    EXPECT_EQ(pcIsFullScreen(), 1);
    EXPECT_FALSE(hostIsIconic(window));
}

TEST_F(WindowModes, RegisteredTextureAndItsPaletteAreBoundOnStageZero) {
    startDevice();
    HgTexture t = 0;
    ASSERT_EQ(hostGfxCreateTexture(4, 4, 1, 0, HG_FMT_P8, HG_POOL_MANAGED, &t), HG_OK);
    uint32_t entries[256] = {};
    // Both palettes need entries, because one that never had any is not made current, as palette
    // 100 shows below.
    ASSERT_EQ(hostGfxSetPaletteEntries(7, entries), HG_OK);
    ASSERT_EQ(hostGfxSetPaletteEntries(9, entries), HG_OK);
    TexObject* a = texObjFind(41);
    TexObject* b = texObjFind(42);
    ASSERT_TRUE(a && b);
    a->loaded = b->loaded = 1;
    // The object keeps the device's texture number in the form of a pointer, which is also what
    // pcDeviceSetTexture takes.
    a->texture = pcDeviceTexturePtr(t);
    a->palette = 7;
    b->palette = 9;
    // The first number picks the texture, the second the palette. Palette 9 has entries, so it is
    // the difference between 41 and 42 alone that keeps it from being made current.
    TexBind(41, 42);
    EXPECT_EQ(hostGfxGetTexture(0), t);
    EXPECT_EQ(hostGfxGetCurrentTexturePalette(), kHgNoPalette) << "another number's palette is not made current";
    TexBind(41, 41);
    EXPECT_EQ(hostGfxGetCurrentTexturePalette(), 7u);
    pcDeviceSetTexture(0, nullptr);
    EXPECT_EQ(hostGfxGetTexture(0), 0u);
    // The low 32 bits equal the valid number t, so a conversion that dropped the upper half would
    // bind the texture by mistake.
    pcDeviceSetTexture(0, reinterpret_cast<void*>(uintptr_t(0x100000000ull + t)));
    EXPECT_EQ(hostGfxGetTexture(0), 0u) << "an address is not a texture";
    pcDeviceSetTexturePalette(100);  // never given entries: the current one stays
    EXPECT_EQ(hostGfxGetCurrentTexturePalette(), 7u);
    texObjRelease(a);
    texObjRelease(b);
}

// Modes are numbered from 0 to the count less one; the count itself and -1 are both refused with
// 0.
TEST_F(WindowModes, AdapterModesComeFromTheDevice) {
    startDevice();
    ASSERT_EQ(pcAdapterModeCount(), hostGfxAdapter.modeCount);
    for (int i = 0; i < pcAdapterModeCount(); i++) {
        uint32_t w = 0, h = 0, f = 0;
        ASSERT_EQ(pcAdapterModeGet(i, &w, &h, &f), 1);
        EXPECT_EQ(w, hostGfxAdapter.modes[i].width);
        EXPECT_EQ(h, hostGfxAdapter.modes[i].height);
        EXPECT_EQ(f, hostGfxAdapter.modes[i].format);
    }
    uint32_t w, h, f;
    EXPECT_EQ(pcAdapterModeGet(pcAdapterModeCount(), &w, &h, &f), 0);
    EXPECT_EQ(pcAdapterModeGet(-1, &w, &h, &f), 0);
}
