// The device layer: format choices by caps, refusals, creation fallbacks,
// lost-device recovery and the notification lists.
#include <gtest/gtest.h>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "support/reset.h"

namespace {

// Clears all eight slots before copying, so a short list ends in zeros and nothing is left over
// from the previous row. An empty list gives eight zeros. Callers must pass at most eight formats.
void setFormats(uint32_t* list, std::initializer_list<uint32_t> formats) {
    for (int i = 0; i < 8; i++) list[i] = 0;
    int i = 0;
    for (uint32_t f : formats) list[i++] = f;
}

// The order of an adapter list is not the order of preference: D24S8 wins over a D16 listed before
// it, and full screen takes A8R8G8B8 even though X8R8G8B8 comes first.
TEST(Device, FormatChoicesFollowTheCaps) {
    struct Case {
        const char* name;
        uint32_t desktop;
        std::initializer_list<uint32_t> windowed, full, depth;
        uint32_t caps2;
        // Wish, answer and final mode are separate columns because they can differ. Without
        // HG_CAPS2_CANRENDERWINDOWED a wish of 0 is answered with 0, yet the device ends full
        // screen. With no full-screen format a wish of 1 is answered with 1 and the window stays.
        int wantFull;
        int setResult;       // what pcSetFullScreen(wantFull) answers
        int fullScreen;      // the mode the device ends in
        uint32_t backBuffer, depthFormat;
        bool stencil;
    };
    const Case cases[] = {
        {"alpha back buffer first in a window", HG_FMT_X8R8G8B8, {HG_FMT_A8R8G8B8, HG_FMT_X8R8G8B8}, {HG_FMT_X8R8G8B8},
         {HG_FMT_D16, HG_FMT_D24S8}, HG_CAPS2_CANRENDERWINDOWED, 0, 0, 0, HG_FMT_A8R8G8B8, HG_FMT_D24S8, true},
        {"desktop format when alpha is refused", HG_FMT_X8R8G8B8, {HG_FMT_X8R8G8B8}, {HG_FMT_X8R8G8B8},
         {HG_FMT_D24X8, HG_FMT_D16}, HG_CAPS2_CANRENDERWINDOWED, 0, 0, 0, HG_FMT_X8R8G8B8, HG_FMT_D24X8, false},
        {"no windowed rendering runs full screen", HG_FMT_X8R8G8B8, {HG_FMT_A8R8G8B8}, {HG_FMT_X8R8G8B8, HG_FMT_R5G6B5},
         {HG_FMT_D16}, 0, 0, 1, 1, HG_FMT_X8R8G8B8, HG_FMT_D16, false},
        {"no full-screen format keeps a window", HG_FMT_X8R8G8B8, {HG_FMT_X8R8G8B8}, {}, {HG_FMT_D24S8},
         HG_CAPS2_CANRENDERWINDOWED, 1, 1, 0, HG_FMT_X8R8G8B8, HG_FMT_D24S8, true},
        {"16-bit desktop", HG_FMT_R5G6B5, {HG_FMT_R5G6B5}, {HG_FMT_R5G6B5}, {HG_FMT_D16},
         HG_CAPS2_CANRENDERWINDOWED, 0, 0, 0, HG_FMT_R5G6B5, HG_FMT_D16, false},
        {"full screen prefers alpha when the mode allows", HG_FMT_X8R8G8B8, {HG_FMT_X8R8G8B8},
         {HG_FMT_X8R8G8B8, HG_FMT_A8R8G8B8}, {HG_FMT_D24S8}, HG_CAPS2_CANRENDERWINDOWED, 1, 0, 1, HG_FMT_A8R8G8B8,
         HG_FMT_D24S8, true},
    };
    for (const Case& c : cases) {
        c9Reset();
        hostGfxAdapter.desktopFormat = c.desktop;
        setFormats(hostGfxAdapter.windowedFormats, c.windowed);
        setFormats(hostGfxAdapter.fullScreenFormats, c.full);
        setFormats(hostGfxAdapter.depthFormats, c.depth);
        hostGfxAdapter.caps.caps2 = c.caps2;
        ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0) << c.name;
        ASSERT_EQ(pcCreateDevice(), 0) << c.name;
        EXPECT_EQ(pcSetFullScreen(c.wantFull), c.setResult) << c.name;
        hostGfxPresent();  // nothing: a scene is open
        pcPresentDevice();  // applies the wish
        EXPECT_EQ(pcIsFullScreen(), c.fullScreen) << c.name;
        EXPECT_EQ(hostGfxPresentParams()->backBufferFormat, c.backBuffer) << c.name;
        EXPECT_EQ(hostGfxPresentParams()->autoDepthStencilFormat, c.depthFormat) << c.name;
        EXPECT_EQ(pcHasStencil(), c.stencil ? 1 : 0) << c.name;
        // The display format carries no alpha: an A8R8G8B8 back buffer must be reported as
        // X8R8G8B8, while R5G6B5 stays as it is.
        EXPECT_EQ(pcGetDisplayFormat(), pcFormatNoAlpha(c.backBuffer)) << c.name;
    }
}

// With a HAL device the transform bit decides between mixed and software vertex processing. When
// the HAL caps query fails, the device becomes HG_DEVTYPE_REF and processing is software, although
// that row still sets the bit.
TEST(Device, VertexProcessingAndDeviceTypeByCaps) {
    struct Case {
        const char* name;
        uint32_t devCaps;
        bool halFails;
        uint32_t type, flags;
    };
    const Case cases[] = {
        {"hardware transform", HG_DEVCAPS_HWTRANSFORMANDLIGHT, false, HG_DEVTYPE_HAL, HG_CREATE_MIXED_VERTEXPROCESSING},
        {"no hardware transform", 0, false, HG_DEVTYPE_HAL, HG_CREATE_SOFTWARE_VERTEXPROCESSING},
        {"no hardware device", HG_DEVCAPS_HWTRANSFORMANDLIGHT, true, HG_DEVTYPE_REF, HG_CREATE_SOFTWARE_VERTEXPROCESSING},
    };
    for (const Case& c : cases) {
        c9Reset();
        hostGfxAdapter.caps.devCaps = c.devCaps;
        hostGfxFaults.halCapsFail = c.halFails;
        ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0) << c.name;
        ASSERT_EQ(pcCreateDevice(), 0) << c.name;
        EXPECT_EQ(pcGetDeviceType(), c.type) << c.name;
        EXPECT_EQ(pcGetBehaviourFlags(), c.flags) << c.name;
    }
}

TEST(Device, StartAndCreationRefusals) {
    c9Reset();
    hostGfxFaults.createFails = true;
    EXPECT_EQ(pcGfxStart(nullptr, nullptr), 1);
    c9Reset();
    // Both queries have to fail for the start to be refused; if only the HAL query fails, the
    // start succeeds with the reference type.
    hostGfxFaults.halCapsFail = hostGfxFaults.refCapsFail = true;
    EXPECT_EQ(pcGfxStart(nullptr, nullptr), 1);
    c9Reset();
    EXPECT_EQ(pcCreateDevice(), 1);  // not initialised
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    EXPECT_EQ(pcGfxStart(nullptr, nullptr), 1);  // already run
    ASSERT_EQ(pcCreateDevice(), 0);
    EXPECT_EQ(pcCreateDevice(), 1);  // one device only
    EXPECT_EQ(pcDeviceReady(), 1);
    pcReleaseDevice();
    EXPECT_EQ(pcDeviceReady(), 0);
    EXPECT_FALSE(hostGfxHasDevice());
}

// Creation makes at most three attempts. A window is tried twice and then gives way to full screen
// at rate 0; full screen goes on to rate 0 and then to HG_PRESENT_RATE_UNLIMITED. The number of
// refused attempts decides how far along that chain the last traced creation lies.
TEST(Device, CreationFallsBackThroughItsAttempts) {
    struct Case {
        const char* name;
        bool fullScreen;
        int failures;
        int result;
        int32_t lastWindowed;
        uint32_t lastRate;
    };
    const Case cases[] = {
        {"windowed: second try", false, 1, 0, 1, 0},
        {"windowed: then full screen", false, 2, 0, 0, 0},
        {"windowed: all fail", false, 3, 1, 0, 0},
        {"full screen: default rate", true, 1, 0, 0, 0},
        {"full screen: unlimited rate", true, 2, 0, 0, HG_PRESENT_RATE_UNLIMITED},
        {"full screen: all fail", true, 3, 1, 0, HG_PRESENT_RATE_UNLIMITED},
    };
    for (const Case& c : cases) {
        c9Reset();
        ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
        // A wish other than 0 makes the fallback visible: a last rate of 0 in the full-screen rows
        // means that the 60 was dropped.
        pcSetRefreshRate(60);
        pcSetFullScreen(c.fullScreen);
        hostGfxFaults.createDeviceFailures = c.failures;
        EXPECT_EQ(pcCreateDevice(), c.result) << c.name;
        // A success adds one call after the refused ones, so 2 failures give 3 calls. A failed
        // creation ends with its last refusal, so 3 failures also give 3.
        EXPECT_EQ(hostGfxTraceCountOf(HGOP_CREATEDEVICE), c.result ? c.failures : c.failures + 1) << c.name;
        // The scan covers the whole trace without stopping at a match, so the pointer ends on the
        // latest creation.
        const HostGfxTraceEntry* last = nullptr;
        for (int i = 0; i < hostGfxTraceCount(); i++)
            if (hostGfxTrace(i)->op == HGOP_CREATEDEVICE) last = hostGfxTrace(i);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(int32_t(last->a), c.lastWindowed) << c.name;
        EXPECT_EQ(last->b, c.lastRate) << c.name;
    }
}

struct Counts {
    int lost, reset, windowed, fullScreen;
};
// Shared by the three callbacks below, which ignore their context pointer and can therefore be
// registered with nullptr. Zero it before counting.
Counts gCounts;
void countLost(void*) { gCounts.lost++; }
void countReset(void*) { gCounts.reset++; }
void countMode(void*, int windowed) { (windowed ? gCounts.windowed : gCounts.fullScreen)++; }

// The lost list does not fire at the loss itself but once resets are allowed and attempted, and
// the reset list waits for a reset that succeeds. Listeners therefore see matched pairs, with no
// second lost call while resets keep failing.
TEST(Device, LostDeviceFiresEachListOnceAcrossFailedResets) {
    c9Reset();
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcCreateDevice(), 0);
    gCounts = {};
    grOnDeviceLostAdd(countLost, nullptr);
    grOnDeviceResetAdd(countReset, nullptr);
    grOnDisplayModeAdd(countMode, nullptr);
    pcPresentDevice();
    ASSERT_EQ(pcDeviceReady(), 1);

    hostGfxLoseDevice();
    EXPECT_EQ(pcDeviceReady(), 0);
    pcPresentDevice();  // still lost: nothing may be reset yet
    EXPECT_EQ(gCounts.lost, 0);

    hostGfxAllowReset();
    // More failures than the next two presents can use up: they make 2 x 3 x 2 = 12 attempts.
    hostGfxFaults.resetFailures = 100;
    pcPresentDevice();
    pcPresentDevice();
    EXPECT_EQ(gCounts.lost, 1) << "the lost list fires once however often the reset fails";
    EXPECT_EQ(gCounts.reset, 0);
    EXPECT_EQ(pcDeviceReady(), 0);
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_RESET), 12) << "three rates, two tries each, per present";

    hostGfxFaults.resetFailures = 0;
    // Earlier presents may already have announced windowed mode, so only the increase from the
    // successful reset is checked.
    int modesBefore = gCounts.windowed;
    pcPresentDevice();
    EXPECT_EQ(gCounts.lost, 1);
    EXPECT_EQ(gCounts.reset, 1);
    EXPECT_EQ(gCounts.windowed, modesBefore + 1);
    EXPECT_EQ(pcDeviceReady(), 1);
    // Back in a window, the next present applies the window size by one more
    // reset: a fresh lost/reset pair. After that the device stays quiet.
    pcPresentDevice();
    EXPECT_EQ(gCounts.lost, 2);
    EXPECT_EQ(gCounts.reset, 2);
    pcPresentDevice();
    pcPresentDevice();
    EXPECT_EQ(gCounts.lost, 2);
    EXPECT_EQ(gCounts.reset, 2);
}

TEST(Device, SwitchingToFullScreenPullsTheWindowForwardTwice) {
    c9Reset();
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcCreateDevice(), 0);
    pcPresentDevice();  // settles the first window size
    EXPECT_EQ(pcSetFullScreen(1), 0);
    pcPresentDevice();  // the switch: reset happens here
    EXPECT_EQ(pcIsFullScreen(), 1);
    EXPECT_EQ(pcDisplay.foregroundForced, 1);
    // Three more presents raise the count only from 1 to 2, which shows that the window is not
    // pulled forward on every present.
    pcPresentDevice();
    pcPresentDevice();
    pcPresentDevice();
    EXPECT_EQ(pcDisplay.foregroundForced, 2);
    EXPECT_EQ(hostGfxPresentParams()->windowed, 0);
}

TEST(Device, FailedModeChangeKeepsTheOldSizeAndRetries) {
    c9Reset();
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcCreateDevice(), 0);
    pcPresentDevice();
    pcSetBackBufferSize(800, 600);
    // Six failures are exactly one present's worth, three rates with two tries each, so this
    // present runs out of attempts and the next one can succeed.
    hostGfxFaults.resetFailures = 6;
    pcPresentDevice();
    EXPECT_EQ(hostGfxPresentParams()->backBufferWidth, 640u);
    // The layer's own parameters must keep the old size along with the host's; otherwise the two
    // would disagree about the live back buffer after a failed reset.
    EXPECT_EQ(pcDisplay.present.backBufferWidth, 640u);
    pcPresentDevice();  // retried with the wish still in place
    EXPECT_EQ(hostGfxPresentParams()->backBufferWidth, 800u);
    EXPECT_EQ(hostGfxPresentParams()->backBufferHeight, 600u);
}

// The corner is held between 0 and screen minus width: 500 with width 640 on a 1024 screen becomes
// 384. For width 1280 the upper limit would be -256, and there 0 wins, so the window starts at the
// screen's edge. Both axes get the same numbers and must agree.
TEST(Device, WindowCornerIsClampedToTheScreen) {
    struct Case {
        int32_t left, width, screen, want;
    };
    const Case cases[] = {{0, 640, 1024, 0},     {-20, 640, 1024, 0},  {100, 640, 1024, 100},
                          {500, 640, 1024, 384}, {10, 1280, 1024, 0}, {10, 1024, 1024, 0}};
    for (const Case& c : cases) {
        int32_t left = c.left, top = c.left;
        pcClampWindowPos(&left, &top, c.width, c.width, c.screen, c.screen);
        EXPECT_EQ(left, c.want) << c.left << " " << c.width;
        EXPECT_EQ(top, c.want);
    }
}

// A format already in the wanted form comes back unchanged, so callers may convert without
// checking first. R5G6B5 has no alpha partner here and also passes through.
TEST(Device, FormatPairs) {
    const uint32_t pairs[][2] = {{HG_FMT_X8R8G8B8, HG_FMT_A8R8G8B8},
                                 {HG_FMT_X1R5G5B5, HG_FMT_A1R5G5B5},
                                 {HG_FMT_X4R4G4B4, HG_FMT_A4R4G4B4}};
    for (const auto& p : pairs) {
        EXPECT_EQ(pcFormatWithAlpha(p[0]), p[1]);
        EXPECT_EQ(pcFormatNoAlpha(p[1]), p[0]);
        EXPECT_EQ(pcFormatWithAlpha(p[1]), p[1]);
        EXPECT_EQ(pcFormatNoAlpha(p[0]), p[0]);
    }
    EXPECT_EQ(pcFormatWithAlpha(HG_FMT_R5G6B5), HG_FMT_R5G6B5);
    EXPECT_EQ(pcGetVirtualWidth(), 512);
    EXPECT_EQ(pcGetVirtualHeight(), 448);
}

}  // namespace
